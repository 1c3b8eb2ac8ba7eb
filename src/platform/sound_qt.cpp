/*
 * Checks that a file looks like a wave and that an audio output exists, then starts an effect that
 * deletes itself when it stops or fails to load.
 */
#include "platform/sound_qt.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include "platform/file_io.h"

namespace {

// Effects that never end (an output that stalls) must not pile up.
constexpr int kMaxEffects = 8;

}  // namespace

bool looksLikeWave(const std::string& path) {
    const FileContents c = readFileContents(path, 12);
    const QByteArray head(reinterpret_cast<const char*>(c.bytes.data()),
                          static_cast<qsizetype>(c.bytes.size()));
    // Bytes 0 to 3 must be RIFF and 8 to 11 WAVE; the four between them are not looked at, and a
    // shorter file fails the length test.
    return c.status == ReadStatus::Read && head.size() == 12 && head.startsWith("RIFF") &&
           head.mid(8, 4) == "WAVE";
}

bool QtSound::play(const std::string& waveFile) {
    if (!looksLikeWave(waveFile)) return false;
    if (QMediaDevices::audioOutputs().isEmpty()) return false;

    const QList<QSoundEffect*> running = effects_.findChildren<QSoundEffect*>(Qt::FindDirectChildrenOnly);
    if (running.size() >= kMaxEffects) delete running.front();

    auto* effect = new QSoundEffect(&effects_);
    // Connected before setSource(), so an early failure is not missed; deleteLater() because the
    // effect is still emitting the signal.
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
