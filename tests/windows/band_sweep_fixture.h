#pragma once
// A panel on the scripted radio, set up for band sweeps: on line, a radio that answers every
// retune with a level byte, and helpers to answer the settings dialog and run the tick.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "radio/rules/frames.h"
#include "support/panel_fixture.h"
#include "windows/band_sweep_window.h"

class SweepFixture : public PanelFixture {
protected:
    // The level the radio reads after the n-th retune of the test (0, 1, ...). By default the
    // levels alternate, so that no two in a row are equal, and lie clear of the grid lines
    // (y 125 and 131).
    std::function<int(int)> levelAfterRetune = [](int n) { return 50 + 3 * (n % 2); };
    int retunes = 0;

    DFrame& d() {
        if (frame) return *frame;
        DFrame& f = connected();
        f.tlm_lock = 40;  // on line: the tick takes bytes as telemetry
        pf.radio.onFrame = [this](ScriptedSerial& s, const ScriptedSerial::Frame& fr) {
            if (fr[1] == 'd' || fr[1] == 'v') return;
            s.queue(255);
            if (fr[1] == 'R') s.queue(levelAfterRetune(retunes++));
        };
        return f;
    }

    TBandSweep* window() { return g.BandSweepPtr; }

    // The dialog closes with OK after the centre text and the buttons were set; 0 leaves a
    // group as it was offered.
    static std::function<bool(TSweepStruct&)> choose(const char* centre, int span = 0, int res = 0,
                                                     int type = 0) {
        return [=](TSweepStruct& r) {
            std::memset(r.cfreq, 0, sizeof r.cfreq);
            std::memcpy(r.cfreq, centre, std::min(std::strlen(centre), sizeof r.cfreq - 1));
            int* spans[] = {&r.span1, &r.span2, &r.span3, &r.span4, &r.span5};
            int* resolutions[] = {&r.res1, &r.res2, &r.res3, &r.res4, &r.res5};
            int* types[] = {&r.sweep1, &r.sweep2, &r.sweep3, &r.sweep4};
            if (span)
                for (int i = 0; i < 5; ++i) *spans[i] = i + 1 == span;
            if (res)
                for (int i = 0; i < 5; ++i) *resolutions[i] = i + 1 == res;
            if (type)
                for (int i = 0; i < 4; ++i) *types[i] = i + 1 == type;
            return true;
        };
    }

    // A sweep started from the menu with the dialog answered; the wire record starts after it.
    void startSweep(const char* centre, int span = 0, int res = 0, int type = 0) {
        DFrame& f = d();
        pf.dlg.bandSweepAnswers.push_back(choose(centre, span, res, type));
        f.CmSpBandSweep();
        pf.radio.clearRecord();
    }

    void tick() { d().EvTimer(timer_id::Telemetry); }

    // The event loop for about `ms`: the sweep's waits on the line are served.
    static void runEvents(int ms) {
        QElapsedTimer t;
        t.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            QThread::usleep(500);
        } while (t.elapsed() < ms);
    }

    // The event loop, without ticks, until `done` holds or `ms` have passed; whether it holds.
    static bool runUntil(const std::function<bool()>& done, int ms = 3000) {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < ms) runEvents(1);
        return done();
    }

    // Ticks, with the event loop running between them, until the sweep has left state 1 (or
    // a bound is reached); the number of ticks.
    int tickUntilEnded(int bound = 1000) {
        int n = 0;
        while (g.band_sweep == 1 && n < bound) {
            tick();
            ++n;
            runEvents(5);
        }
        return n;
    }

    // The tuning words sent with `letter`, in order, antenna bits taken off.
    std::vector<std::uint32_t> words(char letter) const { return pf.radio.words(letter); }
    static std::uint32_t wordOf(double hz) { return tuningWord(hz) & 0x3FFFFFFF; }

    // Whether a value frame with this letter and value crossed the wire.
    bool sent(char letter, int value) const {
        const auto want = valueFrame(letter, convertValue(letter, value));
        for (const auto& f : pf.radio.frames)
            if (f.size() == 4 && std::equal(f.begin(), f.end(), want.begin())) return true;
        return false;
    }
};
