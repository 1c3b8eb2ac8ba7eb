// The panel at screen scale factors: drawn whole and at the right place, and the mouse hitting
// the panel's own coordinates.
#include <QDir>

#include "desktop/desktop_fixture.h"

namespace {
class ScaleFactor : public DesktopFixture {
protected:
    // The share of pixels of `a` and `b` (same size) that differ by little.
    static double alike(const QImage& a, const QImage& b) {
        int same = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                        std::abs(p.blue() - q.blue()) <
                    90)
                    ++same;
            }
        return static_cast<double>(same) / (a.width() * a.height());
    }
};
}  // namespace

TEST_F(ScaleFactor, WholePanelDrawnAndClicksLandOnThePanelsCoordinates) {
    startDesktop();
    QImage reference;
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale factor " << scale);
        writeSettings();
        ASSERT_TRUE(startPanel({"QT_SCALE_FACTOR=" + QString::number(scale)}));
        // The whole window once the start-up paint is done: the date and time are drawn last.
        QImage shot;
        waitUntil(
            [&] {
                shot = screenshot(panelWindow());
                return !shot.isNull() &&
                       shot.pixel(shot.width() * 3 / 4, shot.height() * 3 / 4) != qRgb(0, 0, 0);
            },
            3000);
        ASSERT_FALSE(shot.isNull());
        if (const QByteArray dir = qgetenv("DESKTOP_SHOTS"); !dir.isEmpty())
            shot.save(
                QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("panel-scale-%1.png").arg(scale)));
        // The panel below the menu bar: the bar is the style's, its height not a multiple of the
        // panel's. The panel is drawn in its darker grey, the bar in the style's light one.
        int menu = 0;
        while (menu < shot.height() && shot.pixel(1, menu) != qRgb(192, 192, 192)) ++menu;
        const QImage panel = shot.copy(0, menu, shot.width(), shot.height() - menu);
        const QImage logical =
            panel.scaled(panel.size() / scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (reference.isNull()) {
            reference = logical;
        } else {
            const QSize common = reference.size().boundedTo(logical.size());
            EXPECT_GT(alike(reference.copy(QRect({0, 0}, common)), logical.copy(QRect({0, 0}, common))), 0.9)
                << "the window looks like the panel at scale 1";
        }

        // The mode button, (35,145)-(105,185) in the panel's coordinates, steps the mode.
        clearFrames();
        click(70, 165, scale);
        EXPECT_TRUE(waitUntil([this] { return !frames('M').empty(); }, 2000)) << "the mode button was hit";
        ASSERT_TRUE(stopPanel());
    }
}
