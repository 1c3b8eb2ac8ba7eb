// The idle reference: a bare Qt window with a menu bar whose whole client area is repainted
// 20 times a second.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {
class Surface : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), (++frames % 2) ? Qt::black : Qt::darkGray);
    }

private:
    int frames = 0;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    QMenu* file = w.menuBar()->addMenu(QStringLiteral("&File"));
    file->addAction(QStringLiteral("E&xit"), &app, &QApplication::quit);
    w.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* surface = new Surface;
    w.setCentralWidget(surface);
    w.resize(640, 480);
    w.show();
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, surface, [surface] { surface->update(); });
    t.start(50);
    return app.exec();
}
