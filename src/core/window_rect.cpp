#include "core/window_rect.h"

QRect usableWindowRect(QRect stored, const QList<QRect>& screens) {
    if (stored.width() < kMinWindowWidth || stored.height() < kMinWindowHeight) return kFactoryWindowRect;
    // Enough of the top edge to take hold of the window with the pointer.
    const QRect grip(stored.x(), stored.y(), stored.width(), 20);
    for (const QRect& screen : screens) {
        const QRect on = screen.intersected(grip);
        if (on.width() >= 40 && on.height() >= 10) return stored;
    }
    return screens.isEmpty() ? stored : kFactoryWindowRect;
}
