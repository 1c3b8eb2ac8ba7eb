#include "platform/dialogs_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A pointer grab outlives a modal box and covers the whole desktop: nothing could be clicked,
// the box included. Whoever holds it lets go first.
void releasePointerGrab() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
}

QString text(const std::string& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

QWidget* QtDialogs::owner() const {
    return parent_ ? parent_ : QApplication::activeWindow();
}

Answer QtDialogs::messageBox(const std::string& message, const std::string& caption, Buttons buttons) {
    const bool retry = buttons == Buttons::RetryCancel;
    QMessageBox box(QMessageBox::NoIcon, text(caption), text(message),
                    (retry ? QMessageBox::Retry : QMessageBox::Ok) | QMessageBox::Cancel, owner());
    box.setDefaultButton(retry ? QMessageBox::Retry : QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Cancel);
    releasePointerGrab();
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok:
            return Answer::Ok;
        case QMessageBox::Retry:
            return Answer::Retry;
        default:
            return Answer::Cancel;
    }
}

void QtDialogs::prepareInput(QInputDialog& dialog, const std::string& caption, const std::string& prompt,
                             const std::string& initial, int limit) {
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(text(caption));
    dialog.setLabelText(text(prompt));
    // The line edit exists once the input mode is set. Limit first, so that the initial text
    // is held to it as well.
    if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(limit > 0 ? limit : 32767);
    dialog.setTextValue(text(initial));
}

std::optional<std::string> QtDialogs::inputBox(const std::string& caption, const std::string& prompt,
                                               const std::string& initial, int limit) {
    QInputDialog dialog(owner());
    prepareInput(dialog, caption, prompt, initial, limit);
    releasePointerGrab();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue().toLatin1().toStdString();
}
