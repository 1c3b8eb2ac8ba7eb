#pragma once
#include <optional>
#include <string>

#include "platform/dialog_records.h"

enum class Buttons { Ok, OkCancel, RetryCancel };
enum class Answer { Ok, Cancel, Retry };

// Every modal exchange with the operator. Resource dialogs are added beside these as the
// windows that need them arrive; each takes its transfer record and returns whether OK closed it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An empty caption is the system's default: a title bar with no text.
    virtual Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons) = 0;
    // One-line input: returns the text, or nothing when the operator cancels.
    virtual std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& initial, int limit) = 0;
    // The same, for a frequency being typed: a station program's request to change the
    // frequencies waits for it (the Qt dialog is marked DialogKind::Frequency).
    virtual std::optional<std::string> frequencyBox(const std::string& caption, const std::string& prompt,
                                                    const std::string& initial, int limit) {
        return inputBox(caption, prompt, initial, limit);
    }
    // Resource dialogs: true when OK closed the dialog (the record then holds its fields).
    virtual bool antennaPortBands(TAntPortStruct& record) = 0;
    virtual bool bandSelection(TScanStruct& record) = 0;
    virtual bool bandSweepSettings(TSweepStruct& record) = 0;
    virtual bool ctcssTone(TCTCSSToneStruct& record) = 0;
    virtual bool portSettings(TComPortStruct& record) = 0;
    virtual bool userGuideTopics(TUGuideStruct& record) = 0;
    virtual bool logbookName(LogbookNameStruct& record) = 0;
};
