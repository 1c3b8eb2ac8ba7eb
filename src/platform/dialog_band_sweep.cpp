// "BAND SWEEP SELECTIONS".
#include "platform/dialog_band_sweep.h"

#include <QRadioButton>
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_band_sweep.h"

namespace {
// The record's button states in control order, 135 to 148.
constexpr int kFirstButton = 135;
constexpr int kButtons = 14;

std::array<int*, kButtons> states(TSweepStruct& r) {
    return {&r.span1, &r.span2, &r.span3, &r.span4,  &r.span5,  &r.res1,   &r.res2,
            &r.res3,  &r.res4,  &r.res5,  &r.sweep1, &r.sweep2, &r.sweep3, &r.sweep4};
}
}  // namespace

BandSweepDialog::BandSweepDialog(QWidget* parent) : QDialog(parent), ui(new Ui::BandSweep) {
    ui->setupUi(this);
}

BandSweepDialog::~BandSweepDialog() = default;

QLineEdit* BandSweepDialog::centreField() const {
    return ui->edit101;
}

QRadioButton* BandSweepDialog::button(int id) const {
    return findChild<QRadioButton*>(QStringLiteral("button%1").arg(id));
}

void BandSweepDialog::load(const TSweepStruct& record) {
    // Latin-1, one byte per character, like the record's field.
    ui->edit101->setText(QString::fromLatin1(
        record.cfreq, static_cast<qsizetype>(strnlen(record.cfreq, sizeof record.cfreq))));
    TSweepStruct copy = record;
    const auto s = states(copy);
    // A group may start with no button checked: only checked states are applied, and the
    // form starts with none.
    for (int i = 0; i < kButtons; ++i)
        if (*s[i] == 1) button(kFirstButton + i)->setChecked(true);
}

void BandSweepDialog::store(TSweepStruct& record) const {
    const QByteArray bytes = ui->edit101->text().toLatin1();
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), sizeof record.cfreq - 1);
    std::memset(record.cfreq, 0, sizeof record.cfreq);
    std::memcpy(record.cfreq, bytes.constData(), n);
    const auto s = states(record);
    for (int i = 0; i < kButtons; ++i) *s[i] = button(kFirstButton + i)->isChecked() ? 1 : 0;
}

bool QtDialogs::bandSweepSettings(TSweepStruct& record) {
    BandSweepDialog dialog(owner());
    dialog.load(record);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store(record);
    return true;
}
