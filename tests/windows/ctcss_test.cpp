#include "functions/ctcss.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dialog_ctcss_tone.h"
#include "support/panel_fixture.h"

namespace {
class CtcssPanel : public PanelFixture {
protected:
    DFrame& d = connected();

    std::string wire() const { return pf.radio.wire(); }

    // Answers the next dialog with OK and this highlighted entry, or with this typed text.
    void choose(int index) {
        pf.dlg.ctcssAnswers.push_back([index](TCTCSSToneStruct& r) {
            r.selection = index;
            return true;
        });
    }
    void typeIn(const char* text) {
        pf.dlg.ctcssAnswers.push_back([text](TCTCSSToneStruct& r) {
            r.selection = -1;
            std::memset(r.text, 0, sizeof r.text);
            std::memcpy(r.text, text, std::strlen(text));
            return true;
        });
    }
};
}  // namespace

TEST(CtcssTones, FortyTwoTonesInRisingOrder) {
    EXPECT_STREQ(kCtcssTones[0], "67.0");
    EXPECT_STREQ(kCtcssTones[12], "100.0");
    EXPECT_STREQ(kCtcssTones[32], "203.5");
    EXPECT_STREQ(kCtcssTones[41], "254.1");
    for (int i = 1; i < kCtcssToneCount; ++i)
        EXPECT_LT(std::atof(kCtcssTones[i - 1]), std::atof(kCtcssTones[i])) << i;
}

TEST(CtcssTones, TheChoiceIsTheHighlightedEntryElseTheTypedOne) {
    const struct {
        int selection;
        const char* text;
        int choice;
    } cases[] = {
        {5, "100.0", 5}, {-1, "100.0", 12}, {-1, "67.0", 0},    {-1, "254.1", 41},
        {-1, "100", -1}, {-1, "", -1},      {-1, "100.00", -1},
    };
    for (const auto& c : cases) {
        TCTCSSToneStruct r = ctcssRecord(0);
        r.selection = c.selection;
        std::memset(r.text, 0, sizeof r.text);
        std::memcpy(r.text, c.text, std::strlen(c.text));
        EXPECT_EQ(ctcssChoice(r), c.choice) << c.selection << " " << c.text;
    }
    const TCTCSSToneStruct filled = ctcssRecord(40);
    EXPECT_EQ(filled.list.size(), 42u);
    EXPECT_EQ(filled.selection, 40);
    EXPECT_EQ(ctcssRecord(42).selection, -1) << "a tone outside the list highlights nothing";
}

TEST_F(CtcssPanel, ChoosingATonesSendsItsIndex) {
    typeIn("100.0");
    d.CmTxCTCSS();
    EXPECT_EQ(wire(), "f12");
    EXPECT_EQ(d.ctcss_tone, 12);
    EXPECT_EQ(panel().ctcss_select, 12);
    ASSERT_EQ(pf.dlg.ctcssShown.size(), 1u);
    EXPECT_EQ(pf.dlg.ctcssShown[0].selection, 0) << "the factory tone is highlighted";

    pf.radio.clearRecord();
    choose(41);
    d.CmTxCTCSS();
    EXPECT_EQ(wire(), "f41");
    EXPECT_EQ(d.ctcss_tone, 41);
    EXPECT_EQ(pf.dlg.ctcssShown[1].selection, 12);
}

TEST_F(CtcssPanel, CancelOrAnUnknownTextSendsNothing) {
    d.ctcss_tone = 7;
    d.CmTxCTCSS();  // no answer scripted: Cancel
    typeIn("99.9");
    d.CmTxCTCSS();
    EXPECT_EQ(pf.dlg.ctcssShown.size(), 2u);
    EXPECT_TRUE(pf.radio.frames.empty());
    EXPECT_EQ(d.ctcss_tone, 7);
}

TEST_F(CtcssPanel, ARefusedToneKeepsThePreviousOne) {
    d.ctcss_tone = 3;
    pf.radio.onFrame = ScriptedSerial::refuse("f");
    choose(20);
    d.CmTxCTCSS();
    EXPECT_EQ(d.ctcss_tone, 3);
    ASSERT_EQ(pf.dlg.shown.size(), 1u);
    EXPECT_EQ(pf.dlg.shown[0].text, "Unable to command CTCSS Tone Frequency.\nPlease check radio.");

    d.CmTxCTCSS();
    ASSERT_EQ(pf.dlg.ctcssShown.size(), 2u);
    EXPECT_EQ(pf.dlg.ctcssShown[1].selection, 3);
}

TEST(CtcssToneForm, ExchangesTheHighlightedEntryAndTheTypedText) {
    CtcssToneDialog form;
    form.load(ctcssRecord(12));
    QComboBox* list = form.toneList();
    ASSERT_EQ(list->count(), 42);
    EXPECT_EQ(list->currentText(), "100.0");
    EXPECT_EQ(list->itemText(41), "254.1");

    TCTCSSToneStruct r;
    list->setCurrentIndex(20);
    form.store(r);
    EXPECT_EQ(r.selection, 20);
    EXPECT_STREQ(r.text, "131.8");

    list->setEditText("103.5");  // typed over the highlighted entry
    form.store(r);
    EXPECT_EQ(r.selection, -1);
    EXPECT_STREQ(r.text, "103.5");
    EXPECT_EQ(ctcssChoice(r), 13);
}
