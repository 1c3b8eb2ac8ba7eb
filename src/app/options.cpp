#include "app/options.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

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
        } else if (a == "--workdir" && o.workdir.isEmpty() && i + 1 < args.size() && !args[i + 1].isEmpty()) {
            o.workdir = args[++i];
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
    return "usage: zt640 [--workdir DIR] [--simulate] [--screenshot FILE [--after MS]]\n"
           "       zt640 [--workdir DIR] --export-adif LOGBOOK.DAT [OUT.adi]\n"
           "  --workdir DIR      keep the settings and help files in DIR (created when missing)\n"
           "                     instead of the current directory; @data is the data folder,\n"
           "                     $XDG_DATA_HOME/zt640 or ~/.local/share/zt640\n"
           "  --simulate         run against the built-in simulated radio on a pseudo-terminal\n"
           "  --screenshot FILE  save the panel window as PNG after MS milliseconds (3000) and quit\n"
           "  --after MS         how long to wait before the screenshot\n"
           "  --export-adif      write the logbook's contacts as ADIF 3.1 to OUT (the logbook's name\n"
           "                     with .adi) and quit, without opening the panel\n"
           "  -h, --help         show this text\n";
}

QString workdirPath(const QString& given) {
    if (given != QLatin1String(kDataFolderToken)) return given;
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base)) {
        // Without a home of its own the folder would land under "/".
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) return {};
        base = home + "/.local/share";
    }
    return base + "/zt640";
}

std::optional<QString> enterWorkdir(const QString& dir) {
    // Each missing directory on the way is made as the XDG rules ask, readable by its owner only.
    const QString path = QDir::cleanPath(QDir(dir).absolutePath());
    qsizetype from = 1;
    for (;;) {
        const qsizetype slash = path.indexOf('/', from);
        const QByteArray part = QFile::encodeName(slash < 0 ? path : path.left(slash));
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return QString("cannot create %1: %2")
                .arg(QFile::decodeName(part), QString::fromLocal8Bit(std::strerror(errno)));
        if (slash < 0) break;
        from = slash + 1;
    }
    if (::chdir(QFile::encodeName(path).constData()) != 0)
        return QString("cannot work in %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}
