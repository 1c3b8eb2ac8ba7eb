// The frequency-reference calibration: the receiver's preparation, the signal check after a
// second, the radio's verdict or the time-out, and the parked setting coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "functions/rules/calibration_rules.h"
#include "radio/rules/frames.h"
#include "support/panel_fixture.h"

TEST(CalibrationRules, OnlyWhatTheSettingNeedsInAFixedOrder) {
    RadioState plain;  // the start-up setting: USB, 2.4 kHz filter, slow AGC, volume 128
    EXPECT_EQ(calibrationSteps(plain),
              (std::vector<CalStep>{CalStep::ModeCw, CalStep::ZeroNotch, CalStep::SquelchLevel,
                                    CalStep::AgcZero, CalStep::Filter1k, CalStep::VolumeCap}));

    RadioState ready;
    ready.mode = CW;
    ready.agc = 0;
    ready.bpf = kCalFilter;
    ready.volume = kCalVolumeLimit;
    EXPECT_EQ(calibrationSteps(ready), (std::vector<CalStep>{CalStep::ZeroNotch, CalStep::SquelchLevel}));

    RadioState busy = ready;
    busy.ifshift = 140;
    busy.squelch = 1;
    busy.noise_red = 1;
    busy.att = 1;
    busy.vol_mute = 1;
    busy.volume = 111;
    EXPECT_EQ(calibrationSteps(busy),
              (std::vector<CalStep>{CalStep::ZeroIfShift, CalStep::ZeroNotch, CalStep::LevelSquelch,
                                    CalStep::SquelchLevel, CalStep::NoiseRedOff, CalStep::AttOff,
                                    CalStep::Unmute, CalStep::VolumeCap}));

    for (CalStep s : {CalStep::ModeCw, CalStep::AgcZero, CalStep::Filter1k, CalStep::VolumeCap})
        EXPECT_TRUE(stepStopsOnFailure(s));
    for (CalStep s : {CalStep::ZeroIfShift, CalStep::ZeroNotch, CalStep::Unmute, CalStep::NoiseRedOff})
        EXPECT_FALSE(stepStopsOnFailure(s));
}

TEST(CalibrationRules, SignalThresholds) {
    const struct {
        int dbm;
        SignalVerdict verdict;
    } cases[] = {{0, SignalVerdict::Proceed},     {-95, SignalVerdict::Proceed},
                 {-96, SignalVerdict::Marginal},  {-100, SignalVerdict::Marginal},
                 {-110, SignalVerdict::Marginal}, {-111, SignalVerdict::TooLow},
                 {-128, SignalVerdict::TooLow}};
    for (const auto& c : cases) EXPECT_EQ(judgeCalibrationSignal(c.dbm), c.verdict) << c.dbm;
}

namespace {
const std::string kMarginal = "The Rx signal is marginal, do you\nwant to proceed with the calibration?";
const std::string kTooLow = "The Rx signal is too low to proceed with the calibration.";

class Calibration : public PanelFixture {
protected:
    void SetUp() override {
        d = &connected();
        d->tlm_lock = 40;  // on line: the verdict byte reaches the calibration
        d->ref_cal_freq = 10000000;
    }
    // The value byte of the last frame carrying `letter`; -1 when none did.
    int last(char letter) const {
        for (auto it = pf.radio.frames.rbegin(); it != pf.radio.frames.rend(); ++it)
            if ((*it)[1] == static_cast<std::uint8_t>(letter)) return (*it)[2];
        return -1;
    }
    bool sent(char letter) const { return pf.radio.letters().find(letter) != std::string::npos; }
    // Started and past the settling second with the carrier at `dbm`.
    void settleAt(int dbm) {
        d->CmSpBITEFRCal();
        ASSERT_TRUE(d->timerRunning(timer_id::Calibration));
        d->dbm = dbm;
        d->EvTimer(timer_id::Calibration);
    }
    void expectRestored() {
        EXPECT_EQ(d->cal, 0);
        EXPECT_EQ(d->lockit, 0);
        EXPECT_FALSE(d->timerRunning(timer_id::Calibration));
        EXPECT_EQ(d->freq_a, 14200000);
        EXPECT_EQ(d->mode, USB);
        EXPECT_EQ(d->bpf, 3);
        EXPECT_EQ(d->volume, 128);
        EXPECT_EQ(d->fClick, 3);
    }
    DFrame* d = nullptr;
};
}  // namespace

TEST_F(Calibration, PreparesTheReceiverOnTheReferenceFrequency) {
    d->rit = 30;
    d->CmSpBITEFRCal();
    const std::string letters = pf.radio.letters();
    EXPECT_EQ(letters.substr(0, 4), "jrRM") << letters << ": the RIT cleared, then the reference frequency";
    EXPECT_EQ(d->rit, 0);
    EXPECT_EQ(d->freq_a, 10000000);
    EXPECT_EQ(d->freq_b, 10000000) << "simplex";
    EXPECT_EQ(d->mode, CW);
    EXPECT_EQ(last('M'), CW);
    EXPECT_EQ(last('A'), 0);
    EXPECT_EQ(last('B'), kCalFilter);
    EXPECT_EQ(last('V'), convertValue('V', kCalVolumeLimit)) << "the volume's power law on the wire";
    EXPECT_EQ(d->volume, kCalVolumeLimit);
    EXPECT_FALSE(sent('b')) << "the radio is told to calibrate only after the signal check";
    EXPECT_EQ(d->cal, 0);
    EXPECT_EQ(d->StationTables::data[kScratchSlot][0], USB) << "the setting is parked";
    EXPECT_EQ(d->fdata[kScratchSlot][0], 14200000);
}

