#include "app/options.h"

std::optional<Options> parseOptions(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--simulate") {
            o.simulate = true;
        } else if (a == "--screenshot" && i + 1 < args.size()) {
            o.screenshot = args[++i];
        } else if (a == "--after" && i + 1 < args.size()) {
            bool ok = false;
            o.afterMs = args[++i].toInt(&ok);
            if (!ok || o.afterMs < 0) return std::nullopt;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            return std::nullopt;
        }
    }
    return o;
}

const char* usageText() {
    return "usage: zt640 [--simulate] [--screenshot FILE [--after MS]]\n"
           "  --simulate         run against the built-in simulated radio on a pseudo-terminal\n"
           "  --screenshot FILE  save the panel window as PNG after MS milliseconds (3000) and quit\n";
}
