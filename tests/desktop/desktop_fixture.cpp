#include "desktop/desktop_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <cstdlib>

#include "settings/rules/config_files.h"
#include "settings/rules/snapshots.h"
#include "sim/tuning_word.h"
#include "support/child_process.h"
#include "support/wait.h"

namespace {
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

int DesktopFixture::slow() {
    static const int factor = qEnvironmentVariableIsSet("ASAN_OPTIONS") ? 4 : 1;
    return factor;
}

bool DesktopFixture::waitUntil(const std::function<bool()>& done, int ms) {
    return waitFor(done, ms * slow(), 10);
}

DesktopFixture::DesktopFixture() {
    runtimeDir_ = work_.filePath(QStringLiteral("run"));
    QDir().mkpath(runtimeDir_);
    QFile::setPermissions(runtimeDir_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    radio_ = std::make_unique<PtyHost>();
    radio_->start();

    knobMaster_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (knobMaster_ >= 0 && ::grantpt(knobMaster_) == 0 && ::unlockpt(knobMaster_) == 0) {
        knobPath_ = ::ptsname(knobMaster_);
        // Held open so that the panel's own opens and closes never hang the line up.
        knobHold_ = ::open(knobPath_.c_str(), O_RDWR | O_NOCTTY);
        termios t{};
        if (::tcgetattr(knobMaster_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(knobMaster_, TCSANOW, &t);
        }
    }
}

DesktopFixture::~DesktopFixture() {
    killChild(panel_);
    killChild(wm_);
    killChild(xvfb_);
    if (radio_) radio_->stop();
    if (knobHold_ >= 0) ::close(knobHold_);
    if (knobMaster_ >= 0) ::close(knobMaster_);
}

void DesktopFixture::startChild(QProcess& p, const QString& program, const QStringList& args) {
    p.setChildProcessModifier(dieWithParent);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    p.waitForStarted(5000);
}

void DesktopFixture::killChild(std::unique_ptr<QProcess>& p) {
    if (!p) return;
    if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
    }
    p.reset();
}

void DesktopFixture::startDesktop(bool windowManager) {
    killChild(panel_);
    killChild(wm_);
    killChild(xvfb_);
    // Xvfb writes the display it took to the descriptor given with -displayfd.
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    startChild(*xvfb_, QStringLiteral("Xvfb"),
               {"-displayfd", QString::number(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                "-noreset"});
    ::close(fds[1]);
    QByteArray number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    ASSERT_FALSE(number.isEmpty()) << "Xvfb did not start: " << xvfb_->readAll().toStdString();
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
    // The key repeat the panel must cope with is the server's own.
    ASSERT_TRUE(x(QStringLiteral("xset"), {"q"}).contains(QStringLiteral("auto repeat:  on")));

    if (!windowManager) return;
    wm_ = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    wm_->setProcessEnvironment(env);
    startChild(*wm_, QStringLiteral("openbox"), {"--sm-disable"});
    ASSERT_TRUE(waitUntil(
        [this] {
            return x(QStringLiteral("xprop"), {"-root", "_NET_SUPPORTING_WM_CHECK"})
                .contains(QStringLiteral("window id"));
        },
        5000))
        << "openbox did not come up";
}

QString DesktopFixture::x(const QString& program, const QStringList& args, int ms) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    p.setProcessEnvironment(env);
    p.setChildProcessModifier(dieWithParent);
    p.start(program, args);
    if (!p.waitForFinished(ms * slow())) p.kill(), p.waitForFinished(1000);
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

std::vector<RadioSim::Frame> DesktopFixture::frames(char letter) {
    return radio_->withSim([letter](RadioSim& sim) {
        std::vector<RadioSim::Frame> out;
        for (const auto& f : sim.frames())
            if (f.letter == letter) out.push_back(f);
        return out;
    });
}

void DesktopFixture::startFocusedPanel() {
    startDesktop();
    writeSettings();
    ASSERT_TRUE(startPanel());
    focusPanel();
}

std::vector<long> DesktopFixture::tuned() {
    std::vector<long> out;
    for (const auto& f : frames('R'))
        out.push_back(zt640sim::frequencyOfWord(f.word & zt640sim::kWordFrequencyMask));
    return out;
}

void DesktopFixture::clearFrames() {
    radio_->withSim([](RadioSim& sim) { sim.clearFrames(); });
}

void DesktopFixture::setRadioSilent(bool silent) {
    radio_->withSim([silent](RadioSim& sim) { sim.setSilent(silent); });
}

void DesktopFixture::turnKnob(int motion, int byteGapMs) {
    const unsigned m = static_cast<unsigned>(motion) & 0xFF;
    const unsigned char report[3] = {static_cast<unsigned char>(0x40 | (m >> 6)),
                                     static_cast<unsigned char>(m & 0x3F), 0};
    for (std::size_t i = 0; i < sizeof report; ++i) {
        if (i > 0 && byteGapMs > 0) QThread::msleep(static_cast<unsigned long>(byteGapMs));
        [[maybe_unused]] const ssize_t n = ::write(knobMaster_, report + i, 1);
    }
}

void DesktopFixture::writeSettings(const std::function<void(RadioState&, AppGlobals&)>& edit) {
    auto s = std::make_unique<RadioState>();
    auto g = std::make_unique<AppGlobals>();
    resetData(*s, *g, kFactorySlot);
    mainConfigFactory(*s, *g);
    s->com_port = 1;
    s->com_port_type = 1;
    s->knob_port = 2;
    s->knob_port_type = 1;
    if (edit) edit(*s, *g);
    const std::vector<std::uint8_t> bytes = encodeMainConfig(*s, *g);
    QFile cfg(work_.filePath(QStringLiteral("ZT640.CFG")));
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cfg.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    QFile ports(work_.filePath(QStringLiteral("ZT640.PORTS")));
    ASSERT_TRUE(ports.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ports.write(QByteArray("1 ") + radio_->devicePath().c_str() + "\n2 " + knobPath_.c_str() + "\n");
}

bool DesktopFixture::readSettings(RadioState& s, AppGlobals& g) const {
    const QByteArray bytes = readAll(work_.filePath(QStringLiteral("ZT640.CFG")));
    if (bytes.size() != static_cast<int>(kMainConfigSize)) return false;
    decodeMainConfig({reinterpret_cast<const std::uint8_t*>(bytes.constData()), kMainConfigSize}, s, g);
    return true;
}

bool DesktopFixture::startPanel(const QStringList& env, bool online) {
    killChild(panel_);
    window_ = 0;
    menuHeight_ = -1;
    clearFrames();
    panel_ = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert("DISPLAY", display_);
    e.insert("QT_QPA_PLATFORM", "xcb");
    e.insert("XDG_RUNTIME_DIR", runtimeDir_);
    e.remove("QT_SCALE_FACTOR");
    // Under the sanitizers: the X keyboard library reads its keymap names with strndup past
    // their end (they are not terminated), which is not the program's fault.
    if (e.contains("ASAN_OPTIONS"))
        e.insert("ASAN_OPTIONS",
                 e.value("ASAN_OPTIONS").replace("strict_string_checks=1", "strict_string_checks=0"));
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    panel_->setProcessEnvironment(e);
    panel_->setWorkingDirectory(work_.path());
    startChild(*panel_, QString::fromLocal8Bit(qgetenv("ZT640_BIN")), {});
    // On line: the re-initialisation sends the whole setting, which ends with the frequency.
    const bool up =
        waitUntil([this, online] { return panelWindow() != 0 && (!online || !frames('R').empty()); }, 10000);
    if (!up)
        ADD_FAILURE() << "the panel did not come up ("
                      << (panel_->state() == QProcess::NotRunning ? "ended, status " : "running, ")
                      << panel_->exitCode() << "): " << panel_->readAll().toStdString();
    return up;
}

bool DesktopFixture::stopPanel() {
    if (!panel_ || panel_->state() == QProcess::NotRunning) return false;
    ::kill(static_cast<pid_t>(panel_->processId()), SIGTERM);
    const bool ended = panel_->waitForFinished(10000 * slow());
    window_ = 0;
    return ended && panel_->exitStatus() == QProcess::NormalExit;
}

qint64 DesktopFixture::panelPid() const {
    return panel_ ? panel_->processId() : 0;
}

unsigned long DesktopFixture::panelWindow() {
    if (window_ != 0) return window_;
    if (!panel_) return 0;
    // The main window has the panel's caption and, unlike its dialogs and message boxes (which
    // carry the caption too), no owner.
    const QStringList ids = xdotool({"search", "--onlyvisible", "--pid", QString::number(panelPid()),
                                     "--name", "^Norwind ZT640R"})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids)
        if (!x(QStringLiteral("xprop"), {"-id", id, "WM_TRANSIENT_FOR"})
                 .contains(QStringLiteral("window id")))
            return window_ = id.toULong();
    return 0;
}

std::vector<unsigned long> DesktopFixture::otherWindows() {
    std::vector<unsigned long> out;
    const QStringList ids =
        xdotool({"search", "--onlyvisible", "--pid", QString::number(panelPid()), "--name", "."})
            .split('\n', Qt::SkipEmptyParts);
    // Under a manager only the windows it manages count: Qt keeps helper windows of its own.
    QStringList managed;
    if (wm_)
        for (const QString& w :
             x(QStringLiteral("xprop"), {"-root", "_NET_CLIENT_LIST"}).section('#', 1).split(','))
            managed << QString::number(w.trimmed().toULong(nullptr, 16));
    for (const QString& id : ids)
        if (id.toULong() != panelWindow() && (!wm_ || managed.contains(id))) out.push_back(id.toULong());
    return out;
}

QRect DesktopFixture::windowRect(unsigned long window, bool frame) {
    const QString info = x(QStringLiteral("xwininfo"), {"-id", QString::number(window)});
    auto field = [&info](const QString& name) {
        const int at = info.indexOf(name);
        return at < 0 ? 0 : info.mid(at + name.size()).section('\n', 0, 0).trimmed().toInt();
    };
    const QRect client(field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                       field("Height:"));
    if (!frame) return client;
    // The manager tells its frame: "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom".
    const QStringList e = x(QStringLiteral("xprop"), {"-id", QString::number(window), "_NET_FRAME_EXTENTS"})
                              .section('=', 1)
                              .split(',', Qt::SkipEmptyParts);
    if (e.size() != 4) return client;
    return client.marginsAdded(QMargins(e[0].toInt(), e[2].toInt(), e[1].toInt(), e[3].toInt()));
}

void DesktopFixture::focusPanel() {
    const QString w = QString::number(panelWindow());
    if (wm_)
        xdotool({"windowactivate", "--sync", w});
    else
        xdotool({"windowfocus", "--sync", w});
    waitUntil([this] { return xdotool({"getwindowfocus"}).trimmed().toULong() == panelWindow(); }, 2000);
}

long DesktopFixture::panelCpuMs() const {
    const QList<QByteArray> f =
        readAll(QStringLiteral("/proc/%1/stat").arg(panelPid())).split(')').value(1).split(' ');
    // After the command: state is field 1, utime 12 and stime 13 (fields 14 and 15 of stat).
    if (f.size() < 15) return -1;
    return (f[12].toLong() + f[13].toLong()) * 1000 / ::sysconf(_SC_CLK_TCK);
}

long DesktopFixture::panelWakeups() const {
    long n = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(panelPid());
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QByteArray& line : readAll(tasks + "/" + task + "/status").split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
                n += line.split(':').value(1).trimmed().toLong();
    return n;
}

void DesktopFixture::holdKey(const QString& k, int ms) {
    keyDown(k);
    QThread::msleep(static_cast<unsigned long>(ms));
    keyUp(k);
}

int DesktopFixture::menuHeight() {
    if (menuHeight_ < 0) {
        // The menu bar is drawn in the style's light grey, the panel in its own darker one.
        const QImage shot = screenshot(panelWindow());
        menuHeight_ = 0;
        while (menuHeight_ < shot.height() && shot.pixel(1, menuHeight_) != qRgb(192, 192, 192))
            ++menuHeight_;
    }
    return menuHeight_;
}

void DesktopFixture::pointerTo(int px, int py, double scale) {
    xdotool({"mousemove", "--sync", "--window", QString::number(panelWindow()),
             QString::number(qRound(px * scale)), QString::number(menuHeight() + qRound(py * scale))});
}

QImage DesktopFixture::panelShot() {
    const int top = menuHeight();
    const QImage shot = screenshot(panelWindow());
    return shot.copy(0, top, shot.width(), shot.height() - top);
}

void DesktopFixture::click(int px, int py, double scale) {
    pointerTo(px, py, scale);
    xdotool({"click", "1"});
}

QImage DesktopFixture::screenshot(unsigned long window) {
    // Read straight from the server: the window's pixels as the screen shows them.
    Display* dpy = XOpenDisplay(display_.toLatin1().constData());
    if (!dpy) return {};
    QImage shot;
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, window, &a) && a.map_state == IsViewable) {
        XImage* xi = XGetImage(dpy, window, 0, 0, static_cast<unsigned>(a.width),
                               static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        if (xi) {
            shot = QImage(a.width, a.height, QImage::Format_RGB32);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const unsigned long p = XGetPixel(xi, x, y);
                    shot.setPixel(x, y,
                                  qRgb(static_cast<int>((p & xi->red_mask) >> 16),
                                       static_cast<int>((p & xi->green_mask) >> 8),
                                       static_cast<int>(p & xi->blue_mask)));
                }
            XDestroyImage(xi);
        }
    }
    XCloseDisplay(dpy);
    return shot;
}

bool DesktopFixture::pointerGrabbed() {
    Display* dpy = XOpenDisplay(display_.toLatin1().constData());
    if (!dpy) return false;
    const int r = XGrabPointer(dpy, DefaultRootWindow(dpy), False, ButtonPressMask, GrabModeAsync,
                               GrabModeAsync, None, None, CurrentTime);
    if (r == GrabSuccess) XUngrabPointer(dpy, CurrentTime);
    XCloseDisplay(dpy);
    return r == AlreadyGrabbed;
}
