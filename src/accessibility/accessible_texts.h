#pragma once
// What a screen reader says for the panel's drawn values: the frequency with its tuning
// digit, the meters as their scales read, a slide bar's printed value. Pure rules; the
// accessible elements only pick the state they read.
#include <QString>
#include <functional>
#include <optional>

#include "core/state.h"
#include "panel/display_text.h"

// The place value of tuning digit `digit` (1 = units): "1 Hz" … "1 MHz"; 8 and above "10 MHz".
QString digitName(int digit);

// "14,200.000 kHz", with ", digit 100 Hz" when the display holds the digit cursor (digit > 0).
QString frequencyReading(long long hz, int digit);

// Where digit `digit` (1 = units) stands in a frequency reading: the reader's caret rests on
// the digit that Up and Down step. -1 for a digit beyond the number.
int digitPosition(const QString& reading, int digit);

// The receive meter in the scale it shows: S units ("S7", "S9", "S9+20 dB"), volts
// ("5.0 microvolts") or dBm ("-73 dBm"). S9 stands at -76 dBm and one S unit is 5 dB.
QString sMeterReading(int dbm);
QString voltsReading(int dbm);
QString receiveMeterReading(int meter_rx, int dbm);

// The transmit meter's two bars, as chosen by the bits of meter_tx: ALC in dB or forward
// power in watts on the left, reflected power in watts or the SWR on the right.
QString alcReading(int alc);
int forwardWatts(int fwd_pwr, int pwr_out);
QString forwardPowerReading(int fwd_pwr, int pwr_out);
QString reflectedPowerReading(int ref_pwr, int fwd_pwr, int pwr_out);
QString swrReading(float vswr);
QString transmitLeftReading(int meter_tx, const MeterState& m, int pwr_out);
QString transmitRightReading(int meter_tx, const MeterState& m, int pwr_out);

// The status field above the meters: a fault, "Squelch Busy" or the VSWR warning; empty
// when it is blank.
QString statusReading(int fault, int squelch_busy, int vswr_warning);

// A Current Settings value as drawn, its blanks and padding dropped ("2.4kHz", "-10Hz").
// Runs left of `fromX` or at or right of `toX` are left out (two values share a row).
QString fieldReading(const DispValue& v, int fromX = 0, int toX = 100000);

// A general slide bar's value as the operator reads it: the Current Settings text of the
// parameters that have one, the scale's unit where its end labels give one (dB, dBm), and
// otherwise the share of the travel between the end labels ("40 %, Low to High").
QString barReading(int id, const RadioState& s);

// A general bar at keyboard position `pos` (the steps of barPosition) as the number its
// reading prints: the share in percent, or the watts, dBm, dB, hertz (IF shift, notch; 0 for
// the notch off), seconds (AGC) or kilohertz (RIT) of the bars that print one. The reader
// speaks this number, so it says what the panel shows.
double barNumber(int id, int pos);
// The smallest change of that number worth a digit: 10 Hz, 1 ms, 10 Hz of RIT in kHz, else 1.
double barNumberStep(int id);

// The volume: "muted" or the share of the travel; the share as a number.
QString volumeReading(int volume, int vol_mute);
int volumeShare(int volume);

// The position in lo..hi whose number (`numberAt`, running one way along the travel) is
// nearest `number`, the lowest one of a tie; a number beyond an end's takes that end. None
// for a NaN: a reader's value that is no number sets nothing.
std::optional<int> nearestPosition(double number, int lo, int hi, const std::function<double(int)>& numberAt);

// Joins the cells of a table row into one line ("3, 14,200.000, USB").
QString rowReading(const std::vector<QString>& cells);
