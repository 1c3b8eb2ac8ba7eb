// "Computer & Port Settings".
#include "platform/dialog_port_settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_port_settings.h"

namespace {
template <std::size_t N>
void setField(QLineEdit* edit, const char (&text)[N]) {
    edit->setText(QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, N))));
}

template <std::size_t N>
void getField(const QLineEdit* edit, char (&text)[N]) {
    const QByteArray bytes = edit->text().toLatin1();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), N - 1);
    std::memset(text, 0, N);
    std::memcpy(text, bytes.constData(), n);
}

// Only the boxes that are checked are set: the others of their group follow by themselves.
void check(QRadioButton* button, int on) {
    if (on == 1) button->setChecked(true);
}
}  // namespace

PortSettingsDialog::PortSettingsDialog(QWidget* parent) : QDialog(parent), ui(new Ui::PortSettings) {
    ui->setupUi(this);
    const auto refresh = [this] { showDevices(); };
    connect(ui->edit101, &QLineEdit::textChanged, this, refresh);
    connect(ui->edit102, &QLineEdit::textChanged, this, refresh);
    for (QRadioButton* type : {ui->type154, ui->type155, ui->type157, ui->type158})
        connect(type, &QRadioButton::toggled, this, refresh);
}

PortSettingsDialog::~PortSettingsDialog() = default;

void PortSettingsDialog::load(const TComPortStruct& record) {
    devicePath_ = record.devicePath;
    check(ui->os150, record.op_sys1);
    check(ui->os151, record.op_sys2);
    check(ui->os152, record.op_sys3);
    setField(ui->edit101, record.com_port);
    check(ui->type154, record.com_type1);
    check(ui->type155, record.com_type2);
    setField(ui->edit102, record.knob_port);
    check(ui->type157, record.knob_type1);
    check(ui->type158, record.knob_type2);
    showDevices();
}

void PortSettingsDialog::store(TComPortStruct& record) const {
    record.op_sys1 = ui->os150->isChecked() ? 1 : 0;
    record.op_sys2 = ui->os151->isChecked() ? 1 : 0;
    record.op_sys3 = ui->os152->isChecked() ? 1 : 0;
    getField(ui->edit101, record.com_port);
    record.com_type1 = ui->type154->isChecked() ? 1 : 0;
    record.com_type2 = ui->type155->isChecked() ? 1 : 0;
    getField(ui->edit102, record.knob_port);
    record.knob_type1 = ui->type157->isChecked() ? 1 : 0;
    record.knob_type2 = ui->type158->isChecked() ? 1 : 0;
}

void PortSettingsDialog::showDevices() {
    const auto device = [this](const QLineEdit* number, const QRadioButton* usb) {
        const int port = std::atoi(number->text().toLatin1().constData());
        if (port <= 0) return QStringLiteral("none");
        if (!devicePath_) return QString();
        return QString::fromStdString(devicePath_(port, usb->isChecked() ? 2 : 1));
    };
    ui->radioDevice->setText(device(ui->edit101, ui->type155));
    ui->knobDevice->setText(device(ui->edit102, ui->type158));
}

QRadioButton* PortSettingsDialog::button(int id) const {
    return findChild<QRadioButton*>(QStringLiteral("%1%2").arg(id < 153 ? "os" : "type").arg(id));
}

QLineEdit* PortSettingsDialog::field(int id) const {
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

QLabel* PortSettingsDialog::radioDevice() const {
    return ui->radioDevice;
}
QLabel* PortSettingsDialog::knobDevice() const {
    return ui->knobDevice;
}

bool QtDialogs::portSettings(TComPortStruct& record) {
    PortSettingsDialog dialog(owner());
    markDialogKind(dialog, DialogKind::PortSettings);
    dialog.load(record);
    if (dialog.exec() != QDialog::Accepted) return false;
    dialog.store(record);
    return true;
}
