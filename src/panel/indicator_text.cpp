/*
 * Formats a clock stamp and the heat sink temperature as panel text, and picks a font for the date
 * and time. Clock numbers are padded to two digits, so the time keeps its length as it runs.
 * dateTimeFont works from samples shaped like the date and time texts, so a change to those
 * formats needs new samples there.
 */
#include "panel/indicator_text.h"

#include <algorithm>

#include "panel/fonts.h"

namespace {
QString twoDigits(int v) {
    return QString::asprintf("%02d", v);
}
const QChar kDegree(0x00B0);
}  // namespace

QString dateText(const Stamp& s) {
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The clamp keeps the index inside the table: month 0 shows as Jan, 13 as Dec.
    const char* month = kMonths[std::clamp(s.month, 1, 12) - 1];
    // The third and fourth characters of the four-digit year.
    const QString year = QString::number(s.year).mid(2, 2);
    return twoDigits(s.day) + QLatin1Char(' ') + QLatin1String(month) + QLatin1Char(' ') + year;
}

QString timeText(const Stamp& s) {
    return twoDigits(s.hour) + QLatin1Char(':') + twoDigits(s.minute) + QLatin1Char(':') +
           twoDigits(s.second);
}

QString secondsText(int second) {
    return twoDigits(second);
}

QString temperatureText(float heat_sink, int disp_temp) {
    const bool celsius = disp_temp == 2;
    // Both limits below are one temperature: 17.5 * 1.8 + 32 = 63.5. A reading of exactly 17.5
    // takes the "<" form too.
    if (heat_sink > 17.5f) {
        if (celsius)
            return QString::asprintf("  %4.1f ", static_cast<double>(heat_sink)) + kDegree + QLatin1Char('C');
        return QString::asprintf(" %5.1f ", heat_sink * 1.8 + 32) + kDegree + QLatin1Char('F');
    }
    if (celsius) return QString::asprintf("<%4.1f ", 17.5) + kDegree + QLatin1Char('C');
    return QString::asprintf("<%4.1f ", 63.5) + kDegree + QLatin1Char('F');
}

QFont dateTimeFont(const QFont& font) {
    // The widest texts stand for all: the face's digits share one width.
    return fittedFont(font, {{QStringLiteral("28 May 98"), 80},
                             {QStringLiteral("28 Mar 98"), 80},
                             {QStringLiteral("28 Nov 98"), 80},
                             {QStringLiteral("28 Dec 98"), 80},
                             {QStringLiteral("28 Oct 98"), 80},
                             {QStringLiteral("00:00:"), 44},
                             {QStringLiteral("00"), 31}});
}
