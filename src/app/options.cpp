#include "app/options.h"

#include <QFile>

#include "logbook/adif.h"

std::optional<Options> parseOptions(const QStringList& args) {
    Options o;
    bool window = false;  // an option that only means something with the panel's window
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--simulate") {
            o.simulate = true;
            window = true;
        } else if (a == "--screenshot" && i + 1 < args.size()) {
            o.screenshot = args[++i];
            window = true;
        } else if (a == "--after" && i + 1 < args.size()) {
            bool ok = false;
            o.afterMs = args[++i].toInt(&ok);
            if (!ok || o.afterMs < 0) return std::nullopt;
            window = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--export-adif" && o.exportAdif.isEmpty() && i + 1 < args.size() &&
                   !args[i + 1].startsWith('-')) {
            o.exportAdif = args[++i];
            if (i + 1 < args.size() && !args[i + 1].startsWith('-')) o.adifOut = args[++i];
        } else {
            return std::nullopt;
        }
    }
    // The export runs instead of the panel: nothing of the window goes with it.
    if (!o.exportAdif.isEmpty()) {
        if (window) return std::nullopt;
        if (o.adifOut.isEmpty())
            o.adifOut = QFile::decodeName(adifPathFor(QFile::encodeName(o.exportAdif).toStdString()).c_str());
    }
    return o;
}

const char* usageText() {
    return "usage: zt640 [--simulate] [--screenshot FILE [--after MS]]\n"
           "       zt640 --export-adif LOGBOOK.DAT [OUT.adi]\n"
           "  --simulate         run against the built-in simulated radio on a pseudo-terminal\n"
           "  --screenshot FILE  save the panel window as PNG after MS milliseconds (3000) and quit\n"
           "  --export-adif      write the logbook's contacts as ADIF 3.1 to OUT (the logbook's name\n"
           "                     with .adi) and quit, without opening the panel\n";
}
