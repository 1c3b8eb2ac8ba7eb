// The program's own options: --workdir, the data folder it names, and entering it.
#include "app/options.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

TEST(Options, WorkdirIsTakenOnceWithAName) {
    const struct {
        QStringList args;
        bool accepted;
        const char* workdir;
    } cases[] = {
        {{"--workdir", "station", "--simulate"}, true, "station"},
        {{"--simulate", "--workdir", "@data"}, true, "@data"},
        {{"--workdir", "d", "--export-adif", "a.DAT"}, true, "d"},
        {{}, true, ""},
        {{"--workdir"}, false, ""},
        {{"--workdir", ""}, false, ""},
        {{"--workdir", "a", "--workdir", "b"}, false, ""},
    };
    for (const auto& c : cases) {
        const auto o = parseOptions(QStringList{"zt640"} + c.args);
        ASSERT_EQ(o.has_value(), c.accepted) << c.args.join(' ').toStdString();
        if (!o) continue;
        EXPECT_EQ(o->workdir.toStdString(), c.workdir) << c.args.join(' ').toStdString();
    }
}

TEST(Options, DataFolderFollowsXdgDataHome) {
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    const QString home = QDir::homePath() + "/.local/share/zt640";
    const struct {
        const char* xdg;  // nullptr: unset
        QString given, path;
    } cases[] = {
        {"/srv/data", "@data", "/srv/data/zt640"}, {nullptr, "@data", home},      {"", "@data", home},
        {"relative/data", "@data", home},  // not absolute: ignored, as the XDG rules say
        {"/srv/data", "./@data", "./@data"},       {"/srv/data", "logs", "logs"},
    };
    for (const auto& c : cases) {
        if (c.xdg)
            qputenv("XDG_DATA_HOME", c.xdg);
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(workdirPath(c.given), c.path) << (c.xdg ? c.xdg : "(unset)");
    }
    // Without an absolute HOME as well, there is no data folder: never one under "/".
    const QByteArray savedHome = qgetenv("HOME");
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative"}) {
        if (home)
            qputenv("HOME", home);
        else
            qunsetenv("HOME");
        qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(workdirPath("@data"), QString()) << (home ? home : "(unset)");
        qputenv("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(workdirPath("@data"), "/srv/data/zt640");
        EXPECT_EQ(workdirPath("logs"), "logs");
    }
    qputenv("HOME", savedHome);
    if (wasSet)
        qputenv("XDG_DATA_HOME", saved);
    else
        qunsetenv("XDG_DATA_HOME");
}

TEST(Options, EnterWorkdirCreatesItPrivateAndGoesThere) {
    const QString before = QDir::currentPath();
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("share/zt640");
    ASSERT_EQ(enterWorkdir(dir), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());
    for (const QString& made : {tmp.filePath("share"), dir}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(made).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made.toStdString();
    }
    // An existing directory is entered as it is.
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(enterWorkdir(dir), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), QDir(dir).canonicalPath());

    // A file where the directory should be: the reason, and the working directory unchanged.
    ASSERT_TRUE(QDir::setCurrent(before));
    QFile file(tmp.filePath("plain"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QString& bad : {tmp.filePath("plain"), tmp.filePath("plain/sub")}) {
        const auto error = enterWorkdir(bad);
        ASSERT_TRUE(error.has_value()) << bad.toStdString();
        EXPECT_TRUE(error->contains("plain")) << error->toStdString();
        EXPECT_EQ(QDir::currentPath(), before);
    }
}

// Without a home the program refuses to start rather than make its data folder under "/".
TEST(Options, DataFolderWithoutAHomeRefusesToStart) {
    const QString bin = QString::fromLocal8Bit(qgetenv("ZT640_BIN"));
    if (bin.isEmpty()) GTEST_SKIP() << "ZT640_BIN is not set (run through ctest)";
    const bool before = QFile::exists("/.local/share/zt640");
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("HOME");
    env.remove("XDG_DATA_HOME");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(bin, {"--workdir", "@data", "--export-adif", "zlog2601.DAT"});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(
        p.readAllStandardError().toStdString(),
        "zt640: @data is $XDG_DATA_HOME/zt640 or $HOME/.local/share/zt640, and neither is set to an absolute "
        "path\n");
    if (!before) {
        EXPECT_FALSE(QFile::exists("/.local/share/zt640"));
    }
}
