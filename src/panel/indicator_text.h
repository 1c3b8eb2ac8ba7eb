#pragma once
// The texts of the panel's small status fields: the date and time field and the heat-sink
// temperature. Pure: the drawing routines only place them.
#include <QFont>
#include <QString>

#include "panel/rules/date_time.h"

// "05 Mar 98": the day in two digits, the month's abbreviation, the year's last two digits.
QString dateText(const Stamp& s);
// "09:05:07".
QString timeText(const Stamp& s);
// The seconds alone, in two digits: what a redraw within the same minute writes.
QString secondsText(int second);
// The field's font, narrowed where the face needs it to fit the field's rooms: the date from
// 372 to the time at 452, the hours and minutes from 452 to the seconds at 496 (where the
// once-a-second redraw writes them), the seconds to the well's inside edge.
QFont dateTimeFont(const QFont& font);

// The value in the heat-sink well for a temperature in degrees Celsius; disp_temp 2 shows
// Celsius, any other value Fahrenheit. At 17.5 °C and below the sensor reads its floor.
QString temperatureText(float heat_sink, int disp_temp);
