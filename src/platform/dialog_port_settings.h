#pragma once
// The "Computer & Port Settings" form: the operating system, and the radio's and the knob's
// port number and type, each shown with the device it stands for. The transfer record goes
// into the form before the dialog opens and comes back out after OK.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "platform/dialog_records.h"

namespace Ui {
class PortSettings;
}
class QLabel;
class QLineEdit;
class QRadioButton;

class PortSettingsDialog : public QDialog {
public:
    explicit PortSettingsDialog(QWidget* parent = nullptr);
    ~PortSettingsDialog() override;

    void load(const TComPortStruct& record);
    void store(TComPortStruct& record) const;

    // The controls by their resource ids: 150..152 the systems, 101 and 102 the port numbers,
    // 154/155 and 157/158 the radio's and the knob's types.
    QRadioButton* button(int id) const;
    QLineEdit* field(int id) const;
    QLabel* radioDevice() const;
    QLabel* knobDevice() const;

private:
    void showDevices();

    std::unique_ptr<Ui::PortSettings> ui;
    std::function<std::string(int, int)> devicePath_;
};
