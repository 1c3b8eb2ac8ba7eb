#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The program's own command line. The panel itself keeps its configuration in its files;
// these only choose a simulated radio and a screenshot for documentation and review, or run
// the logbook export instead of the panel.
struct Options {
    bool simulate = false;
    QString screenshot;  // save the window as PNG and quit
    int afterMs = 3000;  // how long to run before the screenshot
    bool help = false;
    QString exportAdif;  // a logbook to write as ADIF, without opening the panel
    QString adifOut;     // where: the logbook's name with ".adi" unless given
};

// Nothing when the command line is not understood.
std::optional<Options> parseOptions(const QStringList& args);
const char* usageText();
