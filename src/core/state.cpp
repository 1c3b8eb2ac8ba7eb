#include "core/state.h"

const SettingColumn kColumns[kSettingColumns] = {
    &RadioSetting::mode,          &RadioSetting::vfo,           &RadioSetting::ifshift,
    &RadioSetting::notch,         &RadioSetting::notch_width,   &RadioSetting::auto_notch,
    &RadioSetting::bpf,           &RadioSetting::agc,           &RadioSetting::att,
    &RadioSetting::pwr_out,       &RadioSetting::mic,           &RadioSetting::volume,
    &RadioSetting::vox,           &RadioSetting::antivox,       &RadioSetting::vox_dly,
    &RadioSetting::cw_key_qsk,    &RadioSetting::cw_key_spd,    &RadioSetting::cw_key_dyn,
    &RadioSetting::cw_key_wt,     &RadioSetting::cw_key_sdtn,   &RadioSetting::cw_key_mode,
    &RadioSetting::squelch,       &RadioSetting::amp,           &RadioSetting::spec_proc,
    &RadioSetting::ant_tun,       &RadioSetting::cw_off,        &RadioSetting::cw_fil,
    &RadioSetting::tx_eq,         &RadioSetting::pre_amp,       &RadioSetting::squelch_level,
    &RadioSetting::spec_mon,      &RadioSetting::noise_red,     &RadioSetting::nrl,
    &RadioSetting::spec_comp,     &RadioSetting::spec_mon_sdtn, &RadioSetting::vox_on_off,
    &RadioSetting::rit,           &RadioSetting::cw_gain,       &RadioSetting::agc_action,
    &RadioSetting::auto_notch_depth, &RadioSetting::ctcss_tone, &RadioSetting::tx_bw,
};
