#include "functions/rules/setting_bars.h"

int barShowing(int pot_0, int pot_1, int id) {
    if (pot_0 == id) return kUpperBar;
    if (pot_1 == id) return kLowerBar;
    return 0;
}

int chooseBar(int pot_0, int pot_1, int next_pot, std::initializer_list<int> ids) {
    for (const int id : ids)
        if (const int bar = barShowing(pot_0, pot_1, id)) return bar;
    return next_pot;
}

int otherBar(int next_pot) {
    return next_pot == kUpperBar ? kLowerBar : kUpperBar;
}

int squelchLevelReplacement(int otherBarId) {
    return otherBarId == 5 ? 4 : 5;
}
