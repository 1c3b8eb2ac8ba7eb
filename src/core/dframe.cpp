#include "core/dframe.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cstring>

#include "core/panel_view.h"
#include "core/rules/tables.h"
#include "core/window_rect.h"
#include "logbook/logger_feed.h"
#include "panel/fonts.h"
#include "panel/indicator_text.h"
#include "remote/panel_remote.h"
#include "remote/remote_server.h"

DFrame::DFrame(const char* title, Platform& platform, AppGlobals& globals)
    : pf(platform), g(globals), caption(title) {
    // 1. The fixed tables.
    std::copy(std::begin(kBpfFilters), std::end(kBpfFilters), bpf_fil);
    std::copy(std::begin(kCwOffsets), std::end(kCwOffsets), cw_off_freq);
    std::copy(std::begin(kCommands), std::end(kCommands), commands);

    // 2. Fonts, brushes and pens.
    const int heights[6][2] = {{32, 11}, {24, 8}, {21, 7}, {18, 6}, {16, 5}, {8, 3}};
    for (int i = 0; i < 6; ++i) tfont[i] = panelFont(heights[i][0], heights[i][1]);
    tfont[2] = dateTimeFont(tfont[2]);  // the date and time field is its only text
    tbr[brush::LtGray] = QBrush(QColor(192, 192, 192));
    tbr[brush::LtRed] = QBrush(QColor(255, 0, 0));
    tbr[brush::LtBlue] = QBrush(QColor(0, 0, 255));
    tbr[brush::LtMagenta] = QBrush(QColor(255, 0, 255));
    tbr[brush::Moving] = QBrush(QColor(0, 0, 255));
    tbr[brush::Black] = QBrush(QColor(0, 0, 0));
    tbr[brush::LtGreen] = QBrush(QColor(0, 255, 0));
    tpnLight = QPen(QColor(255, 255, 255), 1);
    tpnShade = QPen(QColor(128, 128, 128), 1);
    tpnDark = QPen(QColor(0, 0, 0), 1);
    tpnArrow = QPen(QColor(255, 255, 0), 1);

    // 3. Start-up values of the shared variables and of the working state.
    blink = 0;
    blink_select = 0;
    snd_reconnect = 1;
    fDrag = drag::None;
    spacebar = 0;
    up_dn = 0;
    freq_rate = 250;
    init_radio = 0;
    offline_cnt = 0;
    g.cmd_cnt = 0;
    arrowkey = 0;
    arrowpos = 0;
    g.band_sweep = sweep::Idle;
    g.bs_data_cnt = 0;
    g.bs_data_steps = 0;
    g.pending_freq = 0;
    g.grid_horz = 1;
    detail_ug = 0;
    std::fill(std::begin(heat_sink_buf), std::end(heat_sink_buf), 17);
    heat_sink_idx = 0;

    // 4. Start-up values of the members.
    lockit = 0;
    fClick = click::FreqA;
    last_ssb_bpf = 3;
    pre_ct_bpf = 3;
    vol_mute = 0;
    pot_0 = 4;
    pot_1 = 5;
    next_pot = 6;
    digit = 4;
    select = keyfocus::None;
    refresh = 0;
    cal = 0;
    logi_fd = 0;
    logi_update = 0;
    tuning_step = 0;
    tuning_max = 0;
    const_tune = 0;
    freq_type = 0;
    freq_type_dec = 0;
    freq_type_buf[0] = '\0';
    forever = 0;
    fault = 0;
    squelch_busy = 0;
    scroll_pos = 0;
    channel = 100;
    scan = 0;
    hold_scan = 0;
    pause_scan = 0;
    ant_override = 4;
    Rx_Tx = 0;
    tlm_lock = 0;
    retry = 0;
    hist_cur = hist_new = hist_old = -1;
    Fkey = 0;
    heat_sink = 17.5f;
    dbm = -128;
    alc = 0;
    fwd_pwr = 0;
    ref_pwr = 0;
    vswr = 1.0f;

    // 5. Everything stored, and the first undo entry.
    Defaults('r');

    // 6.-8.
    listen = 2;
    FindAntPort(freq_a, vfo == vfo::Simplex ? 0 : freq_b);
    last_squelch = squelch;
    wwv_toggle = 0;
    pre_wwv_mode = mode;
    pre_wwv_freq = freq_a;
    g.bs_center_freq = freq_a;
    g.cur_mode = mode;
    g.morse_char = 0;

    // 9. The band bar's range: the band of frequency A, or 12000 to 14999 kHz outside every band.
    bp_band = FindBand(freq_a);
    if (bp_band >= 9) {
        bp_lower = 12000;
        bp_upper = 14999;
    } else {
        SetBandPotRange();
    }

    // 10. The window where the operator left it; the panel is drawn on its client view. A
    // damaged rectangle (too small to use, or on no screen) gives way to the factory one.
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens()) screens << screen->geometry();
    const QRect stored = usableWindowRect(QRect(attr_x, attr_y, attr_w, attr_h), screens);
    attr_x = stored.x();
    attr_y = stored.y();
    attr_w = stored.width();
    attr_h = stored.height();
    setCaption(title);
    setCentralWidget(new PanelView(*this));
    resizeSurface(QSize(attr_w, attr_h), devicePixelRatioF());
    setGeometry(attr_x, attr_y, attr_w, attr_h);

    // 11. The ports.
    if (com_port > 0) Set_radio_com();
    if (knob_port > 0) Set_knob_com();

    // The 5x mark follows Caps Lock whenever it changes: under XKB the lock comes off on the
    // second press's key-up, which runs no key-down handler. Only the mark: a lock switched in
    // another program's window does not touch the radio.
    pf.keyboard().onCapsLockChange([this] { draw5xMark(0); });
}

DFrame::~DFrame() {
    pf.keyboard().onCapsLockChange({});
    stopRemoteServers();
    if (save_at_exit) {
        SaveBand();
        Defaults('w');
    }
    if (logi == 1) LogiClose();
    closeApiPorts();
    for (int id : {timer_id::AutoRepeat, timer_id::Telemetry, timer_id::Blink, timer_id::Housekeeping,
                   timer_id::Reconnect, timer_id::Scan})
        KillTimer(id);
    // The view calls back into the frame on focus changes: it goes while the frame is still whole,
    // not from the window's base destructor.
    delete takeCentralWidget();
}
