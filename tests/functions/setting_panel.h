#pragma once
// A panel on line with a scripted radio, for the setting commands' tests: the letters sent,
// their signed values, the messages shown and the undo entries made.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/panel_fixture.h"

inline std::string failure(const std::string& name) {
    return "Unable to command " + name + ".\nPlease check radio.";
}
inline const std::string kInactiveInAmFm = "This parameter is inactive in AM/FM mode.";
inline const std::string kTransmitting = "Unable to change this parameter\nwhile the radio is transmitting.";

class SettingPanel : public PanelFixture {
protected:
    void SetUp() override {
        d = &connected();
        pf.dlg.shown.clear();
        hist0 = d->hist_cur;
    }
    std::string letters() const { return pf.radio.letters(); }
    // The value byte of the n-th frame carrying `letter`, as the signed byte it stands for.
    int value(char letter, int nth = 0) const {
        for (const auto& f : pf.radio.frames)
            if (f[1] == static_cast<std::uint8_t>(letter) && nth-- == 0)
                return static_cast<std::int8_t>(f[2]);
        ADD_FAILURE() << "no frame '" << letter << "'";
        return -999;
    }
    std::vector<std::string> texts() const { return pf.dlg.texts(); }
    int undoEntries() const { return (d->hist_cur - hist0 + kHistEntries) % kHistEntries; }
    // The parameter on the bar that has the keyboard, 0 when none has it.
    int selectedId() const { return d->select == 3 ? d->pot_0 : d->select == 4 ? d->pot_1 : 0; }

    DFrame* d = nullptr;
    int hist0 = 0;
};
