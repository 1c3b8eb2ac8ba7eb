#include "windows/band_sweep_window.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cstdlib>

#include "core/dframe.h"
#include "core/menu_table.h"
#include "core/rules/qt_key_codes.h"
#include "panel/colours.h"
#include "panel/surface_damage.h"
#include "panel/surface_painter.h"
#include "windows/rules/band_sweep_rules.h"

namespace {
// The window's painter, with its colours given at each text.
class Canvas : public SurfacePainter {
public:
    using SurfacePainter::SurfacePainter;

    void fill(int left, int top, int right, int bottom, const QBrush& brush) {
        fillRect(left, top, right, bottom, brush);
    }
    // Transparent unless a background colour is given.
    void textOut(int x, int y, const QString& text, const QColor& fg, const QColor* bg = nullptr) {
        setTextColor(fg);
        setTransparent(!bg);
        if (bg) setBkColor(*bg);
        SurfacePainter::textOut(x, y, text);
    }
};

QFont aliased(const QFont& f) {
    QFont a(f);
    a.setStyleStrategy(QFont::StyleStrategy(a.styleStrategy() | QFont::NoAntialias));
    return a;
}

bool inGrid(QPoint p) {
    return kGridLeft <= p.x() && p.x() <= kGridRight && kGridTop <= p.y() && p.y() <= kGridBottom;
}

bool inButton(QPoint p) {
    return kBtnLeft <= p.x() && p.x() <= kBtnRight && kBtnTop <= p.y() && p.y() <= kBtnBottom;
}

// The segment drawn, and the pixels it covers.
QRect drawSegment(Canvas& c, const Folding& f, const TraceSegment& s) {
    const QPoint from(columnX(f.pixels, s.fromColumn), levelY(s.fromLevel));
    const QPoint to(columnX(f.pixels, s.toColumn), levelY(s.toLevel));
    c.moveTo(from.x(), from.y());
    c.lineTo(to.x(), to.y());
    return QRect(from, to).normalized().adjusted(-1, -1, 1, 1);
}

void drawTrace(Canvas& c, float pixels, const std::vector<TracePoint>& points) {
    if (points.empty()) return;
    c.moveTo(columnX(pixels, points.front().column), levelY(points.front().level));
    for (std::size_t i = 1; i < points.size(); ++i)
        c.lineTo(columnX(pixels, points[i].column), levelY(points[i].level));
}

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

constexpr int kWindowSize = 365;
}  // namespace

void focusMainWindow(DFrame& frame) {
    frame.activateWindow();
    if (QWidget* view = frame.centralWidget()) view->setFocus(Qt::ActiveWindowFocusReason);
}

TBandSweep::TBandSweep(DFrame& mainWindow, AppGlobals& globals)
    : QWidget(&mainWindow, Qt::Window), frame(mainWindow), g(globals) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("ZT640R Band Sweep Display"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    move(g.sweep_win_x, g.sweep_win_y);
    resize(kWindowSize, kWindowSize);

    // The panel's faces of the same sizes, owned here.
    tfont1 = aliased(frame.tfont[4]);
    tfont2 = aliased(frame.tfont[5]);
    tbrPanel = QBrush(Black);
    tbrBtnDn = QBrush(LtBlue);
    tbrBtnUp = QBrush(LtRed);
    tpnGrid = QPen(LtYellow, 1);
    tpnSweep = QPen(LtYellow, 1);
    tpnPanel = QPen(Black, 1);
    tpnHiLite = QPen(White, 1);
    tpnShadow = QPen(Gray, 1);

    repaintTimer.setSingleShot(true);
    QObject::connect(&repaintTimer, &QTimer::timeout, this, [this] {
        showChanged(unshown);
        unshown = QRect();
    });

    image = QImage(QSize(kWindowSize, kWindowSize) * devicePixelRatioF(), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Black);
}

TBandSweep::~TBandSweep() {
    if (g.BandSweepPtr == this) g.BandSweepPtr = nullptr;
    // A sweep still measuring is cancelled: the next tick restores the operator's setting.
    g.band_sweep = g.band_sweep == sweep::Running ? sweep::Closed : sweep::Idle;
    g.pending_freq = 0;
}

void TBandSweep::Paint(bool) {
    switch (g.band_sweep) {
        case sweep::Idle:
            sweep_ = {g.bs_center_freq, g.bs_freq_span, g.bs_res_band, g.bs_data_steps};
            trace.start(sweep_.steps);
            fDrag = 0;
            resetZoom(view, sweep_.steps, sweep_.centre, sweep_.span);
            clearAndDrawGrid();
            break;
        case sweep::Wrapping:
            DrawGrid();
            break;
        default:
            if (g.band_sweep == sweep::Running && g.bs_data_cnt > 1) {
                drawNewestPoint();
                return;
            }
            if (g.band_sweep == sweep::Finished && g.bs_data_cnt > 0)
                drawFinished();
            else if (g.bs_data_cnt == 0)
                clearAndDrawGrid();
            break;
    }
    repaintTimer.stop();
    unshown = QRect();
    showChanged(imageRect());
}