TEST_F(Calibration, MarginalSignalAsksAndTheVerdictRestoresTheSetting) {
    const struct {
        int verdict;
        const char* text;
    } cases[] = {{255, "Calibration successful."}, {254, "Cal failed. Try another frequency."}};
    for (const auto& c : cases) {
        pf.dlg.shown.clear();
        pf.dlg.answers.push_back(Answer::Ok);
        settleAt(-100);
        EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{kMarginal});
        EXPECT_EQ(last('b'), 8);
        EXPECT_EQ(d->cal, 1);
        EXPECT_EQ(d->lockit, 1);
        EXPECT_TRUE(d->timerRunning(timer_id::Calibration));

        pf.radio.queue(30);  // telemetry means nothing while the radio calibrates
        d->EvTimer(timer_id::Telemetry);
        EXPECT_EQ(d->cal, 1);
        pf.radio.queue(c.verdict);
        d->EvTimer(timer_id::Telemetry);
        EXPECT_EQ(pf.dlg.texts(), (std::vector<std::string>{kMarginal, c.text}));
        expectRestored();
    }
}

TEST_F(Calibration, TooLowOrDeclinedSignalAbandonsAndRestores) {
    settleAt(-111);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{kTooLow});
    EXPECT_FALSE(sent('b'));
    expectRestored();

    pf.dlg.shown.clear();
    pf.dlg.answers.push_back(Answer::Cancel);
    settleAt(-110);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{kMarginal});
    EXPECT_FALSE(sent('b'));
    expectRestored();
}

TEST_F(Calibration, NoVerdictWithinTheTimeOut) {
    settleAt(-80);
    EXPECT_TRUE(pf.dlg.shown.empty()) << "a strong carrier needs no question";
    ASSERT_EQ(d->cal, 1);
    d->EvTimer(timer_id::Calibration);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Calibration timed out."});
    expectRestored();
}

TEST_F(Calibration, ARefusedStartRestoresBeforeReporting) {
    pf.radio.onFrame = ScriptedSerial::refuse("b");
    settleAt(-80);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Unable to command BITE.\nPlease check radio."});
    expectRestored();
}

TEST_F(Calibration, ARefusedPreparationStopsWithTheSettingStillParked) {
    pf.radio.onFrame = ScriptedSerial::refuse("B");
    d->CmSpBITEFRCal();
    EXPECT_EQ(pf.dlg.texts(),
              std::vector<std::string>{"Unable to command Bandpass Filter.\nPlease check radio."});
    EXPECT_FALSE(d->timerRunning(timer_id::Calibration));
    EXPECT_FALSE(sent('V')) << "the steps after the filter are not made";
    EXPECT_EQ(d->freq_a, 10000000) << "nothing is restored";
    EXPECT_EQ(d->fdata[kScratchSlot][0], 14200000);
}

TEST_F(Calibration, RefusedWhileLockedTransmittingOrAlreadyRunning) {
    d->lockit = 1;
    d->CmSpBITEFRCal();
    d->lockit = 0;
    d->Rx_Tx = 1;
    d->CmSpBITEFRCal();  // the transmit refusal, Cancel
    d->Rx_Tx = 0;
    d->cal = 1;
    pf.dlg.shown.clear();
    d->CmSpBITEFRCal();
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Calibration already active."});
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_FALSE(d->timerRunning(timer_id::Calibration));
}

// A second start within the settling second would park the prepared receiver over the
// operator's setting; it is refused as a running calibration is, and the first one restores
// what the operator had.
TEST_F(Calibration, ASecondStartWhileSettlingLeavesTheParkedSetting) {
    d->CmSpBITEFRCal();
    ASSERT_TRUE(d->timerRunning(timer_id::Calibration));
    pf.radio.clearRecord();
    d->CmSpBITEFRCal();
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{"Calibration already active."});
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_TRUE(d->timerRunning(timer_id::Calibration));
    EXPECT_EQ(d->fdata[kScratchSlot][0], 14200000);
    EXPECT_EQ(d->StationTables::data[kScratchSlot][0], USB);

    pf.dlg.shown.clear();
    d->dbm = -111;
    d->EvTimer(timer_id::Calibration);
    EXPECT_EQ(pf.dlg.texts(), std::vector<std::string>{kTooLow});
    expectRestored();
}

TEST_F(Calibration, AScanAndConstantTuneEndFirst) {
    d->scan = 3;
    d->SetTimer(timer_id::Scan, 1000);
    d->const_tune = 1;
    d->CmSpBITEFRCal();
    EXPECT_EQ(d->scan, 0);
    EXPECT_FALSE(d->timerRunning(timer_id::Scan));
    EXPECT_EQ(d->const_tune, 0);
    const std::string letters = pf.radio.letters();
    EXPECT_LT(letters.find('v'), letters.find('r')) << letters;
}

TEST_F(Calibration, FrequencyEntryIsAskedAgainUntilInRange) {
    pf.dlg.inputs = {std::string("29.999"), std::string("7050.125")};
    d->CmSpBITERCF();
    EXPECT_EQ(pf.dlg.prompts.size(), 2u);
    EXPECT_EQ(pf.dlg.prompts[0],
              "Reference Calibration Frequency|Enter freq in kHz ( > 5000.0 kHz recommended)");
    EXPECT_EQ(d->ref_cal_freq, 7050125);
    d->lockit = 1;
    d->CmSpBITERCF();  // not refused while locked; Cancel keeps the value
    EXPECT_EQ(pf.dlg.prompts.size(), 3u);
    EXPECT_EQ(d->ref_cal_freq, 7050125);
}
