/*
 * Sets up the application object and its single main window, which it owns. InitMainWindow builds
 * the frame first, then hangs menu, icon, cursor and accessibility on it.
 */
#include "app/dapp.h"

#include <QIcon>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include "accessibility/panel_accessible.h"
#include "core/menu_table.h"

namespace {
// The window icon: a small radio dial.
QIcon panelIcon() {
    // A QPixmap needs the application object to exist, so this must not run from a static
    // initializer.
    QPixmap pm(32, 32);
    pm.fill(QColor(192, 192, 192));
    QPainter p(&pm);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(2, 8, 28, 16);
    p.setPen(QColor(0, 255, 0));
    p.drawText(QRect(2, 8, 28, 16), Qt::AlignCenter, QStringLiteral("640"));
    return QIcon(pm);
}
}  // namespace

DApp::DApp(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("zt640"));
}

// The frame gets references to the caller's platform and globals. main declares both after the
// application, so they die before it; the window has to be released while they still exist.
DFrame& DApp::InitMainWindow(Platform& platform, AppGlobals& globals) {
    frame_ = std::make_unique<DFrame>("Norwind ZT640R", platform, globals);
    buildMainMenu(*frame_, frame_->menuBar());
    frame_->setWindowIcon(panelIcon());
    frame_->setCursor(Qt::ArrowCursor);
    installPanelAccessibility(*frame_);
    return *frame_;
}
