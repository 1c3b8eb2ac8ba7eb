#pragma once
// Drawing on a retained image with the pixel rules of the panel's original drawing model:
// text anchored at the top-left of its cell, rectangles that include left/top and exclude
// right/bottom, lines that include their start and exclude their end point, no antialiasing.
// It knows nothing of the window that shows the image: it only gathers what it touched.
//
//     SurfacePainter dc(image);
//     dc.selectFont(font);
//     dc.setTextColor(LtGreen);
//     dc.setBkColor(Black);
//     dc.textOut(62, 35, " 2.4kHz");
//     window.update(dc.touched());
//
// Coordinates are logical: on a high-DPI image every unit covers ratio² pixels.
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

class SurfacePainter {
public:
    // Draws on `image`. With `outer`, an open painter on the same image, it shares that one's
    // QPainter (an image takes one active painter at a time) and starts from the default
    // state: the default font, Black text on White, opaque, a Black pen.
    explicit SurfacePainter(QImage& image, SurfacePainter* outer = nullptr);
    ~SurfacePainter();
    SurfacePainter(const SurfacePainter&) = delete;
    SurfacePainter& operator=(const SurfacePainter&) = delete;

    void selectFont(const QFont& font);
    const QFont& font() const;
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
    void selectPen(const QPen& pen) { penColor_ = pen.color(); }
    void moveTo(int x, int y) { pos_ = QPoint(x, y); }
    void moveTo(QPoint at) { pos_ = at; }
    void lineTo(int x, int y);  // from the current position; the end becomes the current position
    void lineTo(QPoint to) { lineTo(to.x(), to.y()); }
    QPoint position() const { return pos_; }
    // Each segment includes its start and excludes its end point; the current position is
    // left alone.
    void polyline(std::initializer_list<QPoint> points);
    void polyline(const std::vector<QPoint>& points);
    // An outline with the pen covering left..right-1, top..bottom-1.
    void frameRect(int left, int top, int right, int bottom);
    // The outline above with its inside filled with the brush.
    void rectangle(int left, int top, int right, int bottom, const QBrush& brush);

    // For drawing the primitives above do not cover (render hints are off).
    QPainter& painter();
    // Ends the painter this one owns, so the image can be read or copied.
    void end();
    QImage& image() { return image_; }
    // Everything drawn so far through this painter, in logical coordinates.
    QRect touched() const { return touched_; }
    void touch(const QRect& r) { touched_ |= r; }

private:
    void segment(QPoint from, QPoint to);
    const QFont& textFont();  // the selected font, drawn without antialiasing
    // Fills opaque solid rectangles straight into the image's pixels; false when the painter
    // has to do it.
    bool fillDirect(const QRect& r, const QBrush& brush);

    QImage& image_;
    SurfacePainter* root_ = this;  // the outermost painter, whose QPainter all of them share
    std::optional<QPainter> own_;
    // Made when first asked for: a drawing context is opened for every meter update, and the
    // default font is looked up in the application's under a lock.
    mutable std::optional<QFont> font_;
    std::optional<QFont> aliasedFont_;
    QColor text_{0, 0, 0};
    QColor bk_{255, 255, 255};
    bool transparent_ = false;
    QColor penColor_{0, 0, 0};  // lines are one pixel of this colour
    QPoint pos_;
    QRect touched_;
};

// A button caption: transparent, Gray one pixel down and two right, then White twice (at one
// pixel right and in place) for a bold face. The painter's colours and mode are kept.
void embossedCaption(SurfacePainter& dc, int x, int y, const QString& text);
