#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The program's own command line. The panel itself keeps its configuration in its files;
// these only choose a simulated radio and a screenshot for documentation and review.
struct Options {
    bool simulate = false;
    QString screenshot;  // save the window as PNG and quit
    int afterMs = 3000;  // how long to run before the screenshot
    bool help = false;
};

// Nothing when the command line is not understood.
std::optional<Options> parseOptions(const QStringList& args);
const char* usageText();
