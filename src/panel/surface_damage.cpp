#include "panel/surface_damage.h"

#include <cstring>

QRect takeChangedPixels(const QImage& surface, QImage& shown, const QRect& area) {
    const QRect r = area & surface.rect();
    if (r.isEmpty()) return {};
    if (shown.size() != surface.size() || shown.format() != surface.format() || surface.depth() != 32) {
        shown = surface.copy();
        return r;
    }
    int top = -1, bottom = -1, left = r.right() + 1, right = r.left() - 1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* now = reinterpret_cast<const quint32*>(surface.constScanLine(y));
        auto* was = reinterpret_cast<quint32*>(shown.scanLine(y));
        if (std::memcmp(now + r.left(), was + r.left(), sizeof(quint32) * r.width()) == 0) continue;
        int x0 = r.left(), x1 = r.right();
        while (now[x0] == was[x0]) ++x0;
        while (now[x1] == was[x1]) --x1;
        std::memcpy(was + x0, now + x0, sizeof(quint32) * (x1 - x0 + 1));
        if (top < 0) top = y;
        bottom = y;
        left = std::min(left, x0);
        right = std::max(right, x1);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
