// The impedance read-out over a real pseudo-terminal, against the simulated radio paced at
// 9600 baud: the block takes about a quarter of a second to cross, a byte at a time.
#include <gtest/gtest.h>

#include "functions/rules/impedance_block.h"
#include "platform/clock_system.h"
#include "platform/serial_posix.h"
#include "sim/pty_host.h"
#include "support/panel_fixture.h"

namespace {
class ImpedanceOverALine : public PanelFixture {
protected:
    ~ImpedanceOverALine() override { exitPanel(); }  // the window goes before the line it talks on

    PtyHost host;
    PosixSerialDevice line;
    SystemClock clock;
};
}  // namespace

TEST_F(ImpedanceOverALine, TableArrivesWhole) {
    ASSERT_TRUE(host.start());
    pf.radioDevice = &line;
    pf.clockImpl = &clock;
    pf.devices[1] = host.devicePath();
    DFrame& d = connected();
    ASSERT_TRUE(line.isOpen());
    for (ANT_IMP& a : g.ant_imp) a = {1, 123, 0.75f, 0.5f};

    d.CmAntAIRet();

    // What the radio holds, converted and sorted here.
    ImpedanceBlock sent;
    const auto records = host.withSim([](RadioSim& sim) { return sim.impedances().records(); });
    for (int i = 0; i < kAntImpRecords; ++i)
        for (int k = 0; k < 4; ++k) sent.tdata[4 * i + k] = records[i][k];
    ANT_IMP expected[kAntImpRecords];
    convertImpedanceBlock(sent, expected);
    sortImpedances(expected);

    EXPECT_TRUE(pf.dlg.shown.empty());
    ASSERT_NE(g.SmithChartPtr, nullptr);
    for (int i = 0; i < kAntImpRecords; ++i) {
        EXPECT_EQ(g.ant_imp[i].port, expected[i].port) << i;
        EXPECT_EQ(g.ant_imp[i].freq, expected[i].freq) << i;
        EXPECT_EQ(g.ant_imp[i].rho, expected[i].rho) << i;
    }
    EXPECT_GT(g.ant_imp[kAntImpRecords - 1].freq, 0);
}
