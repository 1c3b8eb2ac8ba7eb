// The antenna impedance read-out: the radio's measurements fetched as one block, converted,
// sorted into the shared table and shown on the Smith chart; and the chart's display command.
#include "core/dframe.h"
#include "functions/rules/impedance_block.h"
#include "functions/slide_bar_commands.h"
#include "windows/owned_window.h"
#include "windows/smith_chart.h"

namespace {
// Polls of an idle line are nearly free here, so every so many of them waits for up to a
// millisecond: the poll limit then lasts about two seconds of silence, as on the radio's
// original host, and a block arriving at 9600 baud is not given up on.
constexpr int kPollsPerWait = 30;
}  // namespace

void DFrame::CmAntAIRet() {
    endFrequencyEntry(*this);
    if (!settingOpen(*this, 'b')) return;

    if (Send_cmd('V', 0) != 1) Notify('V');  // muted while the radio reads out; not fatal
    if (Send_cmd('b', 1) != 1) {
        Notify('b');
    } else {
        // Nothing else may read the line while the block comes in.
        KillTimer(timer_id::Telemetry);
        KillTimer(timer_id::Housekeeping);
        int idle = 0;
        const ImpedanceBlock block = receiveImpedanceBlock([this, &idle] {
            const int b = Get_tlm(0);
            if (b < 0 && ++idle % kPollsPerWait == 0) pf.radioPort().waitReadable(1);
            return b;
        });
        SetTimer(timer_id::Telemetry, 50);
        SetTimer(timer_id::Housekeeping, 1000);
        // An incomplete or damaged block changes nothing and says nothing.
        if (block.complete()) {
            g.ai_ant = antenna;
            convertImpedanceBlock(block, g.ant_imp);
            sortImpedances(g.ant_imp);
            CmAntAIDsp();
        }
    }
    if (vol_mute == 0) Send_cmd('V', volume);
}

void DFrame::CmAntAIDsp() {
    g.smith_chart_freq = freq_a;
    if (TSmithChart* chart = g.SmithChartPtr) {
        chart->setFocus();
        chart->activateWindow();
        chart->raise();
        chart->repaint();
        return;
    }
    g.SmithChartPtr = new TSmithChart(g, this);
    showOwnedBy(*g.SmithChartPtr, *this, g.smith_win_x, g.smith_win_y);
}
