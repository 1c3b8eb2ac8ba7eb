#pragma once
// The "BAND SELECTION" form: start, stop and step of a band scan in kilohertz. The transfer
// record goes into the three fields before the dialog opens and comes back out after OK.
#include <QDialog>
#include <memory>

#include "platform/dialog_records.h"

namespace Ui {
class BandSelection;
}
class QLineEdit;

class BandSelectionDialog : public QDialog {
public:
    explicit BandSelectionDialog(QWidget* parent = nullptr);
    ~BandSelectionDialog() override;

    void load(const TScanStruct& record);
    void store(TScanStruct& record) const;

    QLineEdit* startField() const;
    QLineEdit* stopField() const;
    QLineEdit* stepField() const;

private:
    std::unique_ptr<Ui::BandSelection> ui;
};
