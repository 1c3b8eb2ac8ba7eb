// The help pages of the Help menu and the shortcut-key legend beside the panel.
#include <QRect>
#include <algorithm>
#include <cstring>

#include "core/dframe.h"
#include "panel/colours.h"
#include "panel/draw_context.h"
#include "panel/rules/help_text.h"
#include "windows/help_files.h"

namespace {
void showHelp(DFrame& d, int page) {
    if (d.freq_type != 0) d.ClearFreqType();
    d.DrawHelp(page);
}

// Moves and sizes the window so that its frame lands on `frame`.
void placeFrame(DFrame& d, const QRect& frame) {
    const QSize decoration = d.frameGeometry().size() - d.geometry().size();
    d.resize(frame.width() - decoration.width(), frame.height() - decoration.height());
    d.move(frame.topLeft());
}
}  // namespace

void DFrame::DrawHelp(int page) {
    const char* title = helpTitle(page);
    const std::size_t n = std::min(std::strlen(title), sizeof help_caption - 1);
    std::memcpy(help_caption, title, n);
    help_caption[n] = '\0';
    const auto file = readTextFile("./ZT640.TXT");
    if (!file) return;  // no help text: nothing is shown
    pf.dialogs().messageBox(helpPage(*file, page), help_caption, Buttons::OkCancel);
}

void DFrame::CmHelpFreq() {
    showHelp(*this, 1);
}
void DFrame::CmHelpButton() {
    showHelp(*this, 2);
}
void DFrame::CmHelpSlide() {
    showHelp(*this, 3);
}
void DFrame::CmHelpKeys() {
    showHelp(*this, 4);
}
void DFrame::CmHelpMainMenu() {
    showHelp(*this, 5);
}
void DFrame::CmHelpFilters() {
    showHelp(*this, 6);
}
void DFrame::CmHelpTx() {
    showHelp(*this, 7);
}
void DFrame::CmHelpRx() {
    showHelp(*this, 8);
}
void DFrame::CmHelpAnt() {
    showHelp(*this, 9);
}
void DFrame::CmHelpCW() {
    showHelp(*this, 10);
}
void DFrame::CmHelpMeters() {
    showHelp(*this, 11);
}
void DFrame::CmHelpChannels() {
    showHelp(*this, 12);
}
void DFrame::CmHelpSpecial() {
    showHelp(*this, 13);
}
void DFrame::CmHelpFkey() {
    showHelp(*this, 14);
}
void DFrame::CmHelpComPort() {
    showHelp(*this, 15);
}

void DFrame::DrawKeyLegend() {
    DrawContext dc(*this);
    dc.selectFont(tfont[5]);
    dc.setTransparent(true);
    dc.setTextColor(LtBlue);
    for (int row = 0; row < kLegendRows; ++row)
        dc.textOut(kLegendKeyX, legendRowY(row), QString::fromLatin1(kKeyLegend[row].key));
    dc.setTextColor(Black);
    for (int row = 0; row < kLegendRows; ++row) {
        const LegendRow& r = kKeyLegend[row];
        // The panel's font may be wider than the one the columns were laid out for: a
        // description never starts inside its key text.
        const int keyEnd = kLegendKeyX + dc.textCell(kLegendKeyX, 0, QString::fromLatin1(r.key)).width();
        dc.textOut(std::max(r.descriptionX, keyEnd + 2), legendRowY(row), QString::fromLatin1(r.description));
    }
    dc.setTransparent(false);
}

void DFrame::CmHelpLegendOn() {
    if (freq_type != 0) ClearFreqType();
    key_legend = 1;
    QRect frame = frameGeometry();
    frame.setWidth(legendOnWidth(frame.width()));
    placeFrame(*this, frame);
    Paint();
}

void DFrame::CmHelpLegendOff() {
    if (freq_type != 0) ClearFreqType();
    key_legend = 0;
    QRect frame = frameGeometry();
    frame.setWidth(legendOffWidth(frame.width()));
    placeFrame(*this, frame);
    Paint();  // the whole panel again, without the legend
}
