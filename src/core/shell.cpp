// The frame around the panel: the client view, every paint, the start-up block, quitting.
#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>
#include <cstdio>

#include "core/dframe.h"
#include "core/panel_view.h"
#include "platform/window_manager.h"

PanelView::PanelView(DFrame& frame) : QWidget(&frame), frame_(frame) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void PanelView::paintEvent(QPaintEvent* event) {
    if (!painted_) {
        painted_ = true;
        frame_.Paint();
    }
    // Rectangle by rectangle: drawn through a clip of several rectangles, Qt blends the
    // bounding rectangle on its thread pool, waking its threads on a telemetry tick.
    QPainter p(this);
    const QImage& surface = frame_.surface();
    const qreal ratio = surface.devicePixelRatio();
    for (const QRect& r : event->region())
        p.drawImage(QRectF(r), surface, QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
}

void PanelView::resizeEvent(QResizeEvent*) {
    if (frame_.surface().size() == size() * devicePixelRatioF()) return;
    frame_.resizeSurface(size(), devicePixelRatioF());
    if (painted_) frame_.Paint();
}

void DFrame::setCaption(const std::string& text) {
    caption = text;
    setWindowTitle(QString::fromStdString(text));
}

void DFrame::resizeSurface(QSize logical, qreal ratio) {
    // The surface keeps at least the panel's own extent, whatever the window's size, and no
    // more than a large screen's, whatever a damaged settings file says.
    const QSize size = logical.expandedTo(QSize(640, 370)).boundedTo(QSize(4096, 4096));
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(192, 192, 192));
    panelImage = image;
}

void DFrame::storeWindowRect() {
    // Until the window stands where it was stored, its rectangle is not the operator's.
    if (!placed) return;
    const QRect r = frameGeometry();
    attr_x = r.left();
    attr_y = r.top();
    attr_w = r.width();
    attr_h = r.height();
}

void DFrame::Paint() {
    storeWindowRect();
    // The whole panel is drawn again, and the window shows the pixels that changed (the drawing
    // context compares them with what it shows).
    PaintPanel();
    // Dialogs must not open inside a paint: the start-up block runs right after it.
    if (init_radio == 0 && !startupQueued) {
        startupQueued = true;
        QTimer::singleShot(0, this, [this] { startupBlock(); });
    }
}

void DFrame::startupBlock() {
    init_radio = 1;
    zt640_hwnd = this;
    if (com_port == 0) {
        portDialog();
    } else {
        // Ports driven through their registers would be closed here; on this system every
        // port stays with the driver.
        char own[40];
        std::snprintf(own, sizeof own, "Norwind ZT640R Com%d", com_port);
        const bool registered = pf.desktop().registerCaption(
            own, [this](int id) { command(id); }, [](int) {});
        if (!registered) {
            // What this copy read at start must not undo the other copy's session.
            save_at_exit = false;
            pf.dialogs().messageBox(std::string(own) + " already running.", caption, Buttons::OkCancel);
            close();
            return;
        }
        setCaption(own);
        SetTimer(timer_id::Telemetry, 50);
    }
    SetTimer(timer_id::Blink, 250);
    SetTimer(timer_id::Housekeeping, 1000);
    SetTimer(timer_id::Reconnect, 10000);
    DrawFreqA(0, 0);
    DrawFreqB(0, 0);
    if (logi == 1 && !LogiOpen()) logi = 0;
    rig_settings = readRigSettings(kRigSettingsFile);
    if (rig_settings.enabled) startRigControl();
    startLoggerFeed();
    if (rig_settings.flrig) startFlrig();
}

void DFrame::CmQuit() {
    forever = 0;
    stopRemoteServers();
    closeApiPorts();
    Paint();
    close();
}

void DFrame::shutdown() {
    CmQuit();
}

void DFrame::closeEvent(QCloseEvent* event) {
    storeWindowRect();
    event->accept();
}

void DFrame::moveEvent(QMoveEvent*) {
    storeWindowRect();
}

void DFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (placed || placing) return;
    placing = true;
    // A window manager frames the window only once it has taken it over; until then the frame
    // is unknown, and so is where the client must go for the frame to land on the stored one.
    placeWindow(windowManagerRunning() ? kPlacementPolls : 0);
}

void DFrame::placeWindow(int pollsLeft) {
    if (placed) return;
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    if (frame.isNull() && pollsLeft > 0) {
        QTimer::singleShot(kPlacementPollMs, this, [this, pollsLeft] { placeWindow(pollsLeft - 1); });
        return;
    }
    // The stored rectangle is the frame's: the client goes inside it.
    setGeometry(QRect(attr_x, attr_y, attr_w, attr_h).marginsRemoved(frame));
    placed = true;
}
