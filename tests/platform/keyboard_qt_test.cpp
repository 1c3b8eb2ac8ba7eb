#include "platform/keyboard_qt.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

// Without a windowing system behind it (the offscreen platform) nothing reads as held or on,
// and asking must not reach for an X display that is not there.
TEST(QtKeyboard, OffscreenReportsNothingHeld) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    QtKeyboard keyboard;
    EXPECT_FALSE(keyboard.shiftDown());
    EXPECT_FALSE(keyboard.ctrlDown());
    EXPECT_FALSE(keyboard.capsLockOn());
}
