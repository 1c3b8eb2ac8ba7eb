#pragma once
#include <QObject>
#include <memory>
#include <string>

#include "platform/printer.h"

// Printer port n is the system's default print queue, reached through `lp`: the text is
// collected and handed over as one job when the sink closes. When the environment variable
// ZT640_PRINTER_FILE_<n> names a file (or a device node such as /dev/usb/lp0), the text is
// appended there instead.
class LpPrinter : public Printer {
public:
    // `lpProgram` is looked up on PATH unless it contains a slash.
    explicit LpPrinter(std::string lpProgram = "lp");
    ~LpPrinter() override;

    std::unique_ptr<PrintSink> open(int port) override;

    // Waits until every job handed to lp has been taken; false when one is still running.
    bool waitForJobs(int ms);

private:
    std::string lpProgram_;
    QObject jobs_;  // parent of the lp processes still running
};
