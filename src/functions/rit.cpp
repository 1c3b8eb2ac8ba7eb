#include "functions/rit.h"

#include "core/dframe.h"

RitCommand ritCommand(int rit) {
    if (rit <= -800 || rit >= 800) return {'J', rit / 100};
    return {'j', rit / 10};
}

int DFrame::SendRIT(int rit_value) {
    const RitCommand c = ritCommand(rit_value);
    return Send_cmd(c.letter, c.value & 0xFF);
}

int DFrame::ZeroParm(int) { return 0; }
