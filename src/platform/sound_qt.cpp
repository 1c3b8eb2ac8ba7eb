#include "platform/sound_qt.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// Effects that never end (an output that stalls) must not pile up.
constexpr int kMaxEffects = 8;

}  // namespace

bool looksLikeWave(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

bool QtSound::play(const std::string& waveFile) {
    if (!looksLikeWave(waveFile)) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;

    const QList<QSoundEffect*> running = effects_.findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly);
    if (running.size() >= kMaxEffects) delete running.front();

    auto* effect = new QSoundEffect(&effects_);
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error) effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying()) effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(waveFile)));
    effect->play();
    return true;
}
