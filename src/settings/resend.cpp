// Pushing the whole setting to the radio, and undo/redo sending only what changed.
#include <initializer_list>
#include <utility>

#include "core/dframe.h"
#include "radio/radio_description.h"
#include "radio/rules/setting_values.h"

namespace {
int columnOf(SettingColumn m) {
    for (int c = 0; c < kSettingColumns; ++c)
        if (kColumns[c] == m) return c;
    return -1;
}
}  // namespace

int DFrame::Defaults(char c) {
    switch (c) {
        case 'r':
            return DefaultsRead();
        case 'w':
            return DefaultsWrite();
        case 's':
            return DefaultsSend();
        default:
            return 0;
    }
}

int DFrame::DefaultsSend() {
    // Stops at the first command that fails; the leading 'M' 4 only prepares the radio.
    auto all = [this](std::initializer_list<std::pair<int, int>> cmds) {
        for (const auto& [letter, value] : cmds)
            if (Send_cmd(letter, value) != 1) return false;
        return true;
    };
    Send_cmd('M', 4);
    if (Send_frq('R', freq_a) != 1 || Send_frq('t', freq_b) != 1) return 0;
    if (!all({{'F', vfo}, {'n', notch}, {'N', notch_width}})) return 0;
    if (auto_notch == 1 && !all({{'N', 3}})) return 0;
    if (!all({{'G', att},
              {'W', pwr_out},
              {'m', micSent(*this)},
              {'s', sidetoneSent(*this)},
              {'V', volume},
              {'Y', antivox},
              {'y', vox_dly},
              {'q', cw_key_qsk},
              {'S', cw_key_spd},
              {'D', cw_key_dyn},
              {'w', cw_key_wt},
              {'K', cw_key_mode},
              {'Q', squelch},
              {'a', amp},
              {'P', spec_proc},
              {'H', spec_comp},
              {'U', ant_tun},
              {'C', cw_off / 100},
              {'c', cw_fil},
              {'E', offset128(tx_eq)},
              {'p', pre_amp},
              {'L', squelch_level},
              {'e', spec_mon},
              {'O', noise_red},
              {'o', nrlSent(*this)},
              {'A', agcSent(agc, noise_red)},
              {'g', agc_action}}))
        return 0;
    if (SendRIT(rit) != 1) return 0;
    if (!all({{'f', ctcss_tone}, {'l', tx_bw}, {'h', g.trans_on_off}, {'M', mode}})) return 0;
    g.cur_mode = mode;
    if (mode == AM) {
        // The radio's own AM filter, with no 'B': the field shows it from now on.
        const bool shown = bpf == kAmFilter;
        bpf = kAmFilter;
        if (!shown && !click::tableShown(fClick)) DrawDispVal(1, 0);
    } else if (Send_cmd('B', bpf) != 1) {
        return 0;
    }
    if (Send_cmd('I', offset128(ifshift)) != 1) return 0;
    return Send_cmd('X', voxSent(*this));
}

int DFrame::ResetHistory() {
    if (hist_cur < 0 || hist_cur >= kHistEntries) return 0;
    const int* h = hist[hist_cur];
    // Takes a column of the entry into its member; true when it changed.
    auto take = [this, h](SettingColumn m) {
        const int col = columnOf(m);
        if (this->*m == h[col]) return false;
        this->*m = h[col];
        return true;
    };
    int r = Send_cmd('M', 4);
    auto send = [&r, this](int letter, int value) { r &= Send_cmd(letter, value); };

    if (vfo != h[1]) {
        vfo = (vfo == vfo::Simplex && h[1] == vfo::Split) ? vfo::ToSplit : h[1];
        send('F', vfo);
    }
    freq_a = fhist[hist_cur][0];
    r &= Send_frq('R', freq_a);
    g.bs_center_freq = freq_a;
    if (fClick != h[kSettingColumns]) fClick = h[kSettingColumns];
    freq_b = fhist[hist_cur][1];
    r &= Send_frq(fClick == click::FreqB ? 'T' : 't', freq_b);

    if (take(&RadioSetting::notch)) send('n', notch);
    if (take(&RadioSetting::notch_width)) send('N', notch_width);
    if (take(&RadioSetting::auto_notch) && auto_notch == 1) {
        send('N', 3);
        clearSlideBarSelection();
    }
    if (take(&RadioSetting::auto_notch_depth) && noise_red == 0 && auto_notch == 1) {
        send('o', auto_notch_depth);
        clearSlideBarSelection();
    }
    if (take(&RadioSetting::att)) send('G', att);
    if (take(&RadioSetting::pwr_out)) send('W', pwr_out);
    if (mode == CW) {
        if (take(&RadioSetting::cw_gain)) send('m', cw_gain);
        if (take(&RadioSetting::cw_key_sdtn)) send('s', cw_key_sdtn);
    } else {
        if (take(&RadioSetting::mic)) send('m', mic);
        if (take(&RadioSetting::spec_mon_sdtn)) send('s', spec_mon_sdtn);
    }
    const std::pair<SettingColumn, int> plain[] = {
        {&RadioSetting::volume, 'V'},     {&RadioSetting::antivox, 'Y'},     {&RadioSetting::vox_dly, 'y'},
        {&RadioSetting::cw_key_qsk, 'q'}, {&RadioSetting::cw_key_spd, 'S'},  {&RadioSetting::cw_key_dyn, 'D'},
        {&RadioSetting::cw_key_wt, 'w'},  {&RadioSetting::cw_key_mode, 'K'}, {&RadioSetting::squelch, 'Q'},
        {&RadioSetting::amp, 'a'},        {&RadioSetting::spec_proc, 'P'},   {&RadioSetting::ant_tun, 'U'},
    };
    for (const auto& [member, letter] : plain)
        if (take(member)) send(letter, this->*member);
    if (take(&RadioSetting::cw_off)) send('C', cw_off / 100);
    if (take(&RadioSetting::cw_fil)) send('c', cw_fil);
    if (take(&RadioSetting::tx_eq)) send('E', offset128(tx_eq));
    const std::pair<SettingColumn, int> plain2[] = {
        {&RadioSetting::pre_amp, 'p'},   {&RadioSetting::squelch_level, 'L'}, {&RadioSetting::spec_mon, 'e'},
        {&RadioSetting::noise_red, 'O'}, {&RadioSetting::nrl, 'o'},
    };
    for (const auto& [member, letter] : plain2)
        if (take(member)) send(letter, this->*member);
    if (take(&RadioSetting::agc)) send('A', agcSent(agc, noise_red));
    if (take(&RadioSetting::agc_action)) send('g', agc_action);
    if (take(&RadioSetting::spec_comp)) send('H', spec_comp);
    if (take(&RadioSetting::rit)) r &= SendRIT(rit);
    if (take(&RadioSetting::ctcss_tone)) send('f', ctcss_tone);
    if (take(&RadioSetting::tx_bw)) send('l', tx_bw);

    mode = h[0];
    send('M', mode);
    if (mode == AM) {
        bpf = kAmFilter;
    } else {
        bpf = h[6];
        send('B', bpf);
    }
    ifshift = h[2];
    send('I', offset128(ifshift));
    if (take(&RadioSetting::vox_on_off)) send('X', voxSent(*this));
    if (take(&RadioSetting::vox) && vox_on_off == 1) send('X', vox);

    if (r == 0) Notify('Z');
    g.cur_mode = mode;
    return r;
}
