/*
 * Checks which device path QtPlatform gives for a port, from the ports file, from overrides set at
 * run time, or from the default names.
 */
#include "platform/qt_platform.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

TEST(QtPlatform, DevicePathsFollowThePortsFileAndOverrides) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ports = dir.filePath("ZT640.PORTS");
    QFile f(ports);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("2 /dev/serial/by-id/usb-knob\n");
    f.close();

    QtPlatform platform(ports.toStdString());
    EXPECT_EQ(platform.devicePath(1, 1), "/dev/ttyS0");
    EXPECT_EQ(platform.devicePath(1, 2), "/dev/ttyUSB0");
    EXPECT_EQ(platform.devicePath(2, 2), "/dev/serial/by-id/usb-knob");

    // Port 1 had a default name and port 2 a line in the file; the override replaces either,
    // whatever the type asked for.
    platform.overridePort(1, "/dev/pts/7");
    platform.overridePort(2, "/dev/pts/8");
    EXPECT_EQ(platform.devicePath(1, 2), "/dev/pts/7");
    EXPECT_EQ(platform.devicePath(2, 1), "/dev/pts/8");
    EXPECT_EQ(platform.devicePath(3, 1), "/dev/ttyS2");
}

TEST(QtPlatform, WithoutPortsFileUsesTheDefaultNames) {
    QtPlatform platform("/nonexistent/ZT640.PORTS");
    EXPECT_EQ(platform.devicePath(5, 1), "/dev/ttyS4");
    // Comparing addresses shows that the radio and the knob have separate port objects.
    EXPECT_NE(&platform.radioPort(), &platform.knobPort());
}
