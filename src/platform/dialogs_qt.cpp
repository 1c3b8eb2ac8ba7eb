#include "platform/dialogs_qt.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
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

std::string latin1Held(const QString& typed) {
    std::string held;
    held.reserve(static_cast<std::size_t>(typed.size()));
    // A character outside the first plane comes as two surrogates, neither of them Latin-1.
    for (const QChar c : typed)
        if (c.unicode() <= 0xFF) held += static_cast<char>(c.unicode());
    return held;
}

QWidget* QtDialogs::owner() {
    if (parent_) return parent_;
    QWidget* w = QApplication::activeWindow();
    if (!w && lastOwner_ && lastOwner_->isVisible()) w = lastOwner_;
    if (!w)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(top) && top->isVisible()) {
                w = top;
                break;
            }
    lastOwner_ = w;
    return w;
}

void QtDialogs::prepareMessage(QMessageBox& box, const std::string& message, const std::string& caption,
                               Buttons buttons) {
    // The window system is given the application's name for an empty title; one blank keeps
    // the title bar empty.
    box.setWindowTitle(caption.empty() ? QStringLiteral(" ") : text(caption));
    box.setText(text(message));
    switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Ok);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
        case Buttons::RetryCancel:
            box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
            box.setDefaultButton(QMessageBox::Retry);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
}

Answer QtDialogs::messageBox(const std::string& message, const std::string& caption, Buttons buttons) {
    QMessageBox box(owner());
    prepareMessage(box, message, caption, buttons);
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
    return input(caption, prompt, initial, limit, DialogKind::Other);
}

std::optional<std::string> QtDialogs::frequencyBox(const std::string& caption, const std::string& prompt,
                                                   const std::string& initial, int limit) {
    return input(caption, prompt, initial, limit, DialogKind::Frequency);
}

std::optional<std::string> QtDialogs::input(const std::string& caption, const std::string& prompt,
                                            const std::string& initial, int limit, DialogKind kind) {
    QInputDialog dialog(owner());
    markDialogKind(dialog, kind);
    prepareInput(dialog, caption, prompt, initial, limit);
    releasePointerGrab();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return latin1Held(dialog.textValue());
}
