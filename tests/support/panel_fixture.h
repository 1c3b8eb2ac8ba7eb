#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/dframe.h"
#include "support/test_platform.h"

// A main window in a fresh temporary working directory, with the test platform. The window
// is built on the first call of panel(), so that a test can lay files down first.
class PanelFixture : public ::testing::Test {
protected:
    PanelFixture();
    ~PanelFixture() override;
    // The window goes first, before any line or double a test fixture holds beside it.
    void TearDown() override { exitPanel(); }

    DFrame& panel();
    // The window with its radio port open on the scripted line and nothing recorded yet.
    DFrame& connected(int port = 1);
    // The same on a line of the test's own (port 1 named `device`), with `clock` the panel's.
    DFrame& connectedOn(SerialDevice& line, Clock& clock, const std::string& device);
    void exitPanel();  // destroys the window: the files are written as at exit
    std::string path(const std::string& name) const;
    std::vector<std::uint8_t> readFile(const std::string& name) const;
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    bool fileExists(const std::string& name) const;
    // Another program writing `size` bytes of `value` (least significant first) at `offset` of
    // the file in place, as the partners do; it takes no lock.
    void pokeFile(const std::string& name, int offset, i32 value, int size) const;

    TestPlatform pf;
    AppGlobals g;
    std::unique_ptr<DFrame> frame;

private:
    QTemporaryDir dir;
    QString oldCwd;
};
