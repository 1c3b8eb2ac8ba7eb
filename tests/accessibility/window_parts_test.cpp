// The auxiliary windows' parts as a screen reader reads them.
#include "accessibility/window_parts.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <cstring>

#include "accessibility/panel_accessible.h"
#include "support/panel_fixture.h"
#include "windows/cw_windows.h"
#include "windows/smith_chart.h"

namespace {
ANT_IMP record(int port, i32 freq, float rho) {
    return {port, freq, rho, 0.0f};
}

TEST(WindowParts, SmithSummaryOfOnePortInOneBand) {
    ANT_IMP table[kAntImpRecords]{};
    EXPECT_EQ(smithSummary(table, 1, 12000000, 14999999).toStdString(), "no data");
    table[0] = record(1, 7000000, 0.0f);    // another band
    table[1] = record(2, 14100000, 0.0f);   // the other port
    table[2] = record(1, 14000000, 0.5f);   // SWR 3.0
    table[3] = record(1, 14150000, 0.2f);   // SWR 1.5, the lowest
    table[4] = record(1, 14300000, -0.6f);  // SWR 4.0
    table[5] = record(1, 21000000, 0.0f);   // past the band: the run has ended
    EXPECT_EQ(smithSummary(table, 1, 12000000, 14999999).toStdString(),
              "3 measurements, lowest SWR 1.5 at 14150.0 kHz");
    EXPECT_EQ(smithSummary(table, 2, 12000000, 14999999).toStdString(),
              "1 measurement, lowest SWR 1.0 at 14100.0 kHz");
    ANT_IMP shorted[kAntImpRecords]{};
    shorted[0] = record(1, 14200000, 1.0f);  // a short: a large SWR, not a division by zero
    EXPECT_EQ(smithSummary(shorted, 1, 12000000, 14999999).toStdString(),
              "1 measurement, lowest SWR 199.0 at 14200.0 kHz");
}

class Windows : public PanelFixture {};

TEST_F(Windows, EachWindowNamesItsDrawnParts) {
    DFrame& d = connected();
    installPanelAccessibility(d);
    std::strcpy(g.tbuf[0], "1. CQ CQ DE CALLSIGN   ");
    TCWBuf buffers(d, g);
    const std::vector<WindowPart> lines = windowParts(buffers);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].name.toStdString(), "CW buffer 1");
    EXPECT_EQ(lines[0].value.toStdString(), "1. CQ CQ DE CALLSIGN");
    EXPECT_EQ(lines[8].value.toStdString(), "");

    g.ai_ant = 2;
    g.ant_imp[0] = record(2, 14150000, 0.2f);
    g.smith_chart_freq = 14200000;
    TSmithChart chart(g);
    const std::vector<WindowPart> smith = windowParts(chart);
    ASSERT_EQ(smith.size(), 3u);
    EXPECT_EQ(smith[0].value.toStdString(), "B");
    EXPECT_EQ(smith[1].value.toStdString(), std::string(chart.band_str[chart.band_idx]));
    EXPECT_EQ(smith[2].value.toStdString(), "1 measurement, lowest SWR 1.5 at 14150.0 kHz");

    // The factory gives these windows their parts as children; any other widget keeps Qt's own.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&chart);
    ASSERT_NE(iface, nullptr);
    ASSERT_EQ(iface->childCount(), 3);
    EXPECT_EQ(iface->child(2)->text(QAccessible::Name).toStdString(), "Impedance");
    EXPECT_EQ(iface->child(2)->role(), QAccessible::StaticText);
    EXPECT_TRUE(windowParts(*d.centralWidget()).empty());
}
}  // namespace
