#include "platform/dialogs_qt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

// The boxes are modal: their set-up is checked, and one runs only to be read and closed.
TEST(QtDialogs, InputBoxHoldsTheTextToItsLimit) {
    QInputDialog dialog;
    QtDialogs::prepareInput(dialog, "Set PC Time", "Enter time in hh:mm:ss", "12:34:56789", 8);
    auto* edit = dialog.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->maxLength(), 8);
    EXPECT_EQ(dialog.textValue(), "12:34:56");
    EXPECT_EQ(dialog.windowTitle(), "Set PC Time");
    EXPECT_EQ(dialog.labelText(), "Enter time in hh:mm:ss");

    edit->setText("01:02:03:04");
    EXPECT_EQ(dialog.textValue(), "01:02:03");
}

TEST(QtDialogs, InputBoxWithoutLimitKeepsLongText) {
    QInputDialog dialog;
    const std::string longText(200, 'x');
    QtDialogs::prepareInput(dialog, "Call Sign", "Enter call sign", longText, 0);
    EXPECT_EQ(dialog.textValue().size(), 200);
}

// What the one-byte fields cannot hold is left out, never turned into a character they can:
// the CW buffer editor would keep a "?" and send it.
TEST(QtDialogs, TypedTextKeepsOnlyWhatLatin1Holds) {
    const struct {
        QString typed;
        std::string held;
    } cases[] = {
        {QStringLiteral("CQ DE X1YZ"), "CQ DE X1YZ"},
        {QString::fromUtf8("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA"),
         "\xF3"
         "d"},                                                      // Polish: only the o-acute is Latin-1
        {QString::fromUtf8("5 \xE2\x82\xAC?"), "5 ?"},              // the euro sign goes, a typed "?" stays
        {QString::fromUtf8("\xD0\x9C\xD0\x98\xD0\xA0 73"), " 73"},  // Cyrillic
        {QString::fromUtf8("\xF0\x9F\x93\xBB"), ""},                // outside the first plane
    };
    for (const auto& c : cases) EXPECT_EQ(latin1Held(c.typed), c.held) << c.typed.toStdString();
}

TEST(QtDialogs, MessageBoxButtonsAndCaption) {
    const struct {
        Buttons buttons;
        QMessageBox::StandardButtons shown;
        QMessageBox::StandardButton escape;
    } cases[] = {{Buttons::Ok, QMessageBox::Ok, QMessageBox::Ok},
                 {Buttons::OkCancel, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
                 {Buttons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Cancel}};
    for (const auto& c : cases) {
        QMessageBox box;
        QtDialogs::prepareMessage(box, "Calibration timed out.", "Norwind ZT640R Com1", c.buttons);
        EXPECT_EQ(box.standardButtons(), c.shown) << static_cast<int>(c.buttons);
        EXPECT_EQ(box.standardButton(box.escapeButton()), c.escape) << static_cast<int>(c.buttons);
        EXPECT_EQ(box.windowTitle(), "Norwind ZT640R Com1");
        EXPECT_EQ(box.text(), "Calibration timed out.");
    }
    // An empty title is replaced by the application's name on the way to the window system;
    // the default caption is a title bar without text.
    QMessageBox box;
    QtDialogs::prepareMessage(box, "QRZ database not found", "", Buttons::Ok);
    EXPECT_FALSE(box.windowTitle().isEmpty());
    EXPECT_TRUE(box.windowTitle().trimmed().isEmpty());
}

// What a dialog edits is marked on it by the call that opens it, whatever its title says.
TEST(QtDialogs, DialogsAreMarkedByKindNotByTitle) {
    QtDialogs dialogs;
    const struct {
        bool frequency;
        const char* caption;
        DialogKind kind;
    } cases[] = {{true, "Receive Frequency", DialogKind::Frequency},
                 {true, "Transverter Offset", DialogKind::Frequency},
                 {false, "Receive Frequency", DialogKind::Other},
                 {false, "Callsign", DialogKind::Other}};
    for (const auto& c : cases) {
        std::optional<DialogKind> seen;
        QTimer::singleShot(0, [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                seen = dialogKind(*w);
                static_cast<QDialog*>(w)->reject();
            }
        });
        const auto answer = c.frequency ? dialogs.frequencyBox(c.caption, "Enter", "", 10)
                                        : dialogs.inputBox(c.caption, "Enter", "", 10);
        EXPECT_FALSE(answer.has_value());
        ASSERT_TRUE(seen.has_value()) << c.caption;
        EXPECT_EQ(*seen, c.kind) << c.caption;
    }
}
