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
    QString workdir;     // the directory to work in, as given; empty: the current one
};

// Nothing when the command line is not understood.
std::optional<Options> parseOptions(const QStringList& args);
const char* usageText();

// The word --workdir takes for the operator's data folder, so that a desktop entry (whose
// Exec line expands no variables) can name it.
constexpr const char* kDataFolderToken = "@data";
// The directory `--workdir` names: "@data" is $XDG_DATA_HOME/zt640, or ~/.local/share/zt640
// when XDG_DATA_HOME is unset or not an absolute path (as the XDG base directory rules have
// it); anything else is taken as it is. Empty for "@data" when neither XDG_DATA_HOME nor HOME
// is an absolute path.
QString workdirPath(const QString& given);
// Creates the directory (and its missing parents, private to the user) and makes it the
// working directory. The reason on failure.
std::optional<QString> enterWorkdir(const QString& dir);
