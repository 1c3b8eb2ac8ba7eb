#include "settings/file_io.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {
void warn(const std::string& path, const QString& why) {
    std::fprintf(stderr, "zt640: could not write %s: %s\n", path.c_str(), why.toLocal8Bit().constData());
}
}  // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray data = file.read(kMaxReadBytes);
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

bool writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) {
        warn(path, file.errorString());
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        warn(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        warn(path, file.errorString());
        return false;
    }
    return true;
}
