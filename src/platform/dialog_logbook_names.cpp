// "ZT640R Logbook Names": the logbook files in a drop-down list with an edit field.
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>
#include <cstring>

#include "platform/dialogs_qt.h"
#include "ui_logbook_names.h"

bool QtDialogs::logbookName(LogbookNameStruct& record) {
    QDialog dialog(owner());
    Ui::LogbookNames ui;
    ui.setupUi(&dialog);
    QComboBox* list = ui.names;
    for (const std::string& n : record.names)
        list->addItem(QString::fromLatin1(n.data(), static_cast<qsizetype>(n.size())));
    list->lineEdit()->setMaxLength(static_cast<int>(sizeof record.text) - 1);
    const int count = static_cast<int>(record.names.size());
    if (record.selection >= 0 && record.selection < count) {
        list->setCurrentIndex(record.selection);
    } else {
        list->setCurrentIndex(-1);
        list->setEditText(
            QString::fromLatin1(record.text, static_cast<qsizetype>(strnlen(record.text, sizeof record.text))));
    }
    if (dialog.exec() != QDialog::Accepted) return false;

    // A name typed over the highlighted entry leaves nothing selected.
    const QString typed = list->currentText();
    const int current = list->currentIndex();
    record.selection = current >= 0 && list->itemText(current) == typed ? current : -1;
    const QByteArray bytes = typed.toLatin1();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), sizeof record.text - 1);
    std::memcpy(record.text, bytes.constData(), n);
    std::memset(record.text + n, 0, sizeof record.text - n);
    return true;
}
