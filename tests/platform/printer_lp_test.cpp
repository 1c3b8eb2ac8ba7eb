/*
 * Drives LpPrinter through its two outputs: a file named by an environment variable for the port,
 * or else the lp command on PATH. Opening a port gives a sink, or nothing when neither output can
 * be used; text is written to the sink and closing it ends the job. The tests choose the output by
 * changing the environment before they open the port.
 */
#include "platform/printer_lp.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as empty too.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets an environment variable for one test and puts the old value back.
class EnvGuard {
public:
    // The separate flag is needed because qgetenv gives an empty array both for an unset variable
    // and for an empty one. Only the pointer to the name is kept, so the name must outlive the
    // guard.
    EnvGuard(const char* name, const QString& value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
        old_ = qgetenv(name);
        qputenv(name, value.toLocal8Bit());
    }
    ~EnvGuard() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

TEST(LpPrinter, ConfiguredFileIsAppendedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("lpt2.txt");
    QFile seed(out);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write("earlier job\n");
    seed.close();

    EnvGuard env("ZT640_PRINTER_FILE_2", out);
    // A command name that does not exist keeps an installed lp from serving port 1 below.
    LpPrinter printer("zt640-no-such-lp");
    auto sink = printer.open(2);
    ASSERT_TRUE(sink);
    sink->write("\nCh   Lockout\n\n");
    sink->write("  1  No\n\f");
    sink->close();
    sink->write("after close\n");
    EXPECT_EQ(readAll(out), "earlier job\n\nCh   Lockout\n\n  1  No\n\f");
    EXPECT_FALSE(printer.open(1)) << "port 1 has neither a file nor lp";
}

TEST(LpPrinter, UnwritableFileGivesNoPrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent directory is missing, so the file cannot be created. PATH is left alone here, and
    // an lp found there must not take the job instead.
    EnvGuard env("ZT640_PRINTER_FILE_1", dir.filePath("no/such/dir/out.txt"));
    LpPrinter printer;
    EXPECT_FALSE(printer.open(1));
}

TEST(LpPrinter, JobGoesToLpOnStandardInput) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A stand-in for lp that records its arguments and its input.
    const QString lp = dir.filePath("lp");
    QFile script(lp);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script sets its own PATH because the test cuts the inherited one down to the temporary
    // directory, where there is no cat. Arguments are recorded one to a line, so "-s\n" means
    // exactly one was passed.
    script.write(("#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$@\" > '" + dir.filePath("args") +
                  "'\ncat > '" + dir.filePath("job") + "'\n")
                     .toLocal8Bit());
    // Linux refuses to execute a file that is still open for writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EnvGuard path("PATH", dir.path());
    LpPrinter printer;
    auto sink = printer.open(1);
    ASSERT_TRUE(sink);
    // The quotes and $HOME must arrive as typed, which shows that no shell expands the text.
    sink->write("line 'one' $HOME\n");
    sink->write("line two\n");
    EXPECT_FALSE(QFile::exists(dir.filePath("job"))) << "nothing is printed before the sink closes";
    sink->close();
    // The job runs in a process of its own, so its files are complete only after this wait.
    ASSERT_TRUE(printer.waitForJobs(10000));
    EXPECT_EQ(readAll(dir.filePath("job")), "line 'one' $HOME\nline two\n");
    EXPECT_EQ(readAll(dir.filePath("args")), "-s\n");
}

TEST(LpPrinter, NoLpOnPathGivesNoPrinter) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EnvGuard path("PATH", dir.path());
    LpPrinter printer;
    EXPECT_FALSE(printer.open(1));
}
