// The exit save when a configuration file cannot be written: the window is gone by then, so
// the operator learns it from one line on standard error that names the file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <string>

#include "support/panel_fixture.h"

namespace {
class ExitSave : public PanelFixture {};
}  // namespace

TEST_F(ExitSave, AFileThatCannotBeWrittenIsNamedOnStandardError) {
    for (const char* blocked : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) {
        panel();
        // A directory where the file should go: no atomic replacement can put a file there.
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path(blocked))));
        testing::internal::CaptureStderr();
        exitPanel();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(blocked), std::string::npos) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line: " << err;
        ASSERT_TRUE(QDir().rmdir(QString::fromStdString(path(blocked))));
        for (const char* other : {"ZT640.CFG", "ZTMEM.CFG", "ZTRAM.CFG"}) {
            if (std::string(other) != blocked) {
                EXPECT_TRUE(fileExists(other)) << other << " is still saved";
            }
            QFile::remove(QString::fromStdString(path(other)));
        }
    }
}