void TBandSweep::showLater(const QRect& drawn) {
    unshown |= drawn;
    if (!repaintTimer.isActive()) repaintTimer.start(kRepaintMs);
}

void TBandSweep::repaintWindow() {
    Paint(true);
}

void TBandSweep::clearAndDrawGrid() {
    {
        Canvas c(image);
        c.fill(0, 0, image.width(), image.height(), tbrPanel);
    }
    DrawGrid();
}

void TBandSweep::drawNewestPoint() {
    const int n = g.bs_data[g.bs_data_cnt - 1];
    const TraceUpdate u = trace.add(n, g.bs_data[0], g.bs_sweep_type);
    QRect drawn;
    {
        Canvas c(image);
        c.selectPen(tpnPanel);
        for (const TraceSegment& s : u.erased) drawn |= drawSegment(c, trace.fold, s);
        c.selectPen(tpnSweep);
        if (u.drawn) drawn |= drawSegment(c, trace.fold, *u.drawn);
    }
    if (!drawn.isNull()) showLater(drawn);
}

void TBandSweep::drawFinished() {
    clearAndDrawGrid();
    // The read-out is for where the pointer is now: a zoom or scroll arrives by key, with no
    // move to tell that the pointer has left the grid since.
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (inGrid(pointer)) cur_pt = pointer;
    drawReadout(pointer);
    const Folding f = foldingFor(view.dsteps[view.zoom]);
    const std::vector<TracePoint> points =
        view.zoom == 0 ? keptTrace(trace.dplot, f.pixels)
                       : zoomedTrace(g.bs_data, kSweepPoints, g.bs_data_cnt, sweep_.steps, sweep_.centre,
                                     sweep_.res, view, f);
    Canvas c(image);
    c.selectPen(tpnSweep);
    drawTrace(c, f.pixels, points);
}

void TBandSweep::DrawGrid() {
    const int state = g.band_sweep;
    {
        Canvas c(image);
        c.selectFont(tfont2);
        c.textOut(kGridLeft + 20, kGridTop - 18, QString::asprintf("Res Band: %d Hz", sweep_.res), LtYellow);
        const int help = kGridBottom + 18;
        if (state == sweep::Finished) {
            c.textOut(kGridLeft - 22, help, QStringLiteral("s = sweep"), LtYellow);
            c.textOut(kGridLeft + 40, help, QStringLiteral("Use arrows to zoom/scroll"), LtYellow);
            c.textOut(kGridLeft + 180, help, QStringLiteral("Esc = full zoom out"), LtYellow);
        }
        if (state != sweep::StopRequested && state != sweep::Finished)
            c.textOut(kGridLeft - 22, help, QStringLiteral("Esc key/mouse click to stop sweep"), LtYellow);

        c.selectFont(tfont1);
        c.textOut(kGridLeft - 27, kGridTop - 20, QStringLiteral("dBm"), LtYellow);
        const auto dbmY = [](int level) { return static_cast<int>(kGridTop + kDy * level - 7); };
        c.textOut(kGridLeft - 10, dbmY(0), QStringLiteral("0"), LtYellow);
        for (int level = 20; level <= 120; level += 20)
            c.textOut(level < 100 ? kGridLeft - 20 : kGridLeft - 27, dbmY(level), QString::number(-level),
                      LtYellow);
        c.textOut(kGridRight - 20, kGridTop - 20, QStringLiteral("S Units"), LtYellow);
        static const struct {
            int level;
            const char* text;
        } kSUnits[] = {{1, "+75"}, {16, "+60"}, {31, "+45"}, {46, "+30"}, {61, "+15"},
                       {76, "S9"}, {91, "S6"},  {106, "S3"}, {121, "S0"}};
        for (const auto& s : kSUnits)
            c.textOut(s.level < 76 ? kGridRight + 1 : kGridRight + 5,
                      static_cast<int>(kGridTop + kDy * s.level - 8), QString::fromLatin1(s.text), LtYellow);
        for (const PlacedText& label :
             frequencyLabels(view.fcenter, view.fspan, g.trans_on_off, g.trans_offset))
            c.textOut(label.x, kGridBottom + 3, QString::fromStdString(label.text), LtYellow);
        c.textOut(kGridRight - 12, kGridBottom + 16, QStringLiteral("kHz"), LtYellow);

        c.selectPen(tpnGrid);
        const int bottom = static_cast<int>(kGridTop + kDy * kFullScale);
        c.moveTo(kGridLeft, kGridTop);
        c.lineTo(kGridLeft, bottom);
        c.lineTo(kGridRight, bottom);
        c.lineTo(kGridRight, kGridTop);
        c.lineTo(kGridLeft, kGridTop);
        // The scale chosen by its caption draws full-width lines, the other one ticks.
        const int dbmEnd = g.grid_horz == 0 ? kGridRight : kGridLeft + 5;
        const int sStart = g.grid_horz == 0 ? kGridRight - 5 : kGridLeft;
        for (int level = 20; level <= 120; level += 20) {
            c.moveTo(kGridLeft, levelY(level));
            c.lineTo(dbmEnd, levelY(level));
        }
        for (int level : {16, 31, 46, 61, 76, 91, 106, 121}) {
            c.moveTo(sStart, levelY(level));
            c.lineTo(kGridRight, levelY(level));
        }
        for (int quarter = 1; quarter <= 3; ++quarter) {
            const int x = kGridLeft + kGridWidth * quarter / 4;
            c.moveTo(x, kGridTop);
            c.lineTo(x, bottom);
        }
    }
    if (state == sweep::Finished) DrawBtn(0);
}

