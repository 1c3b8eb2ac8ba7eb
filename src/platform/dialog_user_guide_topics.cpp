// "ZT640R User Guide Topics": a drop-down list of the guide's topics with an edit field.
#include "platform/combo_exchange.h"
#include "platform/dialogs_qt.h"
#include "ui_user_guide_topics.h"

bool QtDialogs::userGuideTopics(TUGuideStruct& record) {
    QDialog dialog(owner());
    Ui::UserGuideTopics ui;
    ui.setupUi(&dialog);
    loadCombo(ui.topics, record.topics, record.selection, record.text, sizeof record.text);
    if (dialog.exec() != QDialog::Accepted) return false;
    storeCombo(ui.topics, record.selection, record.text, sizeof record.text);
    return true;
}
