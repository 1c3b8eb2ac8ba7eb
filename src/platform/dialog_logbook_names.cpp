// "ZT640R Logbook Names": the logbook files in a drop-down list with an edit field.
#include "platform/combo_exchange.h"
#include "platform/dialogs_qt.h"
#include "ui_logbook_names.h"

bool QtDialogs::logbookName(LogbookNameStruct& record) {
    QDialog dialog(owner());
    Ui::LogbookNames ui;
    ui.setupUi(&dialog);
    loadCombo(ui.names, record.names, record.selection, record.text, sizeof record.text);
    if (dialog.exec() != QDialog::Accepted) return false;
    storeCombo(ui.names, record.selection, record.text, sizeof record.text);
    return true;
}