void TBandSweep::DrawBtn(int pressed) {
    Canvas c(image);
    c.fill(kBtnLeft + 2, kBtnTop + 2, kBtnRight - 1, kBtnBottom - 1, pressed ? tbrBtnDn : tbrBtnUp);
    c.selectPen(tpnShadow);
    c.moveTo(kBtnLeft + 1, kBtnBottom - 1);
    c.lineTo(kBtnRight - 1, kBtnBottom - 1);
    c.lineTo(kBtnRight - 1, kBtnTop);
    c.selectPen(tpnHiLite);
    c.moveTo(kBtnLeft + 1, kBtnBottom - 1);
    c.lineTo(kBtnLeft + 1, kBtnTop + 1);
    c.lineTo(kBtnRight - 1, kBtnTop + 1);
    c.selectFont(tfont2);
    const QString caption = QStringLiteral("SWEEP");
    c.textOut(kBtnLeft + 6, kBtnTop + 3, caption, Gray);
    c.textOut(kBtnLeft + 5, kBtnTop + 2, caption, White);
    c.textOut(kBtnLeft + 4, kBtnTop + 2, caption, White);
    showChanged(c.touched());
}

QRect TBandSweep::drawReadout(QPoint point) {
    Canvas c(image);
    c.selectFont(tfont2);
    if (!inGrid(point)) {
        c.textOut(kReadoutClearX, kReadoutY, spaces(kReadoutClearBlanks), LtYellow, &Black);
        return c.touched();
    }
    const Readout r = pointerReadout(pointerFrequency(point.x(), view.fcenter, view.fspan, sweep_.res),
                                     g.trans_on_off, g.trans_offset);
    c.textOut(r.value.x, kReadoutY, spaces(r.blanks), LtYellow, &Black);
    c.textOut(r.value.x, kReadoutY, QString::fromStdString(r.value.text), LtYellow, &Black);
    c.textOut(kReadoutUnitX, kReadoutY, QStringLiteral("kHz"), LtYellow, &Black);
    return c.touched();
}

void TBandSweep::EvKillFocus() {
    const QPoint at = frameGeometry().topLeft();
    g.sweep_win_x = at.x();
    g.sweep_win_y = at.y();
}

void TBandSweep::EvKeyDown(unsigned key) {
    if (key == 27 || key == 19) {
        if (g.band_sweep == sweep::Running) StopSweep();
        if (key == 27 && view.zoom > 0) {
            resetZoom(view, sweep_.steps, sweep_.centre, sweep_.span);
            repaintWindow();
        }
        return;
    }
    if (g.band_sweep == sweep::Running) return;
    switch (key) {
        case 40:
            if (zoomIn(view, sweep_.centre, sweep_.res)) repaintWindow();
            break;
        case 38:
            if (zoomOut(view, sweep_.centre, sweep_.res)) repaintWindow();
            break;
        case 37:
            if (scrollLeft(view, sweep_.centre, sweep_.span)) repaintWindow();
            break;
        case 39:
            if (scrollRight(view, sweep_.centre, sweep_.span)) repaintWindow();
            break;
        case 13:
        case 83:
            if (g.band_sweep == sweep::Finished) DrawBtn(1);
            break;
        default:
            break;
    }
}

void TBandSweep::EvKeyUp(unsigned key) {
    if ((key == 13 || key == 83) && g.band_sweep == sweep::Finished) {
        g.band_sweep = sweep::Restart;
        frame.command(cmd::BandSweep);
    }
}

