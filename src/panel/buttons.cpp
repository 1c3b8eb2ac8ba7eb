// The Mode, VFO, "=", TUNE and RESET buttons with their titles and captions.
#include "panel/buttons.h"

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"

ModeCaption modeCaption(int mode, int cw_key_qsk) {
    static const char* const kNames[] = {" AM", " CW", " FM", "USB", "LSB"};
    ModeCaption c;
    c.text = mode >= 1 && mode <= 5 ? kNames[mode - 1] : "";
    c.qsk = mode == CW && cw_key_qsk == 1;
    c.y = c.qsk ? 148 : 154;
    return c;
}

VfoCaption vfoCaption(int vfo) {
    if (vfo == vfo::Simplex) return {"SIMPLEX", 41};
    return {"SPLIT", 52};
}

void DFrame::DrawMode(int button_pressed, int select) {
    DrawContext dc(*this);
    dc.selectFont(tfont[3]);
    sectionTitle(dc, select, 50, 127, QStringLiteral(" Mode "));
    Button3D(button_pressed, 35, 145, 105, 185);
    const ModeCaption c = modeCaption(mode, cw_key_qsk);
    dc.selectFont(tfont[1]);
    embossedCaption(dc, 50, c.y, QString::fromLatin1(c.text));
    if (c.qsk) {
        dc.selectFont(tfont[5]);
        embossedCaption(dc, 60, 167, QStringLiteral("QSK"));
    }
}

void DFrame::DrawVFO(int button_pressed, int select) {
    DrawContext dc(*this);
    dc.selectFont(tfont[3]);
    sectionTitle(dc, select, 54, 197, QStringLiteral(" VFO "));
    Button3D(button_pressed, 35, 215, 105, 255);
    const VfoCaption c = vfoCaption(vfo);
    embossedCaption(dc, c.x, 227, QString::fromLatin1(c.text));
}

void DFrame::DrawEqual(int button_pressed, int select) {
    DrawContext dc(*this);
    Button3D(button_pressed, 116, 188, 144, 212);
    dc.selectFont(tfont[1]);
    embossedCaption(dc, 124, 188, QStringLiteral("="));
    if (select != 1) return;
    // The arrows point from the button to the two displays it equalises.
    dc.selectPen(tpnDark);
    dc.polyline({{131, 187}, {131, 174}});
    dc.polyline({{131, 174}, {127, 179}});
    dc.polyline({{131, 174}, {135, 179}});
    dc.polyline({{131, 213}, {131, 226}});
    dc.polyline({{131, 226}, {127, 221}});
    dc.polyline({{131, 226}, {135, 221}});
}

void DFrame::DrawTune(int button_pressed, int select) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    sectionTitle(dc, select, 360, 307, QStringLiteral(" Antenna Tuning "));
    Button3D(button_pressed, 375, 322, 427, 351);
    embossedCaption(dc, 385, 330, QStringLiteral("TUNE"));
}

void DFrame::DrawReset(int button_pressed, int select) {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    sectionTitle(dc, select, 448, 307, QStringLiteral(" Default Settings "));
    Button3D(button_pressed, 463, 322, 515, 351);
    embossedCaption(dc, 471, 330, QStringLiteral("RESET"));
}
