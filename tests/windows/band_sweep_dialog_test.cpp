// The "BAND SWEEP SELECTIONS" form and its transfer record, without running it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>
#include <cstring>

#include "platform/dialog_band_sweep.h"

TEST(BandSweepDialog, RecordFillsTheFormAndComesBackWithTheOperatorsChoices) {
    BandSweepDialog form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BAND SWEEP SELECTIONS"));
    TSweepStruct r{};
    std::strcpy(r.cfreq, "14200.000");
    r.span3 = 1;
    r.res4 = 1;  // no sweep type checked: that group starts empty
    form.load(r);
    EXPECT_EQ(form.centreField()->text(), QStringLiteral("14200.000"));
    EXPECT_EQ(form.centreField()->maxLength(), 11);
    for (int id = 135; id <= 148; ++id) {
        ASSERT_NE(form.button(id), nullptr) << id;
        EXPECT_EQ(form.button(id)->isChecked(), id == 137 || id == 143) << id;
    }
    EXPECT_EQ(form.button(135)->text(), QStringLiteral(" 25 kHz"));
    EXPECT_EQ(form.button(144)->text(), QStringLiteral("2000 Hz"));
    EXPECT_EQ(form.button(148)->text(), QStringLiteral("Fast Decay"));

    // One choice per group: the span's buttons do not clear the resolution's.
    form.button(139)->setChecked(true);
    form.button(146)->setChecked(true);
    form.centreField()->setText(QStringLiteral("7050.25"));
    TSweepStruct out{};
    std::memset(&out, 0x55, sizeof out);
    form.store(out);
    EXPECT_STREQ(out.cfreq, "7050.25");
    EXPECT_EQ((std::vector<int>{out.span1, out.span2, out.span3, out.span4, out.span5}),
              (std::vector<int>{0, 0, 0, 0, 1}));
    EXPECT_EQ((std::vector<int>{out.res1, out.res2, out.res3, out.res4, out.res5}),
              (std::vector<int>{0, 0, 0, 1, 0}));
    EXPECT_EQ((std::vector<int>{out.sweep1, out.sweep2, out.sweep3, out.sweep4}),
              (std::vector<int>{0, 1, 0, 0}));
}
