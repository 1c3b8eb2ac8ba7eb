#include "accessibility/panel_elements.h"

#include <algorithm>

#include "accessibility/accessible_texts.h"
#include "core/dframe.h"
#include "functions/rules/meter_scales.h"
#include "functions/rules/rit_scale.h"
#include "panel/buttons.h"
#include "panel/display_text.h"
#include "panel/indicator_text.h"
#include "panel/rules/date_time.h"
#include "panel/rules/frequency_steps.h"
#include "panel/rules/table_rows.h"
#include "panel/slide_bar_params.h"

namespace {
constexpr int kFuncKeyRows = 16;
constexpr int kTableRowsShown = 4;

QRect box(int left, int top, int right, int bottom) {
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The Current Settings values, by their labels; the attenuator and the pre-amp share one
// drawing and are told apart by their columns.
struct FieldRow {
    const char* label;
    int val;
    QRect rect;
    int fromX = 0, toX = 100000;
};
const FieldRow kFields[] = {
    {"Callsign", 25, box(16, 14, 132, 32)},      {"Function key", 26, box(232, 15, 305, 30)},
    {"Lock", 23, box(305, 15, 348, 30)},         {"BPF", 1, box(17, 35, 134, 48)},
    {"IF Shift", 2, box(17, 50, 134, 63)},       {"Notch", 3, box(17, 65, 134, 78)},
    {"Pwr Out", 4, box(17, 80, 134, 93)},        {"Ant Port", 30, box(134, 35, 230, 48)},
    {"Ant Tune", 10, box(134, 50, 230, 63)},     {"AGC", 12, box(134, 65, 230, 78)},
    {"Tx Eq", 22, box(134, 80, 230, 93)},        {"Atten", 13, box(230, 35, 280, 48), 0, 300},
    {"Pre-amp", 27, box(280, 35, 348, 48), 300}, {"Squelch", 14, box(230, 50, 348, 63)},
    {"CW Off", 20, box(230, 65, 348, 78)},       {"RIT", 32, box(230, 80, 348, 93)},
};

// The title as the operator reads it: of a two-meaning title ("Mic / CW Gain") only the
// meaning that applies in the mode, which the bar draws in the title's style.
QString barTitle(const SlideBarParam& p, int mode) {
    QString t;
    for (const TitleRun& r : titleRuns(p, mode))
        if (r.focused) t += r.text;
    return t.simplified();
}

PanelElement generalBar(DFrame& f, int bar) {
    const int id = bar == 6 ? f.pot_0 : f.pot_1;
    PanelElement e;
    e.key = bar == 6 ? element::UpperBar : element::LowerBar;
    e.kind = ElementKind::Slider;
    const int top = bar == 6 ? 276 : 316;
    e.rect = box(21, top, 370, top + 31);
    const SlideBarParam* p = slideBarParam(id);
    if (!p) {
        e.name = bar == 6 ? QStringLiteral("Upper bar") : QStringLiteral("Lower bar");
        return e;
    }
    e.name = barTitle(*p, f.mode);
    e.value = barReading(id, f);
    e.greyed = barGreyed(*p, f);
    e.settable = true;
    int lo, hi;
    barPositionRange(f, bar, lo, hi);
    e.current = barNumber(id, barPosition(f, bar));
    e.minimum = std::min(barNumber(id, lo), barNumber(id, hi));
    e.maximum = std::max(barNumber(id, lo), barNumber(id, hi));
    e.step = barNumberStep(id);
    return e;
}

PanelElement meter(int key, const QString& name, const QString& value, QRect rect) {
    PanelElement e;
    e.key = key;
    e.kind = ElementKind::Meter;
    e.name = name;
    e.value = value;
    e.rect = rect;
    return e;
}

PanelElement field(int key, const QString& name, const QString& value, QRect rect,
                   ElementKind kind = ElementKind::Field) {
    PanelElement e;
    e.key = key;
    e.kind = kind;
    e.name = name;
    e.value = value;
    e.rect = rect;
    return e;
}

// A frequency display: its reading in kilohertz with the tuning digit on the display that
// holds the digit cursor, or the entry being typed into it. Its number counts steps of the
// tuning digit, so that moving the digit changes it too: readers speak a spin box's text when
// its number changes, and a Left or Right is then heard as well as an Up.
PanelElement frequency(const DFrame& f, bool receive) {
    const AppGlobals& g = f.globals();
    PanelElement e;
    e.key = receive ? element::ReceiveFrequency : element::TransmitFrequency;
    e.kind = ElementKind::Text;
    e.name = receive ? QStringLiteral("Receive frequency") : QStringLiteral("Transmit frequency");
    e.rect = receive ? box(145, 145, 300, 185) : box(145, 215, 300, 255);
    const bool tuned = receive ? f.fClick != click::FreqB : f.fClick == click::FreqB;
    const long long hz = receive ? shownReceive(f.freq_a, f.rit, g.trans_on_off, g.trans_offset)
                                 : shownTransmit(f.freq_b, g.trans_on_off, g.trans_offset);
    const long long offset = g.trans_on_off == 1 ? g.trans_offset : 0;
    const double unit = static_cast<double>(powerOfTen(std::clamp(tuned ? f.digit : 1, 1, 8) - 1));
    e.current = hz / unit;
    e.minimum = (kLowestTunable + offset) / unit;
    e.maximum = (kHighestTunable + offset) / unit;
    const bool typing = f.freq_type == 1 && (f.vfo == vfo::Simplex || (f.listen == 3) != receive);
    e.value = typing ? QStringLiteral("entry %1").arg(QString::fromLatin1(f.freq_type_buf))
                     : frequencyReading(hz, tuned ? f.digit : 0);
    return e;
}

void addMeters(DFrame& f, std::vector<PanelElement>& out) {
    out.push_back(meter(element::ReceiveMeter, QStringLiteral("Receive meter"),
                        receiveMeterReading(f.meter_rx, f.dbm), box(362, 70, 440, 290)));
    out.push_back(
        meter(element::TransmitLeft,
              f.meter_tx & tx_meter::Alc ? QStringLiteral("ALC meter") : QStringLiteral("Forward power"),
              transmitLeftReading(f.meter_tx, f, f.pwr_out), box(450, 70, 489, 290)));
    out.push_back(meter(
        element::TransmitRight,
        f.meter_tx & tx_meter::RefPower ? QStringLiteral("Reflected power") : QStringLiteral("SWR meter"),
        transmitRightReading(f.meter_tx, f, f.pwr_out), box(489, 70, 528, 290)));
    out.push_back(field(element::Status, QStringLiteral("Status"),
                        statusReading(f.fault, f.squelch_busy, f.warn < 0 ? 0 : f.warn),
                        box(362, 50, 528, 66)));
    out.push_back(field(element::OnTheAir, QStringLiteral("Transmitter"),
                        f.Rx_Tx != 0 ? QStringLiteral("ON THE AIR") : QStringLiteral("receiving"),
                        box(455, 292, 528, 304)));
    out.push_back(field(element::OffLine, QStringLiteral("Radio link"),
                        f.tlm_lock != 0 ? QStringLiteral("on line") : QStringLiteral("OFF LINE"),
                        box(362, 120, 528, 215)));
}

void addTable(DFrame& f, std::vector<PanelElement>& out) {
    const bool channels = f.fClick == click::Channels;
    const int n = channels ? kChannels : kFuncKeyRows;
    const int table = channels ? element::ChannelTable : element::FuncKeyTable;
    out.push_back(field(table, channels ? QStringLiteral("Channels") : QStringLiteral("Function keys"),
                        QString(), box(10, 10, 350, 100), ElementKind::Table));
    for (int r = 0; r < kTableRowsShown; ++r) {
        const int i = tableRowEntry(f.scroll_top, r, n);
        const std::vector<TableCell> cells =
            channels ? channelRowCells(i, f.chan[i], f.bpf_fil, false)
                     : funcKeyRowCells(i, f.fdata[i][0], f.fdata[i][1], f.StationTables::data[i][0]);
        std::vector<QString> texts;
        for (const TableCell& c : cells) texts.push_back(QString::fromStdString(c.text));
        PanelElement row = field(element::TableRow + r, rowReading(texts), rowReading(texts),
                                 box(13, 30 + 16 * r, 340, 46 + 16 * r), ElementKind::Row);
        row.parent = table;
        row.selected = i == f.scroll_pos;
        out.push_back(row);
    }
}

void addSettings(DFrame& f, std::vector<PanelElement>& out) {
    for (const FieldRow& r : kFields) {
        const bool inactive = inactiveInAmFm(f.mode, f.ParmToCmd(r.val), f.commands);
        PanelElement e = field(element::SettingsField + r.val, QString::fromLatin1(r.label),
                               fieldReading(dispValue(r.val, f, false, inactive), r.fromX, r.toX), r.rect);
        e.greyed = inactive;
        out.push_back(e);
    }
}
}  // namespace

bool tableOnPanel(const DFrame& f) {
    return (f.fClick == click::Channels && f.scan == 0) || f.fClick == click::FuncKeys;
}

void barPositionRange(const DFrame& f, int bar, int& lo, int& hi) {
    const SlideBarParam* p = slideBarParam(bar == 6 ? f.pot_0 : f.pot_1);
    lo = hi = 0;
    if (!p) return;
    if (p->rit) {
        lo = kRitPosMin;
        hi = kRitPosMax;
        return;
    }
    const int low = f.mode == AM && p->loInAm != 0 ? p->loInAm : p->lo;
    lo = p->inverted ? p->top - p->hi : low;
    hi = p->inverted ? p->top - low : p->hi;
}

int barPosition(DFrame& f, int bar) {
    const SlideBarParam* p = slideBarParam(bar == 6 ? f.pot_0 : f.pot_1);
    if (!p) return 0;
    if (p->rit) return calcRitPot(f.rit);
    const int stored = f.*barMember(*p, f.mode);
    return p->inverted ? p->top - stored : stored;
}

std::vector<PanelElement> panelElements(DFrame& f) {
    std::vector<PanelElement> out;
    const AppGlobals& g = f.globals();
    out.push_back(frequency(f, true));
    out.push_back(frequency(f, false));
    const ModeCaption mc = modeCaption(f.mode, f.cw_key_qsk);
    out.push_back(
        field(element::Mode, QStringLiteral("Mode"),
              QString::fromLatin1(mc.text).trimmed() + (mc.qsk ? QStringLiteral(" QSK") : QString()),
              box(35, 145, 105, 185), ElementKind::Button));
    out.push_back(field(element::Vfo, QStringLiteral("VFO"), QString::fromLatin1(vfoCaption(f.vfo).text),
                        box(35, 215, 105, 255), ElementKind::Button));
    out.push_back(field(element::Transverter, QStringLiteral("Transverter"),
                        g.trans_on_off == 1
                            ? QStringLiteral("on, offset %1 MHz").arg(g.trans_offset / 1e6, 0, 'f', 3)
                            : QStringLiteral("off"),
                        box(129, 115, 315, 128)));
    addMeters(f, out);
    out.push_back(generalBar(f, 6));
    out.push_back(generalBar(f, 7));

    PanelElement vol = field(element::Volume, QStringLiteral("Volume"), volumeReading(f.volume, f.vol_mute),
                             box(320, 125, 350, 255), ElementKind::Slider);
    vol.current = volumeShare(f.volume);
    vol.maximum = 100;
    vol.settable = true;
    out.push_back(vol);

    PanelElement band = field(element::BandBar, QStringLiteral("Band"),
                              QStringLiteral("%1 to %2 kHz").arg(f.bp_lower).arg(f.bp_upper),
                              box(145, 128, 300, 140), ElementKind::Slider);
    band.current = f.freq_a / 1000.0;
    band.minimum = f.bp_lower;
    band.maximum = f.bp_upper;
    out.push_back(band);

    const Stamp s{f.cyear, f.cmonth, f.cday, f.chour, f.cminute, f.csecond};
    out.push_back(field(
        element::Clock, QStringLiteral("Clock"),
        dateText(s) + QLatin1Char(' ') + timeText(s) + (f.utc_flag == 1 ? QStringLiteral(" UTC") : QString()),
        box(362, 10, 528, 45)));
    out.push_back(field(
        element::HeatSink, QStringLiteral("Heat sink"),
        f.disp_temp == 0 ? QStringLiteral("off") : temperatureText(f.heat_sink, f.disp_temp).simplified(),
        box(17, 104, 100, 126)));
    out.push_back(field(element::Tune, QStringLiteral("Antenna Tuning"),
                        f.ant_tun != 0 ? QStringLiteral("TUNE, on") : QStringLiteral("TUNE"),
                        box(375, 322, 427, 351), ElementKind::Button));
    out.push_back(field(element::Reset, QStringLiteral("Default Settings"), QStringLiteral("RESET"),
                        box(463, 322, 515, 351), ElementKind::Button));
    if (tableOnPanel(f))
        addTable(f, out);
    else
        addSettings(f, out);
    return out;
}

int focusedElement(const DFrame& f) {
    switch (f.meter_focus) {
        case 1:
            return element::ReceiveMeter;
        case 2:
            return element::TransmitLeft;
        case 3:
            return element::TransmitRight;
        default:
            break;
    }
    if (tableOnPanel(f)) {
        const int n = f.fClick == click::Channels ? kChannels : kFuncKeyRows;
        for (int r = 0; r < kTableRowsShown; ++r)
            if (tableRowEntry(f.scroll_top, r, n) == f.scroll_pos) return element::TableRow + r;
    }
    switch (f.select) {
        case keyfocus::Mode:
            return element::Mode;
        case keyfocus::Vfo:
            return element::Vfo;
        case keyfocus::UpperBar:
            return element::UpperBar;
        case keyfocus::LowerBar:
            return element::LowerBar;
        case keyfocus::Tune:
            return element::Tune;
        case keyfocus::Reset:
            return element::Reset;
        default:
            break;
    }
    return f.fClick == click::FreqB ? element::TransmitFrequency : element::ReceiveFrequency;
}
