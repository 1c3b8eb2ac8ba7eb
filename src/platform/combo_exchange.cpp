#include "platform/combo_exchange.h"

#include <QLineEdit>
#include <algorithm>
#include <cstring>

void loadCombo(QComboBox* list, const std::vector<std::string>& entries, int selection, const char* text,
               std::size_t textSize) {
    for (const std::string& e : entries)
        list->addItem(QString::fromLatin1(e.data(), static_cast<qsizetype>(e.size())));
    list->lineEdit()->setMaxLength(static_cast<int>(textSize) - 1);
    if (selection >= 0 && selection < static_cast<int>(entries.size())) {
        list->setCurrentIndex(selection);
    } else {
        list->setCurrentIndex(-1);
        list->setEditText(QString::fromLatin1(text, static_cast<qsizetype>(strnlen(text, textSize))));
    }
}

void storeCombo(const QComboBox* list, int& selection, char* text, std::size_t textSize) {
    const QString typed = list->currentText();
    const int current = list->currentIndex();
    selection = current >= 0 && list->itemText(current) == typed ? current : -1;
    const QByteArray bytes = typed.toLatin1();
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(bytes.size()), textSize - 1);
    std::memcpy(text, bytes.constData(), n);
    std::memset(text + n, 0, textSize - n);
}
