// The telemetry tick and the once-a-second housekeeping go on under a message box that they
// opened themselves.
#include <QFile>
#include <QThread>
#include <QtEndian>

#include "desktop/desktop_fixture.h"

TEST_F(DesktopFixture, TheTickRunsOnUnderItsOwnMessageBox) {
    startDesktop();
    writeSettings();
    // The whole setting is refused at the first telemetry byte: the failure message opens
    // inside the tick.
    radio().withSim([](RadioSim& sim) { sim.setRefuse("G"); });
    ASSERT_TRUE(startPanel({}, false));
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 5000)) << "the failure message opens";

    // With the box open: the radio falls silent long enough to be seen off line, and comes back
    // in order; the tick re-initialises it.
    setRadioSilent(true);
    QThread::msleep(2500);
    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
    clearFrames();
    setRadioSilent(false);
    EXPECT_TRUE(waitUntil([this] { return !frames('R').empty(); }, 3000)) << "the whole setting sent again";
    EXPECT_FALSE(otherWindows().empty()) << "still under the box";
}

namespace {
// A partner program's side of the logbook interface file: the busy word, and a request of
// frequency A written in place.
class InterfaceFile {
public:
    explicit InterfaceFile(const QString& path) : file_(path) {}
    int busy() { return static_cast<int>(read(0, 2)); }
    qint64 requestA() { return read(12, 4); }
    bool requestA(qint32 hz) {
        if (!file_.open(QIODevice::ReadWrite)) return false;
        const qint32 le = qToLittleEndian(hz);
        const bool ok = file_.seek(12) && file_.write(reinterpret_cast<const char*>(&le), 4) == 4;
        file_.close();
        return ok;
    }

private:
    qint64 read(int offset, int size) {
        if (!file_.open(QIODevice::ReadOnly)) return -1;
        const QByteArray b = file_.seek(offset) ? file_.read(size) : QByteArray();
        file_.close();
        if (b.size() != size) return -1;
        return size == 2 ? qFromLittleEndian<qint16>(b.constData())
                         : qFromLittleEndian<qint32>(b.constData());
    }
    QFile file_;
};
}  // namespace

TEST_F(DesktopFixture, TheHousekeepingRunsOnUnderItsOwnMessageBox) {
    startDesktop();
    writeSettings([](RadioState& s, AppGlobals&) { s.logi = 1; });
    ASSERT_TRUE(startPanel());
    InterfaceFile file(dir() + "/ZT640_01.DAT");
    ASSERT_TRUE(waitUntil([&] { return file.busy() == 0; }, 3000)) << "the interface file opened";
    // The whole setting has the listening side, and the re-initialisation sends it again last.
    ASSERT_TRUE(waitUntil([this] { return frames('F').size() >= 2; }, 3000)) << "on line";

    // The radio refuses the listening side: a partner's request opens the failure message
    // inside the once-a-second exchange.
    radio().withSim([](RadioSim& sim) { sim.setRefuse("F"); });
    ASSERT_TRUE(file.requestA(7040000));
    ASSERT_TRUE(waitUntil([this] { return !otherWindows().empty(); }, 5000)) << "the failure message opens";
    EXPECT_EQ(file.busy(), 0) << "the partner is not locked out under the box";

    // Under the box, the next second takes the partner's next request.
    clearFrames();
    ASSERT_TRUE(file.requestA(14074000));
    EXPECT_TRUE(waitUntil([&] { return file.requestA() == 0; }, 3000)) << "the request taken under the box";
    EXPECT_FALSE(frames('R').empty()) << "and sent";
    EXPECT_FALSE(otherWindows().empty()) << "still under the box";
    radio().withSim([](RadioSim& sim) { sim.setRefuse(""); });
}
