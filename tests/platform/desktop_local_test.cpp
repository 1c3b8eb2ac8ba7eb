#include "platform/desktop_local.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

namespace {

// Captions unique to this run, so that parallel runs and leftovers never meet.
std::string caption(const char* name) {
    static int serial = 0;
    return std::string("Norwind ZT640R Test ") + name + " " + std::to_string(::getpid()) + "-" +
           std::to_string(++serial);
}

// Runs the event loop until `done` holds or a generous deadline passes.
template <typename Pred>
bool spinUntil(Pred done) {
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return done();
}

void drainEvents() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Leaves a socket file behind the way a program that crashed would: bound, then abandoned.
bool leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray p = QFile::encodeName(path);
    if (p.size() >= static_cast<qsizetype>(sizeof addr.sun_path)) return false;
    memcpy(addr.sun_path, p.constData(), p.size());
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok && QFileInfo::exists(path);
}

class LocalDesktopTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QTemporaryDir dir_;
};

TEST_F(LocalDesktopTest, CaptionIsHeldByOneProgramOnly) {
    LocalDesktop panel(dir_.path()), other(dir_.path());
    const std::string name = caption("hold");
    EXPECT_FALSE(other.exists(name));
    ASSERT_TRUE(panel.registerCaption(name, {}, {}));
    EXPECT_TRUE(panel.exists(name));
    EXPECT_TRUE(other.exists(name));
    EXPECT_FALSE(other.registerCaption(name, {}, {}));
    EXPECT_TRUE(QFileInfo(panel.socketPath(name)).permissions() & QFile::ReadOwner);
    EXPECT_FALSE(QFileInfo(panel.socketPath(name)).permissions() & (QFile::ReadOther | QFile::WriteOther));

    panel.unregisterCaption();
    EXPECT_FALSE(other.exists(name));
    EXPECT_TRUE(other.registerCaption(name, {}, {}));
}

TEST_F(LocalDesktopTest, CommandsKeysAndFocusReachTheHandlers) {
    LocalDesktop panel(dir_.path()), dialer(dir_.path());
    const std::string name = caption("send");
    std::vector<int> commands, keys;
    int focus = 0;
    ASSERT_TRUE(dialer.registerCaption(
        name, [&](int c) { commands.push_back(c); }, [&](int k) { keys.push_back(k); }));
    dialer.setFocusHandler([&] { ++focus; });

    EXPECT_TRUE(panel.sendCommand(name, 110));
    EXPECT_TRUE(panel.sendKey(name, 82));
    EXPECT_TRUE(panel.sendCommand(name, 130));
    EXPECT_TRUE(panel.giveFocus(name));
    EXPECT_TRUE(spinUntil([&] { return commands.size() == 2 && keys.size() == 1 && focus == 1; }));
    EXPECT_EQ(commands, (std::vector<int>{110, 130}));
    EXPECT_EQ(keys, std::vector<int>{82});

    EXPECT_FALSE(panel.sendCommand(caption("nobody"), 110));
    EXPECT_FALSE(panel.sendKey(caption("nobody"), 82));
    EXPECT_FALSE(panel.giveFocus(caption("nobody")));
}

TEST_F(LocalDesktopTest, HandlerMayUnregisterItsOwnCaption) {
    LocalDesktop panel(dir_.path()), other(dir_.path());
    const std::string name = caption("quit");
    int seen = 0;
    ASSERT_TRUE(panel.registerCaption(name,
                                      [&](int) {
                                          ++seen;
                                          panel.unregisterCaption();
                                      },
                                      {}));
    EXPECT_TRUE(other.sendCommand(name, 1000));
    EXPECT_TRUE(other.sendCommand(name, 1000));
    EXPECT_TRUE(spinUntil([&] { return seen >= 1 && !other.exists(name); }));
    drainEvents();  // the second command was queued already: it must not arrive
    EXPECT_EQ(seen, 1);
}

// A handler that opens a message box runs an event loop of its own; the sender has said its
// line and gone long before the operator closes the box.
TEST_F(LocalDesktopTest, SenderGoneWhileAHandlerWaitsInItsOwnLoop) {
    LocalDesktop panel(dir_.path()), other(dir_.path());
    const std::string name = caption("box");
    std::vector<int> seen;
    ASSERT_TRUE(panel.registerCaption(name,
                                      [&](int c) {
                                          seen.push_back(c);
                                          QEventLoop box;
                                          QTimer::singleShot(300, &box, &QEventLoop::quit);
                                          box.exec();
                                      },
                                      {}));
    EXPECT_TRUE(other.sendCommand(name, 351));
    EXPECT_TRUE(spinUntil([&] { return !seen.empty(); }));
    drainEvents();
    // The caption still answers, and the next sender is heard.
    EXPECT_TRUE(other.sendCommand(name, 430));
    EXPECT_TRUE(spinUntil([&] { return seen.size() == 2; }));
    EXPECT_EQ(seen, (std::vector<int>{351, 430}));
}

TEST_F(LocalDesktopTest, StaleSocketIsTakenOver) {
    LocalDesktop panel(dir_.path()), other(dir_.path());
    const std::string name = caption("stale");
    ASSERT_TRUE(leaveStaleSocket(panel.socketPath(name)));
    EXPECT_FALSE(other.exists(name));
    int seen = 0;
    ASSERT_TRUE(panel.registerCaption(name, [&](int c) { seen = c; }, {}));
    EXPECT_TRUE(other.sendCommand(name, 591));
    EXPECT_TRUE(spinUntil([&] { return seen == 591; }));
}

TEST_F(LocalDesktopTest, StartsOnlyExecutableFiles) {
    LocalDesktop desktop(dir_.path());
    const QString marker = dir_.filePath("started");
    const QString script = dir_.filePath("ztlog");
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("#!/bin/sh\n: > '" + marker + "'\n").toLocal8Bit());
    f.close();

    EXPECT_FALSE(desktop.startProgram(script.toStdString())) << "not executable yet";
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(desktop.startProgram(script.toStdString()));
    EXPECT_TRUE(spinUntil([&] { return QFileInfo::exists(marker); }));

    EXPECT_FALSE(desktop.startProgram(dir_.filePath("missing").toStdString()));
    EXPECT_FALSE(desktop.startProgram(dir_.path().toStdString()));
    EXPECT_FALSE(desktop.startProgram(""));
}

}  // namespace
