#include "functions/rit.h"

#include "core/dframe.h"
#include "functions/rules/rit_scale.h"
#include "functions/rules/setting_bars.h"
#include "functions/rules/setting_zero.h"
#include "functions/slide_bar_commands.h"

RitCommand ritCommand(int rit) {
    if (rit <= -800 || rit >= 800) return {'J', rit / 100};
    return {'j', rit / 10};
}

int DFrame::SendRIT(int rit_value) {
    const RitCommand c = ritCommand(rit_value);
    return Send_cmd(c.letter, c.value & 0xFF);
}

int DFrame::CalcRIT(int pos) {
    return calcRit(pos);
}

int DFrame::CalcRITPot() {
    return calcRitPot(rit);
}

void DFrame::CmRxRIT() {
    endFrequencyEntry(*this);
    if (!putOnBar(*this, 32, 'j')) return;
    DrawDispVal(32, 1);
    // The RIT belongs to the receive frequency: it takes the tuning focus.
    if (fClick == click::FreqB) {
        fClick = click::FreqA;
        SelectFreq();
        SetListen();
    }
}

int DFrame::ZeroParm(int id) {
    const int letter = ParmToCmd(id);
    const auto z = zeroSetting(id, noise_red);
    const int sent = !z ? 0 : z->rit ? SendRIT(z->sent) : Send_cmd(letter, z->sent);
    if (sent != 1) {
        Notify(letter);
        return 0;
    }
    this->*(z->member) = z->stored;
    if (z->rit) {
        DrawFreqA(0, 0);
        DrawDispVal(32, 0);
    }
    if (const int bar = barShowing(pot_0, pot_1, id)) DrawPot(bar, 0, 0, 0);
    return 1;
}
