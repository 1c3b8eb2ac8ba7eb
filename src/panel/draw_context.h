#pragma once
// Drawing on the panel surface with the pixel rules of the panel's original drawing model:
// text anchored at the top-left of its cell, rectangles that include left/top and exclude
// right/bottom, lines that include their start and exclude their end point, no antialiasing.
//
//     DrawContext dc(*this);
//     dc.selectFont(tfont[5]);
//     dc.setTextColor(LtGreen);
//     dc.setBkColor(Black);
//     dc.textOut(62, 35, " 2.4kHz");
//
// A context opened while another one is open on the same window shares its painter and
// starts from the default state (font tfont[5], Black text on White, opaque, pen tpnDark);
// when the outermost one closes it asks the window to show the pixels that it and the nested
// ones changed, and nothing when a redraw left every pixel as it was. Coordinates are
// logical: on a high-DPI surface every unit covers ratio² pixels.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <optional>

class DFrame;

class DrawContext {
public:
    // Deferred leaves the repaint to the caller (a paint handler that copies the whole
    // surface itself afterwards); what the window shows is taken as updated.
    enum class Repaint { Now, Deferred };

    explicit DrawContext(DFrame& frame, Repaint repaint = Repaint::Now);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    DFrame& frame() { return frame_; }

    void selectFont(const QFont& font);
    const QFont& font() const { return font_; }
    void setTextColor(const QColor& c) { text_ = c; }
    QColor textColor() const { return text_; }
    void setBkColor(const QColor& c) { bk_ = c; }
    QColor bkColor() const { return bk_; }
    void setTransparent(bool on) { transparent_ = on; }
    bool transparent() const { return transparent_; }

    // The text's cell at (x, y): its advance width and the font's line height.
    QRect textCell(int x, int y, const QString& text);
    // (x, y) is the top-left of the text cell; in opaque mode the cell is filled with the
    // background colour first.
    void textOut(int x, int y, const QString& text);

    // Fills (left, top)-(right, bottom): left/top inside, right/bottom outside.
    void fillRect(int left, int top, int right, int bottom, const QBrush& brush);
    void setPixel(int x, int y, const QColor& c);

    // Lines use the colour of the selected pen, one pixel wide.
    void selectPen(const QPen& pen) { pen_ = pen; }
    const QPen& pen() const { return pen_; }
    void moveTo(int x, int y) { pos_ = QPoint(x, y); }
    void lineTo(int x, int y);  // from the current position; the end becomes the current position
    QPoint position() const { return pos_; }
    // Each segment includes its start and excludes its end point; the current position is
    // left alone.
    void polyline(std::initializer_list<QPoint> points);
    // An outline with the pen covering left..right-1, top..bottom-1.
    void frameRect(int left, int top, int right, int bottom);
    // The outline above with its inside filled with the brush.
    void rectangle(int left, int top, int right, int bottom, const QBrush& brush);

    // For drawing the primitives above do not cover (render hints are off).
    QPainter& painter();
    // Everything drawn so far through this context, in logical coordinates.
    QRect touched() const { return touched_; }

private:
    void segment(QPoint from, QPoint to);
    void touch(const QRect& r) { touched_ |= r; }
    const QFont& textFont();  // the selected font, drawn without antialiasing
    // Fills opaque solid rectangles straight into the surface's pixels; false when the
    // painter has to do it.
    bool fillDirect(const QRect& r, const QBrush& brush);

    DFrame& frame_;
    DrawContext* outer_ = nullptr;
    DrawContext* root_ = this;  // the outermost context, whose painter all of them share
    Repaint repaint_;
    std::optional<QPainter> own_;
    QFont font_;
    std::optional<QFont> aliasedFont_;
    QColor text_{0, 0, 0};
    QColor bk_{255, 255, 255};
    bool transparent_ = false;
    QPen pen_;
    QPoint pos_;
    QRect touched_;
};

// A button caption: transparent, Gray one pixel down and two right, then White twice (at one
// pixel right and in place) for a bold face. The context's colours and mode are kept.
void embossedCaption(DrawContext& dc, int x, int y, const QString& text);

// The title over a button or bar: select 0 leaves it alone, 1 Black on LtGray, 2 White on
// LtBlue (the control has the keyboard). Opaque, in the selected font.
void sectionTitle(DrawContext& dc, int select, int x, int y, const QString& text);
