#pragma once
#include <QPointer>
#include <QWidget>
#include <optional>
#include <string>

#include "platform/dialog_kind.h"
#include "platform/dialogs.h"

class QInputDialog;
class QMessageBox;
class QString;

// Typed text as the panel's one-byte fields hold it, in Latin-1. A character Latin-1 has no
// code for is left out: turned into "?" it would be a character like any other, which a CW
// buffer would send as the Morse question mark.
std::string latin1Held(const QString& typed);

// Message and input boxes as Qt modal dialogs. Texts travel as Latin-1, one byte per
// character, so a limit counts the bytes of the fixed-size fields they end up in.
class QtDialogs : public Dialogs {
public:
    // Without a parent the dialogs centre on whatever window is active when they open; while
    // none is (a box has just closed and the window manager has not given the focus back yet,
    // or another program has it), on the window the last one belonged to, else on the main
    // window.
    explicit QtDialogs(QWidget* parent = nullptr) : parent_(parent) {}

    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial, int limit) override;
    std::optional<std::string> frequencyBox(const std::string& caption, const std::string& prompt,
                                            const std::string& initial, int limit) override;
    // Each resource dialog is defined in a file of its own (dialog_<name>.cpp) with its layout.
    bool antennaPortBands(TAntPortStruct& record) override;
    bool bandSelection(TScanStruct& record) override;
    bool bandSweepSettings(TSweepStruct& record) override;
    bool ctcssTone(TCTCSSToneStruct& record) override;
    bool portSettings(TComPortStruct& record) override;
    bool userGuideTopics(TUGuideStruct& record) override;
    bool logbookName(LogbookNameStruct& record) override;

    // Sets up a message box without running it.
    static void prepareMessage(QMessageBox& box, const std::string& text, const std::string& caption,
                               Buttons buttons);
    // Sets up an input box without running it; a limit of 0 or less means no limit.
    static void prepareInput(QInputDialog& dialog, const std::string& caption, const std::string& prompt,
                             const std::string& initial, int limit);

private:
    QWidget* owner();
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& initial, int limit, DialogKind kind);

    QWidget* parent_;
    QPointer<QWidget> lastOwner_;
};
