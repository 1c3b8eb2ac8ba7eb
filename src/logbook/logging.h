#pragma once
// Logging a contact into the current logbook and switching the current logbook, shared with
// the logbook program through "./ZTLOG.CFG".
#include <string>
#include <vector>

#include "logbook/rules/log_record.h"

class DFrame;
class Desktop;

// Main-window command 801: appends lb.log_data, stamped with the UTC date and time and the
// radio's frequency, mode and power, to the logbook lb.log_name (or, when that is empty, the
// one "./ZTLOG.CFG" names), then nudges the logbook program. 1 when the record was written;
// on a refusal lb.log_update is 1 again so the same entry can be logged later.
int logContact(DFrame& d, LogbookGlobals& lb);

// Makes `log_name` the current logbook in "./ZTLOG.CFG" and tells a running logbook program
// to switch to it. A name that is not 12 characters long changes nothing.
void changeLogbook(Desktop& desktop, const char* log_name);

// The logbook "./ZTLOG.CFG" names as current ("ZLOG2612.DAT"), or empty.
std::string configuredLogbook();

// The logbook files in the working directory, each once whatever its case, in name order.
std::vector<std::string> findLogbooks();
