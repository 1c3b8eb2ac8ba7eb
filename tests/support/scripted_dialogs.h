#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

// Answers every dialog at once from a script and records what was shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        std::string text, caption;
        Buttons buttons;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;                     // default when empty: Ok (Cancel for Retry/Cancel)
    std::deque<std::optional<std::string>> inputs;  // default when empty: cancel
    std::vector<std::string> prompts;
    std::function<void()> whileShown;  // runs while a message box is open

    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons) override {
        shown.push_back({text, caption, buttons});
        if (whileShown) whileShown();
        if (buttons == Buttons::Ok) return Answer::Ok;  // the only way out; scripted answers wait
        if (answers.empty()) return buttons == Buttons::RetryCancel ? Answer::Cancel : Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial, int limit) override {
        (void)initial;
        (void)limit;
        prompts.push_back(caption + "|" + prompt);
        if (inputs.empty()) return std::nullopt;
        auto v = inputs.front();
        inputs.pop_front();
        return v;
    }
    // Resource dialogs: each answer is applied to the record, then OK (true) or Cancel.
    std::deque<std::function<bool(TAntPortStruct&)>> antennaPortAnswers;
    std::deque<std::function<bool(TScanStruct&)>> bandSelectionAnswers;
    std::vector<TAntPortStruct> antennaPortShown;
    std::vector<TScanStruct> bandSelectionShown;
    std::deque<std::function<bool(TSweepStruct&)>> bandSweepAnswers;
    std::vector<TSweepStruct> bandSweepShown;

    bool antennaPortBands(TAntPortStruct& r) override {
        return answer(antennaPortAnswers, antennaPortShown, r);
    }
    bool bandSelection(TScanStruct& r) override {
        return answer(bandSelectionAnswers, bandSelectionShown, r);
    }
    bool bandSweepSettings(TSweepStruct& r) override { return answer(bandSweepAnswers, bandSweepShown, r); }
    std::deque<std::function<bool(TCTCSSToneStruct&)>> ctcssAnswers;
    std::deque<std::function<bool(TComPortStruct&)>> portSettingsAnswers;
    std::vector<TCTCSSToneStruct> ctcssShown;
    std::vector<TComPortStruct> portSettingsShown;
    bool ctcssTone(TCTCSSToneStruct& r) override { return answer(ctcssAnswers, ctcssShown, r); }
    bool portSettings(TComPortStruct& r) override {
        return answer(portSettingsAnswers, portSettingsShown, r);
    }
    std::deque<std::function<bool(TUGuideStruct&)>> userGuideTopicsAnswers;
    std::vector<TUGuideStruct> userGuideTopicsShown;
    bool userGuideTopics(TUGuideStruct& r) override {
        return answer(userGuideTopicsAnswers, userGuideTopicsShown, r);
    }
    std::deque<std::function<bool(LogbookNameStruct&)>> logbookNameAnswers;
    std::vector<LogbookNameStruct> logbookNameShown;
    bool logbookName(LogbookNameStruct& r) override {
        return answer(logbookNameAnswers, logbookNameShown, r);
    }

    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown) t.push_back(s.text);
        return t;
    }

private:
    template <class R>
    static bool answer(std::deque<std::function<bool(R&)>>& answers, std::vector<R>& shown, R& r) {
        shown.push_back(r);
        if (answers.empty()) return false;  // Cancel
        auto f = answers.front();
        answers.pop_front();
        return f(r);
    }
};
