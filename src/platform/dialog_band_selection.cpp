// "BAND SELECTION".
#include "platform/dialog_band_selection.h"

#include <algorithm>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_band_selection.h"

namespace {
// The fields hold Latin-1 text, one byte per character, like the records they come from.
template <std::size_t N>
void setField(QLineEdit* edit, const char (&text)[N]) {
    edit->setText(QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, N))));
}

template <std::size_t N>
void getField(const QLineEdit* edit, char (&text)[N]) {
    const QByteArray bytes = edit->text().toLatin1();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), N - 1);
    std::memcpy(text, bytes.constData(), n);
    std::memset(text + n, 0, N - n);
}
}  // namespace

BandSelectionDialog::BandSelectionDialog(QWidget* parent) : QDialog(parent), ui(new Ui::BandSelection) {
    ui->setupUi(this);
}

BandSelectionDialog::~BandSelectionDialog() = default;

void BandSelectionDialog::load(const TScanStruct& record) {
    setField(ui->fstart, record.fstart);
    setField(ui->fstop, record.fstop);
    setField(ui->fstep, record.fstep);
}

void BandSelectionDialog::store(TScanStruct& record) const {
    getField(ui->fstart, record.fstart);
    getField(ui->fstop, record.fstop);
    getField(ui->fstep, record.fstep);
}

QLineEdit* BandSelectionDialog::startField() const {
    return ui->fstart;
}
QLineEdit* BandSelectionDialog::stopField() const {
    return ui->fstop;
}
QLineEdit* BandSelectionDialog::stepField() const {
    return ui->fstep;
}

bool QtDialogs::bandSelection(TScanStruct& record) {
    BandSelectionDialog dialog(owner());
    dialog.load(record);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store(record);
    return true;
}
