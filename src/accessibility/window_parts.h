#pragma once
// The auxiliary windows' drawn parts as a screen reader reads them: the band sweep's
// read-outs, the Smith chart's summary, the CW windows' texts. Each window is one picture;
// these are its parts, named, with the text they show.
#include <QRect>
#include <QString>
#include <vector>

#include "core/state.h"

class QWidget;

struct WindowPart {
    QString name, value;
    bool button = false;  // a push button on the picture, else a label
    QRect rect;           // window coordinates
};

// The Smith chart's summary of the measurements of `port` between lower and upper: how many,
// and the lowest SWR with its frequency; "no data" without any.
QString smithSummary(const ANT_IMP (&table)[kAntImpRecords], int port, i32 lower, i32 upper);

// A stored line without its padding; empty lines stay empty.
QString shownLine(const char* text, std::size_t size);

// The parts of one of the four auxiliary windows; none for any other widget.
std::vector<WindowPart> windowParts(const QWidget& window);
