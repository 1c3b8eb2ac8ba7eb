// The telemetry stream as the window sees it: the bytes arrive on the radio line and the
// telemetry and housekeeping timers consume them, drawing meters and going on and off line.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "core/dframe.h"
#include "fuzz_check.h"
#include "support/test_platform.h"

namespace {

struct World {
    World() {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        app = std::make_unique<QApplication>(argc, argv);
        QDir::setCurrent(dir.path());  // the panel's files land in a folder of its own
        frame = std::make_unique<DFrame>("Norwind ZT640R", pf, g);
        frame->com_port = 1;
        frame->Set_radio_com();
    }
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> app;
    QTemporaryDir dir;
    TestPlatform pf;
    AppGlobals g;
    std::unique_ptr<DFrame> frame;  // one window for the run: each input leaves it off line
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static World world;
    DFrame& d = *world.frame;
    FUZZ_CHECK(d.tlm_lock == 0);
    world.pf.radio.discard(true, true);
    world.pf.radio.clearRecord();
    world.pf.dlg.shown.clear();
    world.pf.snd.played.clear();
    world.pf.desk.commands.clear();
    for (std::size_t i = 0; i < size; ++i) world.pf.radio.queue(data[i]);
    // One tick per byte, the housekeeping tick every twentieth, then enough silence to fall off line.
    for (std::size_t t = 0; t < size + 45; ++t) {
        d.EvTimer(timer_id::Telemetry);
        if (t % 20 == 19) d.EvTimer(timer_id::Housekeeping);
        FUZZ_CHECK(d.tlm_lock >= 0 && d.tlm_lock <= 40);
        FUZZ_CHECK(std::isfinite(d.vswr));
    }
    FUZZ_CHECK(d.tlm_lock == 0);
    return 0;
}
