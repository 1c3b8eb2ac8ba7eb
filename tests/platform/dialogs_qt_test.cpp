#include "platform/dialogs_qt.h"

#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLineEdit>

// The boxes themselves are modal and are not run here; only the set-up is checked.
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
