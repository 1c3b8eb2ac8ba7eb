#include "platform/sound_qt.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

std::string writeFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path.toStdString();
}

// A valid 8 kHz mono 8-bit PCM wave file with a handful of samples.
QByteArray tinyWave() {
    QByteArray data(16, char(0x80));
    QByteArray fmt;
    auto le32 = [](QByteArray& a, quint32 v) {
        for (int i = 0; i < 4; ++i) a.append(char((v >> (8 * i)) & 0xFF));
    };
    auto le16 = [](QByteArray& a, quint16 v) {
        a.append(char(v & 0xFF));
        a.append(char(v >> 8));
    };
    le16(fmt, 1);
    le16(fmt, 1);
    le32(fmt, 8000);
    le32(fmt, 8000);
    le16(fmt, 1);
    le16(fmt, 8);
    QByteArray w = "RIFF";
    le32(w, 4 + 8 + fmt.size() + 8 + data.size());
    w += "WAVEfmt ";
    le32(w, fmt.size());
    w += fmt;
    w += "data";
    le32(w, data.size());
    return w + data;
}

}  // namespace

TEST(QtSound, RecognisesWaveFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(looksLikeWave(writeFile(dir, "ding.wav", tinyWave())));
    EXPECT_FALSE(looksLikeWave(writeFile(dir, "text.wav", "this is no sound at all")));
    EXPECT_FALSE(looksLikeWave(writeFile(dir, "avi.wav", "RIFF\x10\0\0\0AVI LIST")));
    EXPECT_FALSE(looksLikeWave(writeFile(dir, "short.wav", "RIFF\x10\0\0\0WAV")));
    EXPECT_FALSE(looksLikeWave(writeFile(dir, "empty.wav", "")));
    EXPECT_FALSE(looksLikeWave(dir.filePath("missing.wav").toStdString()));
    EXPECT_FALSE(looksLikeWave(dir.path().toStdString()));
    const std::string fifo = dir.filePath("fifo.wav").toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(looksLikeWave(fifo)) << "and returns at once: no writer ever comes";
}

TEST(QtSound, WhatIsNoWaveIsNotPlayed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QtSound sound;
    EXPECT_FALSE(sound.play(dir.filePath("missing.wav").toStdString()));
    EXPECT_FALSE(sound.play(writeFile(dir, "chimes.wav", "not a wave")));
}
