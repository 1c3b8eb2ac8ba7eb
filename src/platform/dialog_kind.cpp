#include "platform/dialog_kind.h"

#include <QVariant>
#include <QWidget>

namespace {
constexpr const char* kProperty = "zt640DialogKind";
}

void markDialogKind(QWidget& dialog, DialogKind kind) {
    dialog.setProperty(kProperty, static_cast<int>(kind));
}

DialogKind dialogKind(const QWidget& dialog) {
    const QVariant v = dialog.property(kProperty);
    return v.isValid() ? static_cast<DialogKind>(v.toInt()) : DialogKind::Other;
}
