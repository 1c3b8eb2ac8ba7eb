#pragma once
// The panel as a screen reader sees it: one element per drawn control, value or table row,
// each with a name, a role and the value as it reads on screen, and which of them has the
// keyboard. Built afresh from the window's state whenever it is asked for.
#include <QRect>
#include <QString>
#include <vector>

class DFrame;

enum class ElementKind {
    Text,    // a frequency display: the text as drawn
    Field,   // a labelled value (Current Settings, clock, status fields)
    Button,  // Mode, VFO, TUNE, RESET: the caption is the value
    Slider,  // a slide bar: settable where the keyboard sets it
    Meter,   // a bar meter: a value to read
    Table,   // the channel or function-key table; its rows are its children
    Row,
};

// Stable identities: a reader keeps its place across redraws.
namespace element {
enum : int {
    ReceiveFrequency = 1,
    TransmitFrequency,
    Mode,
    Vfo,
    Transverter,
    ReceiveMeter,
    TransmitLeft,
    TransmitRight,
    Status,
    OnTheAir,
    OffLine,
    UpperBar,
    LowerBar,
    Volume,
    BandBar,
    Clock,
    HeatSink,
    Tune,
    Reset,
    SettingsField = 100,  // + the parameter index of the Current Settings value
    ChannelTable = 200,
    FuncKeyTable,
    TableRow = 300,  // + the row on screen, 0 to 3
};
}

struct PanelElement {
    int key = 0;
    int parent = 0;  // 0 the panel, else the table's key
    ElementKind kind = ElementKind::Field;
    QString name, value;
    QRect rect;  // client coordinates
    bool greyed = false;
    bool selected = false;  // the table row under the cursor
    // Sliders: the number the value prints (a bar's share in percent, its watts, decibels,
    // hertz or seconds), its range and the smallest change of it worth a digit. Frequencies:
    // the frequency in steps of the tuning digit (one Up adds one), its range, and 1.
    double minimum = 0, maximum = 0, current = 0, step = 1;
    bool settable = false;
};

std::vector<PanelElement> panelElements(DFrame& f);
// The element that has the keyboard: the meters while the meter key put it there, the table
// row under the cursor, the selected control, else the frequency being tuned.
int focusedElement(const DFrame& f);

// Whether the channel or the function-key table takes the Current Settings block's place, as
// the full repaint decides.
bool tableOnPanel(const DFrame& f);

// The keyboard positions a general bar (6 upper, 7 lower) can take, from lo to hi.
void barPositionRange(const DFrame& f, int bar, int& lo, int& hi);

// The number a general bar (6 upper, 7 lower) stands at, in the keyboard's steps: a step of
// +n moves it by n.
int barPosition(DFrame& f, int bar);
