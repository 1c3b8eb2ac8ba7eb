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
#include "panel/drawn_area.h"
#include "panel/surface_painter.h"

class DFrame;

// The panel's painter bound to the main window's surface: nesting, and what the window shows.
class DrawContext : public SurfacePainter {
public:
    // Deferred leaves the repaint to the caller (a paint handler that copies the whole
    // surface itself afterwards); what the window shows is taken as updated.
    enum class Repaint { Now, Deferred };

    explicit DrawContext(DFrame& frame, Repaint repaint = Repaint::Now);
    ~DrawContext();

    DFrame& frame() { return frame_; }
    // Records where this context drew in `area` when it closes (panel/drawn_area.h). Nested
    // in another context it leaves `area` fallen: the outer one may go on drawing over it.
    void recordIn(DrawnArea& area) { recorded_ = &area; }

private:
    static QImage& preparedSurface(DFrame& frame);

    DFrame& frame_;
    DrawContext* outer_ = nullptr;
    Repaint repaint_;
    qint64 keyAtOpen_ = 0;  // the image's key when the outermost context opened
    DrawnArea* recorded_ = nullptr;
};

// The title over a button or bar: select 0 leaves it alone, 1 Black on LtGray, 2 White on
// LtBlue (the control has the keyboard). Opaque, in the selected font.
void sectionTitle(DrawContext& dc, int select, int x, int y, const QString& text);
