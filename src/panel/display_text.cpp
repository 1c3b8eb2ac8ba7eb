#include "panel/display_text.h"

#include "core/rules/tables.h"
#include "panel/colours.h"
#include "panel/rules/agc.h"

ValueColours valueColours(bool inactive, int highlight) {
    if (inactive) return {LtGray, Black};
    if (highlight == 1 || highlight == 2) return {White, LtBlue};
    return {LtGreen, Black};
}

bool inactiveInAmFm(int mode, int letter, const COMMANDS (&table)[48]) {
    if ((mode != AM && mode != FM) || letter == 0) return false;
    for (const COMMANDS& c : table) {
        if (c.cmd == letter) return (c.inh & 2) != 0;
    }
    return false;
}

namespace {
QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

TextRun run(int x, int y, const QString& text) {
    TextRun r;
    r.x = x;
    r.y = y;
    r.text = text;
    return r;
}

TextRun coloured(int x, int y, const QString& text, const QColor& colour) {
    TextRun r = run(x, y, text);
    r.textColour = colour;
    return r;
}

QString ifShiftText(int ifshift) {
    const int v = (ifshift - 128) * 10;
    if (v > 0) return QString::asprintf(" +%dHz ", v);
    if (v < 0) return QString::asprintf(" -%dHz ", -v);
    return QString::asprintf(" %dHz ", v);
}

QString notchText(int notch, int width) {
    QString t = notch == 0 ? QStringLiteral(" Off  ") : QString::asprintf(" %-4d", (notch + 20) * 10);
    t += width == 0   ? QStringLiteral(" Wide ")
         : width == 1 ? QStringLiteral(" Med ")
                      : QStringLiteral(" Nar ");
    return t;
}

QString antennaText(int antenna, int ant_override) {
    const char* port = antenna == 1 ? " A " : antenna == 2 ? " B " : antenna == 3 ? " AB " : " BA ";
    return QString::fromLatin1(port) +
           (ant_override == 4 ? QStringLiteral("(tbl)") : QStringLiteral("(ovr)"));
}

QString txEqText(int tx_eq) {
    const int t = tx_eq - 128;
    if (t > 5) return QStringLiteral(" Treble ");
    if (t < -5) return QStringLiteral(" Bass ");
    return QStringLiteral(" Flat ");
}

// The sign sits against the digits: " -0.50kHz ".
QString ritText(int rit) {
    if (rit == 0) return QStringLiteral(" Off ");
    const double khz = (rit < 0 ? -rit : rit) / 1000.0;
    return QString::asprintf(rit > 0 ? " +%.2fkHz " : " -%.2fkHz ", khz);
}

QString fkeyText(int fkey, bool shiftHeld) {
    QString t = fkey <= 8 ? QString::asprintf(" F%d ", fkey) : QString::asprintf(" Ctrl+F%d ", fkey - 8);
    return t + (shiftHeld ? QStringLiteral("Save ") : QStringLiteral("Recall "));
}

template <typename Row, int N>
const Row* findRow(const Row (&rows)[N], int val) {
    for (const Row& r : rows) {
        if (r.val == val) return &r;
    }
    return nullptr;
}
}  // namespace

DispValue dispValue(int val, const RadioState& s, bool shiftHeld, bool inactive) {
    DispValue d;
    auto& runs = d.runs;
    switch (val) {
        case 1:
            if (const BPF_FILTERS* f = findRow(kBpfFilters, s.bpf)) {
                runs.push_back(run(62, 35, spaces(21)));
                runs.push_back(run(62, 35, QStringLiteral(" ") + QString::fromLatin1(f->str)));
            }
            break;
        case 2:
            runs.push_back(run(62, 50, spaces(18)));
            runs.push_back(run(62, 50, ifShiftText(s.ifshift)));
            break;
        case 3:
            runs.push_back(run(62, 65, spaces(20)));
            if (s.auto_notch == 1) {
                TextRun r = run(62, 65, QStringLiteral(" Automatic"));
                if (!inactive) r.textColour = LtYellow;
                runs.push_back(r);
            } else {
                runs.push_back(run(62, 65, notchText(s.notch, s.notch_width)));
            }
            break;
        case 4:
            runs.push_back(run(62, 80, spaces(12)));
            runs.push_back(run(62, 80, QString::asprintf(" %dW ", s.pwr_out)));
            break;
        case 30:
            runs.push_back(run(182, 35, spaces(14)));
            runs.push_back(run(182, 35, antennaText(s.antenna, s.ant_override)));
            break;
        case 10:
            runs.push_back(s.ant_tun != 0 ? coloured(182, 50, QStringLiteral(" On  "), LtYellow)
                                          : run(182, 50, QStringLiteral(" Off")));
            break;
        case 12:
            runs.push_back(
                run(182, 65, QString::asprintf(" %5.3fs ", static_cast<double>(ConvertAGC(s.agc)))));
            break;
        case 22:
            runs.push_back(run(182, 80, spaces(12)));
            runs.push_back(run(182, 80, txEqText(s.tx_eq)));
            break;
        case 13:
        case 27:
            runs.push_back(s.att != 0 ? coloured(261, 35, QStringLiteral("On "), LtYellow)
                                      : run(261, 35, QStringLiteral("Off")));
            runs.push_back(coloured(325, 35, s.pre_amp != 0 ? QStringLiteral("On ") : QStringLiteral("Off"),
                                    s.pre_amp != 0 ? LtYellow : LtGreen));
            break;
        case 14:
            runs.push_back(run(
                280, 50, s.squelch == 0 ? QStringLiteral("Level Sens") : QStringLiteral("Syllabic      ")));
            break;
        case 20:
            if (const CW_OFFSETS* c = findRow(kCwOffsets, s.cw_off)) {
                runs.push_back(run(280, 65, QString::asprintf("%-9s ", c->str)));
            }
            break;
        case 32:
            runs.push_back(run(297, 80, spaces(12)));
            runs.push_back(run(277, 80, ritText(s.rit)));
            break;
        case 23:
        case 24: {
            TextRun r = coloured(305, 15, spaces(14), LtBlue);
            r.background = Black;
            if (s.lockit == 1) {
                r.text = QStringLiteral(" LOCK ");
                r.background = LtGray;
            } else if (s.demo == 1) {
                r.text = QStringLiteral(" DEMO ");
                r.background = LtGray;
            }
            runs.push_back(r);
            break;
        }
        case 25: {
            d.blackFill = DispValue::Fill{16, 14, 132, 32};
            TextRun r =
                coloured(17, 15,
                         QStringLiteral(" ") +
                             QString::fromLatin1(s.call_sign, qstrnlen(s.call_sign, sizeof s.call_sign)) +
                             QStringLiteral(" "),
                         LtRed);
            r.background = LtYellow;
            r.font = 4;
            runs.push_back(r);
            break;
        }
        case 26: {
            TextRun blank = run(232, 15, spaces(24));
            blank.background = Black;
            runs.push_back(blank);
            if (s.Fkey > 0) {
                TextRun r = coloured(232, 15, fkeyText(s.Fkey, shiftHeld), LtBlue);
                r.background = LtGray;
                r.room = 72;  // inside the blanks, 24 cells of 3 pixels: the next status covers it
                runs.push_back(r);
            }
            break;
        }
        default:
            break;
    }
    return d;
}