void TBandSweep::EvLButtonDown(QPoint point) {
    if (g.band_sweep == sweep::Running) StopSweep();
    if (inGrid(point)) {
        fDrag = 1;
        cur_pt = point;
        CalcRxFreq(point);
        SetRxFreq();
    } else if (inButton(point) && g.band_sweep == sweep::Finished) {
        fDrag = 2;
        DrawBtn(1);
    } else if (point.y() < kGridTop && point.x() <= kGridLeft + 10) {
        g.grid_horz = 0;
        repaintWindow();
    } else if (point.y() < kGridTop && point.x() >= kGridRight - 20) {
        g.grid_horz = 1;
        repaintWindow();
    }
}

void TBandSweep::EvMouseMove(QPoint point) {
    if (g.band_sweep == sweep::Running) return;
    if (inGrid(point)) {
        cur_pt = point;
        if (g.win_os != 1) setCursor(Qt::CrossCursor);
        CalcRxFreq(point);
        showChanged(drawReadout(point));
        if (fDrag == 1)
            SetRxFreq();
        else
            g.pending_freq = 0;
    } else if (fDrag == 1) {
        QCursor::setPos(mapToGlobal(cur_pt));  // a drag stays inside the grid
    } else {
        setCursor(Qt::ArrowCursor);
        showChanged(drawReadout(point));
    }
}

void TBandSweep::EvLButtonUp(QPoint point) {
    if (fDrag == 2) {
        g.band_sweep = sweep::Restart;
        frame.command(cmd::BandSweep);
    }
    fDrag = 0;
    if (inGrid(point)) focusMainWindow(frame);
}

void TBandSweep::CalcRxFreq(QPoint point) {
    g.pending_freq = pointerFrequency(point.x(), view.fcenter, view.fspan, sweep_.res);
}

void TBandSweep::SetRxFreq() {
    // While dragging, at most two retunes per telemetry tick.
    if (++g.cmd_cnt > 2) return;
    frame.command(cmd::RxFrequency);
    frame.EvKeyUp(108, 1, 0);
}

void TBandSweep::StopSweep() {
    g.band_sweep = sweep::StopRequested;
    if (g.bs_sweep_type != 1) g.bs_data_cnt = storedPoints(g.bs_data, kSweepPoints);
}

QRect TBandSweep::imageRect() const {
    return QRect(QPoint(0, 0), image.deviceIndependentSize().toSize());
}

void TBandSweep::showChanged(const QRect& area) {
    // Only the pixels that differ from what the window shows already are asked for.
    // A new image (the first, a larger one) is shown whole.
    const qreal ratio = image.devicePixelRatio();
    const QRect device =
        shown.size() != image.size()
            ? image.rect()
            : QRectF(QRectF(area).topLeft() * ratio, QRectF(area).size() * ratio).toAlignedRect();
    const QRect changed = takeChangedPixels(image, shown, device);
    if (changed.isEmpty()) return;
    update(QRectF(QPointF(changed.topLeft()) / ratio, QSizeF(changed.size()) / ratio).toAlignedRect());
}

void TBandSweep::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect area = event->rect();
    // The image covers the window (it grows with it); only what lies beyond it is filled.
    if (!imageRect().contains(area)) p.fillRect(area, Black);
    p.drawImage(area.topLeft(), image,
                QRectF(QPointF(area.topLeft()) * image.devicePixelRatio(),
                       QSizeF(area.size()) * image.devicePixelRatio()));
}

void TBandSweep::resizeEvent(QResizeEvent*) {
    // The image grows with the window and keeps what is drawn; the drawing stays in place.
    const QSize wanted = size().expandedTo(QSize(kWindowSize, kWindowSize)) * devicePixelRatioF();
    if (image.size() == wanted) return;
    QImage larger(wanted.expandedTo(image.size()), QImage::Format_RGB32);
    larger.setDevicePixelRatio(devicePixelRatioF());
    larger.fill(Black);
    QPainter(&larger).drawImage(QPoint(0, 0), image);
    image = larger;
}

namespace {
unsigned translate(const QKeyEvent* event) {
    return virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text());
}
}  // namespace

void TBandSweep::keyPressEvent(QKeyEvent* event) {
    if (const unsigned vk = translate(event)) EvKeyDown(vk);
}

void TBandSweep::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its press, never its release.
    if (event->isAutoRepeat()) return;
    if (const unsigned vk = translate(event)) EvKeyUp(vk);
}

void TBandSweep::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EvLButtonDown(event->position().toPoint());
}

void TBandSweep::mouseMoveEvent(QMouseEvent* event) {
    EvMouseMove(event->position().toPoint());
}

void TBandSweep::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) EvLButtonUp(event->position().toPoint());
}

// The window's pixels do not depend on the focus: the base class's handlers, which only repaint
// the whole window, are left out.
void TBandSweep::focusInEvent(QFocusEvent*) {}

void TBandSweep::focusOutEvent(QFocusEvent*) {
    EvKillFocus();
}
