#pragma once
// The "ZT640R CTCSS Tone Frequencies" form: a drop-down list of the tones whose edit field may
// also be typed into. The transfer record goes into the form before the dialog opens and
// comes back out after OK.
#include <QDialog>
#include <memory>

#include "platform/dialog_records.h"

namespace Ui {
class CtcssTone;
}
class QComboBox;

class CtcssToneDialog : public QDialog {
public:
    explicit CtcssToneDialog(QWidget* parent = nullptr);
    ~CtcssToneDialog() override;

    void load(const TCTCSSToneStruct& record);
    // The highlighted entry, or -1 with the typed text when the field no longer shows an entry.
    void store(TCTCSSToneStruct& record) const;

    QComboBox* toneList() const;

private:
    std::unique_ptr<Ui::CtcssTone> ui;
};
