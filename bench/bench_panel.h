#pragma once
// A main window for the benchmarks: a fresh temporary working directory, the test platform
// (scripted line that acknowledges every frame at once, fake clock, scripted dialogs), on line.
#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "core/dframe.h"
#include "support/test_platform.h"

class BenchPanel {
public:
    BenchPanel() {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        frame = std::make_unique<DFrame>("Norwind ZT640R", pf, g);
    }
    ~BenchPanel() {
        frame.reset();
        QDir::setCurrent(oldCwd);
    }
    BenchPanel(const BenchPanel&) = delete;
    BenchPanel& operator=(const BenchPanel&) = delete;

    DFrame& d() { return *frame; }
    // The radio port open and the first telemetry byte taken: the panel is on line.
    DFrame& online() {
        DFrame& f = d();
        f.com_port = 1;
        f.Set_radio_com();
        pf.radio.queue(60);
        f.EvTimer(2);
        pf.radio.clearRecord();
        pf.dlg.shown.clear();
        return f;
    }
    QString path(const QString& name) const { return dir.path() + "/" + name; }

    QTemporaryDir dir;
    TestPlatform pf;
    AppGlobals g;
    std::unique_ptr<DFrame> frame;

private:
    QString oldCwd;
};
