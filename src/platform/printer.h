#pragma once
#include <memory>
#include <string>

// Text output to a printer port ("LPT" + number).
class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual void write(const std::string& text) = 0;
    virtual void close() = 0;  // hands the job to the printer
};

class Printer {
public:
    virtual ~Printer() = default;
    virtual std::unique_ptr<PrintSink> open(int port) = 0;  // null when no printer is there
};
