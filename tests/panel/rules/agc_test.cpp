#include "panel/rules/agc.h"

#include <gtest/gtest.h>

TEST(ConvertAGC, TimeConstantAcrossTheRange) {
    const struct {
        int val;
        float seconds;
    } cases[] = {{255, 1.04856f}, {249, 0.149781f}, {128, 0.00817599f}, {2, 0.00411223f}, {0, 0.00407998f}};
    for (const auto& c : cases) EXPECT_NEAR(ConvertAGC(c.val), c.seconds, c.seconds * 1e-4) << c.val;
}
