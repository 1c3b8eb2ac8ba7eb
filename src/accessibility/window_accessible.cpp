/*
 * Gives a drawn window an accessible tree one level deep: the window itself, and under it a child
 * for each entry of windowParts, known by its index alone. windowInterface makes the window's
 * interface when that list is not empty; its child calls go to partInterface, which creates a
 * child at the first request and later hands out the same one through the window's PartRegistry.
 * The children store neither text nor position but ask windowParts again on each call, so a reader
 * gets the present state.
 */
#include "accessibility/window_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <map>

#include "accessibility/read_only_text.h"
#include "accessibility/window_parts.h"

namespace {
// The parts' interfaces of one window, kept while the window lives.
class PartRegistry : public QObject {
public:
    explicit PartRegistry(QWidget& window) : QObject(&window) {
        setObjectName(QStringLiteral("zt640PartRegistry"));
    }
    // Qt's accessibility cache owns the registered interfaces, and the parts have no QObject whose
    // end would make Qt drop them. Without this loop they would stay in the cache after the window
    // is gone.
    ~PartRegistry() override {
        for (const auto& [index, id] : ids) QAccessible::deleteAccessibleInterface(id);
    }
    std::map<int, unsigned> ids;
};

// PartRegistry has no Q_OBJECT, so findChild cannot tell it by type from another QObject child;
// the object name set in the constructor is what identifies it, and no other direct child may
// carry it.
PartRegistry& registryOf(QWidget& window) {
    if (auto* r =
            window.findChild<PartRegistry*>(QStringLiteral("zt640PartRegistry"), Qt::FindDirectChildrenOnly))
        return *r;
    return *new PartRegistry(window);
}

QAccessibleInterface* partInterface(QWidget& window, int index);

// One drawn part: a label or a button with its text.
class PartInterface : public QAccessibleInterface, public ReadOnlyText {
public:
    PartInterface(QWidget& window, int index) : window_(&window), index_(index) {}

    bool isValid() const override {
        WindowPart p;
        return get(p);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        WindowPart p;
        if (!get(p)) return QString();
        if (t == QAccessible::Name) return p.name;
        if (t == QAccessible::Description || t == QAccessible::Value) return p.value;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // windowParts gives window coordinates, Qt wants screen coordinates: the corner is mapped, the
    // size stays.
    QRect rect() const override {
        WindowPart p;
        if (!get(p)) return QRect();
        return QRect(window_->mapToGlobal(p.rect.topLeft()), p.rect.size());
    }
    QAccessible::Role role() const override {
        WindowPart p;
        if (!get(p)) return QAccessible::NoRole;
        return p.button ? QAccessible::Button : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invalid = !isValid();
        return s;
    }
    // With two base classes the text interface lies at another address than the
    // QAccessibleInterface, so the casts must come before the conversion to void*.
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::TextInterface
                   ? static_cast<QAccessibleTextInterface*>(static_cast<ReadOnlyText*>(this))
                   : nullptr;
    }

    QString shownText() const override { return text(QAccessible::Value); }

private:
    // Fails once the window is destroyed, as the QPointer is then null, or when the index is past
    // the list; callers then answer with an empty text, rectangle or NoRole.
    bool get(WindowPart& out) const {
        if (!window_) return false;
        const std::vector<WindowPart> parts = windowParts(*window_);
        if (index_ < 0 || index_ >= static_cast<int>(parts.size())) return false;
        out = parts[static_cast<std::size_t>(index_)];
        return true;
    }

    QPointer<QWidget> window_;
    int index_;
};

// The same index must give the same pointer while the window lives, since indexOfChild compares
// pointers. Registering passes ownership to Qt, so callers must not delete the result.
QAccessibleInterface* partInterface(QWidget& window, int index) {
    PartRegistry& r = registryOf(window);
    if (auto it = r.ids.find(index); it != r.ids.end()) return QAccessible::accessibleInterface(it->second);
    auto* iface = new PartInterface(window, index);
    r.ids[index] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

// The window: its children are its drawn parts.
class DrawnWindowInterface : public QAccessibleWidget {
public:
    explicit DrawnWindowInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(windowParts(*widget()).size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        return partInterface(*widget(), index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    // Takes screen coordinates; where parts overlap, the lower index wins.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
};
}  // namespace

// The class name only narrows the choice to plain widgets; the part list decides which of them get
// an interface.
QAccessibleInterface* windowInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(object);
    if (windowParts(*w).empty()) return nullptr;
    return new DrawnWindowInterface(w);
}
