// Special > Export Logbook as ADIF: the operator picks a logbook of the working directory in
// the logbook chooser and gets "<stem>.adi" beside it.
#include <cstring>
#include <optional>

#include "core/dframe.h"
#include "logbook/adif.h"
#include "logbook/logging.h"
#include "logbook/rules/check_fields.h"
#include "logbook/rules/logbook_files.h"

namespace {
constexpr const char* kNoLogbooks = "There is no logbook to export.";

// The logbook the next contact goes to: the entry window's current book when it names one,
// else the one "./ZTLOG.CFG" names.
std::string currentLogbook(const AppGlobals& g) {
    const char* book = currentBook(g.logABC_select, g.logA, g.logB, g.logC);
    if (strnlen(book, 13) == 12) return book;
    return configuredLogbook();
}

// The chooser over the logbooks found, the current one highlighted (the first when it is not
// among them).
LogbookNameStruct chooserFor(const std::vector<std::string>& names, const std::string& current) {
    LogbookNameStruct c;
    c.names = names;
    const auto match = matchFileName(names, current);
    c.selection = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (match && names[i] == *match) c.selection = static_cast<int>(i);
    std::snprintf(c.text, sizeof c.text, "%s", names[static_cast<std::size_t>(c.selection)].c_str());
    return c;
}

// What OK chose: the highlighted entry, or a typed name when it stands for one of the listed
// logbooks. Nothing else, so the export never reaches outside the working directory.
std::optional<std::string> chosenLogbook(const LogbookNameStruct& c) {
    if (c.selection >= 0 && c.selection < static_cast<int>(c.names.size()))
        return c.names[static_cast<std::size_t>(c.selection)];
    return matchFileName(c.names, std::string_view(c.text, strnlen(c.text, sizeof c.text)));
}

std::string exportMessage(const std::string& logbook, const std::string& stationCallsign) {
    const std::string out = adifPathFor(logbook);
    const AdifExportResult r = exportLogbookToAdif(logbook, out, stationCallsign);
    return r.ok() ? adifExportSummary(r.written, out) + "." : r.error;
}
}  // namespace

void DFrame::CmSpExportAdif() {
    Dialogs& dialogs = pf.dialogs();
    const std::vector<std::string> names = findLogbooks();
    if (names.empty()) {
        dialogs.messageBox(kNoLogbooks, title(), Buttons::OkCancel);
        return;
    }
    LogbookNameStruct chooser = chooserFor(names, currentLogbook(g));
    if (!dialogs.logbookName(chooser)) return;
    const std::optional<std::string> logbook = chosenLogbook(chooser);
    const std::string typed(chooser.text, strnlen(chooser.text, sizeof chooser.text));
    dialogs.messageBox(logbook ? exportMessage(*logbook, adifStationCallsign(call_sign))
                               : "There is no logbook named " + typed + ".",
                       title(), Buttons::OkCancel);
}
