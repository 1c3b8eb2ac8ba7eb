// "ZT640R CTCSS Tone Frequencies".
#include "platform/dialog_ctcss_tone.h"

#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_ctcss_tone.h"

namespace {
constexpr int kTextLimit = 12;
}  // namespace

CtcssToneDialog::CtcssToneDialog(QWidget* parent) : QDialog(parent), ui(new Ui::CtcssTone) {
    ui->setupUi(this);
    if (QLineEdit* edit = ui->combo131->lineEdit()) edit->setMaxLength(kTextLimit);
}

CtcssToneDialog::~CtcssToneDialog() = default;

void CtcssToneDialog::load(const TCTCSSToneStruct& record) {
    ui->combo131->clear();
    for (const std::string& tone : record.list)
        ui->combo131->addItem(QString::fromLatin1(tone.data(), static_cast<qsizetype>(tone.size())));
    const int n = ui->combo131->count();
    if (record.selection >= 0 && record.selection < n) {
        ui->combo131->setCurrentIndex(record.selection);
    } else {
        ui->combo131->setCurrentIndex(-1);
        ui->combo131->setEditText(QString::fromLatin1(
            record.text, static_cast<qsizetype>(strnlen(record.text, sizeof record.text))));
    }
}

void CtcssToneDialog::store(TCTCSSToneStruct& record) const {
    const QString typed = ui->combo131->currentText();
    const QByteArray bytes = typed.toLatin1();
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), sizeof record.text - 1);
    std::memset(record.text, 0, sizeof record.text);
    std::memcpy(record.text, bytes.constData(), n);
    // Typing into the field leaves the list's current entry behind it: it only counts while
    // the field still shows it.
    const int index = ui->combo131->currentIndex();
    record.selection = index >= 0 && ui->combo131->itemText(index) == typed ? index : -1;
}

QComboBox* CtcssToneDialog::toneList() const {
    return ui->combo131;
}

bool QtDialogs::ctcssTone(TCTCSSToneStruct& record) {
    CtcssToneDialog dialog(owner());
    dialog.load(record);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store(record);
    return true;
}
