// Submenus of the main menu opened as pop-ups at a point of the panel.
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <string>

#include "core/dframe.h"
#include "core/menu_table.h"

namespace {
// The submenu among `actions` whose caption is the one the menu table gives `path`.
QMenu* submenu(const QList<QAction*>& actions, const std::string& path) {
    const char* caption = popupCaption(path.c_str());
    if (!caption) return nullptr;
    const QString text = QString::fromUtf8(caption);
    for (QAction* a : actions)
        if (a->menu() && a->text() == text) return a->menu();
    return nullptr;
}
}  // namespace

// The path names the popups from the menu bar down, ">"-separated ("Filters>BPF"). A path the
// menu bar does not hold opens nothing.
void DFrame::popupMenu(const char* path, int x, int y) {
    // menuBar() would make an empty bar for a window built without one.
    const QMenuBar* bar = qobject_cast<QMenuBar*>(menuWidget());
    if (!bar) return;
    const std::string full(path);
    QList<QAction*> level = bar->actions();
    QMenu* menu = nullptr;
    for (std::string::size_type cut = 0;; ++cut) {
        cut = full.find('>', cut);
        menu = submenu(level, full.substr(0, cut));
        if (!menu) return;
        if (cut == std::string::npos) break;
        level = menu->actions();
    }
    QWidget* view = centralWidget();
    menu->popup(view ? view->mapToGlobal(QPoint(x, y)) : mapToGlobal(QPoint(x, y)));
}
