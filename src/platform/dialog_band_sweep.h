#pragma once
// The "BAND SWEEP SELECTIONS" form: the centre frequency and one radio button per span,
// resolution and sweep type. The transfer record goes into the controls before the dialog
// opens and comes back out after OK.
#include <QDialog>
#include <memory>

#include "platform/dialog_records.h"

namespace Ui {
class BandSweep;
}
class QLineEdit;
class QRadioButton;

class BandSweepDialog : public QDialog {
public:
    explicit BandSweepDialog(QWidget* parent = nullptr);
    ~BandSweepDialog() override;

    void load(const TSweepStruct& record);
    void store(TSweepStruct& record) const;

    QLineEdit* centreField() const;
    QRadioButton* button(int id) const;  // controls 135 to 148, or none

private:
    std::unique_ptr<Ui::BandSweep> ui;
};
