// "ANTENNA PORT FREQUENCY BANDS".
#include "platform/dialog_antenna_ports.h"

#include <QDialog>
#include <QLineEdit>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_antenna_ports.h"

namespace {

constexpr int kRows = 10;

// The field of control `id` (101 to 130).
QLineEdit* field(const QDialog& form, int id) {
    return form.findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

// Texts travel as Latin-1, one byte per character, into the record's fixed-size fields.
template <std::size_t N>
void put(QLineEdit* edit, const char (&text)[N]) {
    if (edit) edit->setText(QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, N))));
}

template <std::size_t N>
void take(const QLineEdit* edit, char (&text)[N]) {
    std::memset(text, 0, N);
    if (!edit) return;
    const QByteArray bytes = edit->text().toLatin1();
    std::memcpy(text, bytes.constData(),
                std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), N - 1));
}

class AntennaPortForm : public QDialog {
public:
    explicit AntennaPortForm(QWidget* parent) : QDialog(parent) { ui.setupUi(this); }

private:
    Ui::AntennaPorts ui;
};

}  // namespace

std::unique_ptr<QDialog> antennaPortForm(const TAntPortStruct& record, QWidget* parent) {
    auto form = std::make_unique<AntennaPortForm>(parent);
    for (int r = 0; r < kRows; ++r) {
        const auto& row = record.rows[r];
        put(field(*form, 101 + 3 * r), row.lower);
        put(field(*form, 102 + 3 * r), row.upper);
        put(field(*form, 103 + 3 * r), row.port);
    }
    return form;
}

void readAntennaPortForm(const QDialog& form, TAntPortStruct& record) {
    for (int r = 0; r < kRows; ++r) {
        auto& row = record.rows[r];
        take(field(form, 101 + 3 * r), row.lower);
        take(field(form, 102 + 3 * r), row.upper);
        take(field(form, 103 + 3 * r), row.port);
    }
}

bool QtDialogs::antennaPortBands(TAntPortStruct& record) {
    const auto form = antennaPortForm(record, owner());
    if (form->exec() != QDialog::Accepted) return false;
    readAntennaPortForm(*form, record);
    return true;
}
