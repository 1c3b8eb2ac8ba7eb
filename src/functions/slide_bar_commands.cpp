// The level-command procedure with its alternation between the two bars, and the choice
// procedure's gate and send.
#include "functions/slide_bar_commands.h"

#include "core/dframe.h"
#include "functions/rules/setting_bars.h"

void endFrequencyEntry(DFrame& d) {
    if (d.freq_type != 0) d.ClearFreqType();
}

bool settingOpen(DFrame& d, int letter) {
    return d.lockit != 1 && d.CommandInhibit(letter) == 0;
}

void showOnBar(DFrame& d, int bar, int id) {
    d.next_pot = bar;
    d.ClearSelect();
    d.RestoreDisp();
    if (bar == kUpperBar) {
        d.pot_0 = id;
        d.select = keyfocus::UpperBar;
    } else {
        d.pot_1 = id;
        d.select = keyfocus::LowerBar;
    }
    d.DrawPot(bar, 0, 0, 2);
    d.next_pot = otherBar(bar);
}

bool putOnBar(DFrame& d, int id, int letter) {
    if (!settingOpen(d, letter)) return false;
    showOnBar(d, chooseBar(d.pot_0, d.pot_1, d.next_pot, {id}), id);
    return true;
}

bool sendChoice(DFrame& d, int letter, int value) {
    if (!settingOpen(d, letter)) return false;
    d.RestoreDisp();
    if (d.Send_cmd(letter, value) != 1) {
        d.Notify(letter);
        return false;
    }
    return true;
}

void redrawBarShowing(DFrame& d, int id, int select) {
    if (const int bar = barShowing(d.pot_0, d.pot_1, id)) d.DrawPot(bar, 0, 0, select);
}
