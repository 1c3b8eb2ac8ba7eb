// The main menu: the bar built from the menu table, its check marks, and the dispatch of
// command ids from the menu and from the other windows.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <string>

#include "core/dframe.h"
#include "core/menu_table.h"

namespace {
// The popup for a path, made (with the popups above it) the first time the path turns up, so
// the popups stand in the order of their first item.
QMenu* popupFor(const std::string& path, QMenuBar* bar, std::map<std::string, QMenu*>& made, DFrame& frame) {
    if (auto it = made.find(path); it != made.end()) return it->second;
    const std::string::size_type cut = path.rfind('>');
    const char* caption = popupCaption(path.c_str());
    const QString title = QString::fromUtf8(caption ? caption : path.c_str());
    QMenu* popup = cut == std::string::npos ? bar->addMenu(title)
                                            : popupFor(path.substr(0, cut), bar, made, frame)->addMenu(title);
    QObject::connect(popup, &QMenu::aboutToShow, &frame, [&frame, popup] { frame.EvInitMenu(popup); });
    made.emplace(path, popup);
    return popup;
}

void connectCommand(QAction* action, DFrame& frame, int id) {
    action->setData(id);
    QObject::connect(action, &QAction::triggered, &frame, [&frame, id] { frame.command(id); });
}
}  // namespace

void buildMainMenu(DFrame& frame, QMenuBar* bar) {
    std::map<std::string, QMenu*> made;
    for (int i = 0; i < kMainMenuCount; ++i) {
        const MenuItem& item = kMainMenu[i];
        const QString text = QString::fromUtf8(item.text);
        QAction* action =
            *item.path ? popupFor(item.path, bar, made, frame)->addAction(text) : bar->addAction(text);
        action->setCheckable(item.checked != nullptr);
        connectCommand(action, frame, item.id);
    }
}

void DFrame::EvInitMenu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            EvInitMenu(sub);
            continue;
        }
        bool ok = false;
        const int id = action->data().toInt(&ok);
        if (!ok) continue;
        const MenuItem* item = findMenuItem(id);
        if (item && item->checked) MenuCheckMark(action, item->checked(*this) ? 1 : 0);
    }
}

void DFrame::MenuCheckMark(QAction* item, int on) {
    item->setChecked(on != 0);
}

void DFrame::command(int id) {
    if (const MenuItem* item = findMenuItem(id)) {
        (this->*item->handler)();
        return;
    }
    for (int i = 0; i < kExtraCommandCount; ++i) {
        if (kExtraCommands[i].id != id) continue;
        kExtraCommands[i].handler(*this);
        return;
    }
}
