#include "accessibility/panel_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "accessibility/accessible_texts.h"
#include "accessibility/read_only_text.h"
#include "accessibility/reader_setting.h"
#include "accessibility/window_accessible.h"
#include "core/dframe.h"
#include "functions/rules/setting_bars.h"

namespace {
QAccessible::Role roleOf(ElementKind k) {
    switch (k) {
        case ElementKind::Text:
            // A value stepped by Up and Down: readers speak a spin box's value changes, with
            // its text as the value.
            return QAccessible::SpinBox;
        case ElementKind::Field:
            return QAccessible::StaticText;
        case ElementKind::Button:
            return QAccessible::Button;
        case ElementKind::Slider:
            return QAccessible::Slider;
        case ElementKind::Meter:
            return QAccessible::ProgressBar;
        case ElementKind::Table:
            return QAccessible::Table;
        case ElementKind::Row:
            return QAccessible::Row;
    }
    return QAccessible::StaticText;
}

// The frequencies and the bars have a number. A meter has none: its reading is in its own
// unit (S units, watts, the SWR), which no share of a range says.
bool hasValue(ElementKind k) {
    return k == ElementKind::Slider || k == ElementKind::Text;
}

// One drawn element. It holds only its key: every question is answered from the window's
// state as it is now.
class ElementInterface : public QAccessibleInterface, public ReadOnlyText, public QAccessibleValueInterface {
public:
    ElementInterface(PanelAccess& access, int key) : access_(&access), key_(key) {}

    bool isValid() const override {
        PanelElement e;
        return get(e);
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return access_ ? access_->view().window()->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }
    QAccessibleInterface* parent() const override {
        PanelElement e;
        if (!get(e)) return nullptr;
        if (e.parent == 0) return QAccessible::queryAccessibleInterface(&access_->view());
        return access_->interfaceFor(e.parent);
    }
    QAccessibleInterface* child(int index) const override {
        if (!access_) return nullptr;
        const std::vector<int> keys = access_->childKeys(key_);
        return index >= 0 && index < static_cast<int>(keys.size()) ? access_->interfaceFor(keys[index])
                                                                   : nullptr;
    }
    int childCount() const override {
        return access_ ? static_cast<int>(access_->childKeys(key_).size()) : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        PanelElement e;
        if (!get(e)) return QString();
        switch (t) {
            case QAccessible::Name:
                return e.name;
            case QAccessible::Description:
                // A frequency's text is its reading: a description would say it twice.
                return e.kind == ElementKind::Text ? QString() : e.value;
            case QAccessible::Value:
                return e.value;
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        PanelElement e;
        if (!get(e)) return QRect();
        return QRect(access_->view().mapToGlobal(e.rect.topLeft()), e.rect.size());
    }
    QAccessible::Role role() const override {
        PanelElement e;
        return get(e) ? roleOf(e.kind) : QAccessible::NoRole;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        PanelElement e;
        if (!get(e)) {
            s.invalid = true;
            return s;
        }
        s.focusable = e.kind != ElementKind::Table;
        s.focused = access_->focusedKey() == key_;
        s.readOnly = !e.settable;
        s.disabled = e.greyed;
        s.selectable = e.kind == ElementKind::Row;
        s.selected = e.selected;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        PanelElement e;
        if (!get(e)) return nullptr;
        if (t == QAccessible::TextInterface && e.kind != ElementKind::Table)
            return static_cast<QAccessibleTextInterface*>(static_cast<ReadOnlyText*>(this));
        if (t == QAccessible::ValueInterface && hasValue(e.kind))
            return static_cast<QAccessibleValueInterface*>(this);
        return nullptr;
    }

    // The value's text, read-only.
    QString shownText() const override { return text(QAccessible::Value); }
    // On the tuned frequency the caret rests on the digit the tuning keys step.
    int cursorPosition() const override {
        PanelElement e;
        if (!get(e) || e.kind != ElementKind::Text || !access_->tunedHere(key_)) return 0;
        // digitPosition returns -1 when the text has no such digit, as in "entry 14" where no
        // digit comes before the first blank; the caret then rests at 0.
        return std::max(0, digitPosition(e.value, access_->digit()));
    }

    QVariant currentValue() const override { return number(&PanelElement::current); }
    void setCurrentValue(const QVariant& value) override {
        if (access_) access_->setValue(key_, value.toDouble());
    }
    QVariant maximumValue() const override { return number(&PanelElement::maximum); }
    QVariant minimumValue() const override { return number(&PanelElement::minimum); }
    QVariant minimumStepSize() const override { return number(&PanelElement::step); }

private:
    // The single gate to the state: it fails both when the PanelAccess is gone and when the key is
    // not on the panel now. Callers must not use e after a false.
    bool get(PanelElement& e) const { return access_ && access_->element(key_, e); }
    QVariant number(double PanelElement::*m) const {
        PanelElement e;
        return get(e) ? QVariant(e.*m) : QVariant();
    }

    // A QPointer turns null when the PanelAccess is destroyed, so a late question ends in get()
    // rather than in a dangling pointer.
    QPointer<PanelAccess> access_;
    int key_;
};

// The view: its children are the elements on the panel's own level.
class PanelViewInterface : public QAccessibleWidget {
public:
    // QAccessibleWidget would list child widgets; the child functions below replace that with the
    // drawn elements whose parent key is 0.
    explicit PanelViewInterface(QWidget* view) : QAccessibleWidget(view, QAccessible::Client) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return QStringLiteral("Front panel");
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return access() ? static_cast<int>(access()->childKeys(0).size()) : 0; }
    QAccessibleInterface* child(int index) const override {
        PanelAccess* a = access();
        if (!a) return nullptr;
        const std::vector<int> keys = a->childKeys(0);
        return index >= 0 && index < static_cast<int>(keys.size()) ? a->interfaceFor(keys[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child) return i;
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        PanelAccess* a = access();
        return a ? a->interfaceFor(a->focusedKey()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i); c && c->rect().contains(x, y)) return c;
        return nullptr;
    }

private:
    // The view's access object, once installed.
    PanelAccess* access() const {
        // PanelAccess makes itself a direct child of the view, which is how it is found here.
        // Until it is installed this is null, and the view reports no children.
        return widget()->findChild<PanelAccess*>(QString(), Qt::FindDirectChildrenOnly);
    }
};

// Window classes are offered first. A null result tells Qt that this factory has no interface for
// the class, and the isWidgetType test is what permits the static_cast.
QAccessibleInterface* panelFactory(const QString& className, QObject* object) {
    if (QAccessibleInterface* w = windowInterface(className, object)) return w;
    if (className != QLatin1String("PanelView") || !object || !object->isWidgetType()) return nullptr;
    return new PanelViewInterface(static_cast<QWidget*>(object));
}
}  // namespace

PanelAccess::PanelAccess(DFrame& frame, QWidget& view, Notify listener)
    : QObject(&view), frame_(frame), view_(view), listener_(listener) {
    // With an interval of 0 the check runs once control is back in the event loop, after the paint
    // that asked for it has finished. The trailing timer gets its interval in follow().
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    trailing_.setSingleShot(true);
    connect(&soon_, &QTimer::timeout, this, &PanelAccess::check);
    connect(&trailing_, &QTimer::timeout, this, &PanelAccess::check);
    clock_.start();
    view.installEventFilter(this);
}

PanelAccess::~PanelAccess() {
    // The element interfaces have no QObject whose end would remove them, so they are unregistered
    // and deleted here by id.
    for (const auto& [key, id] : ids_) QAccessible::deleteAccessibleInterface(id);
}

// Builds the whole element list for a single lookup; the match is moved out of that temporary
// list. On false, out is left untouched.
bool PanelAccess::element(int key, PanelElement& out) const {
    for (PanelElement& e : elements())
        if (e.key == key) {
            out = std::move(e);
            return true;
        }
    return false;
}

std::vector<int> PanelAccess::childKeys(int parent) const {
    std::vector<int> keys;
    for (const PanelElement& e : elements())
        if (e.parent == parent && e.key != parent) keys.push_back(e.key);
    return keys;
}

QAccessibleInterface* PanelAccess::interfaceFor(int key) {
    // A key already registered gets its old interface back even if the element is not drawn at the
    // moment; one never seen yet gets an interface only while it is drawn.
    if (auto it = ids_.find(key); it != ids_.end()) return QAccessible::accessibleInterface(it->second);
    PanelElement e;
    if (!element(key, e)) return nullptr;
    auto* iface = new ElementInterface(*this, key);
    ids_[key] = QAccessible::registerAccessibleInterface(iface);
    return iface;
}

int PanelAccess::tunedKey() const {
    return frame_.fClick == click::FreqB ? element::TransmitFrequency : element::ReceiveFrequency;
}

bool PanelAccess::tunedHere(int key) const {
    return key == tunedKey();
}

int PanelAccess::digit() const {
    return frame_.digit;
}

void PanelAccess::setValue(int key, double value) {
    // The value is the number the bar prints: the keyboard position that prints the nearest
    // one, within the keyboard's range; a value that is no number sets nothing.
    if (key == element::UpperBar || key == element::LowerBar) {
        const int bar = key == element::UpperBar ? kUpperBar : kLowerBar;
        const int id = bar == 6 ? frame_.pot_0 : frame_.pot_1;
        int lo, hi;
        barPositionRange(frame_, bar, lo, hi);
        if (const auto pos = nearestPosition(value, lo, hi, [id](int p) { return barNumber(id, p); }))
            setBarByReader(frame_, bar, *pos);
    } else if (key == element::Volume) {
        if (const auto v = nearestPosition(value, 0, 255, [](int p) { return volumeShare(p); }))
            setVolumeByReader(frame_, *v);
    }
}

bool PanelAccess::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &view_) {
        if (event->type() == QEvent::FocusIn) focus_.key = -1;  // announce the element again
        if (event->type() == QEvent::MouseButtonPress) tuning_ = false;
        if (event->type() == QEvent::KeyPress) {
            followTuningKeys(static_cast<QKeyEvent*>(event)->key());
            // The keys that move the keyboard between controls and digits, and the tuning keys,
            // take the reader back from the meters.
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down:
                case Qt::Key_Escape:
                    frame_.meter_focus = 0;
                    break;
                default:
                    break;
            }
        }
        if (event->type() == QEvent::Paint || event->type() == QEvent::FocusIn) {
            if (!soon_.isActive()) soon_.start();
        }
    }
    return false;
}

int PanelAccess::focusedKey() const {
    if (tuning_ && frame_.meter_focus == 0 && !tableOnPanel(frame_)) return tunedKey();
    return focusedElement(frame_);
}

void PanelAccess::followTuningKeys(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            // They tune, and move the digit, whatever control is selected: the reader goes to
            // the frequency to hear it (a reader speaks changes of the element it is on only).
            tuning_ = true;
            break;
        case Qt::Key_Shift:  // the 5x tuning modifiers are part of the tuning
        case Qt::Key_CapsLock:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
        case Qt::Key_AltGr:
            break;
        default:
            // Any other key acts on the selected control: the reader is back on it first.
            tuning_ = false;
            break;
    }
}

void PanelAccess::check() {
    if (!listener_ && !QAccessible::isActive()) return;
    // A table in place of the Current Settings block, or back: the panel's children changed.
    const bool table = tableOnPanel(frame_);
    if (table != tableShown_) {
        tableShown_ = table;
        QAccessibleEvent reorder(&view_, QAccessible::ObjectReorder);
        send(&reorder);
    }

    PanelElement focused, tuned;
    if (!element(focusedKey(), focused)) return;
    if (focused.key != focus_.key) {
        // The move says the value: the next change is news at once.
        focus_ = {focused.key, focused.value, clock_.elapsed() - kMinInterval};
        announceFocus(focused);
    } else {
        follow(focus_, focused);
    }
    // The up and down keys tune the frequency that holds the digit cursor whatever control is
    // selected: it speaks as well.
    if (tunedKey() != focused.key && element(tunedKey(), tuned)) {
        if (tuned.key != tuned_.key)
            tuned_ = {tuned.key, tuned.value, -kMinInterval};
        else
            follow(tuned_, tuned);
    } else {
        tuned_ = {};
    }
}

void PanelAccess::follow(Watched& w, const PanelElement& e) {
    // A meter is read when it takes the focus and when the reader asks: a moving needle
    // announced would talk over everything else.
    if (e.kind == ElementKind::Meter) return;
    if (e.value == w.value) return;
    const qint64 since = clock_.elapsed() - w.announced;
    if (since < kMinInterval) {
        const int wait = static_cast<int>(kMinInterval - since);
        if (!trailing_.isActive() || trailing_.remainingTime() > wait) trailing_.start(wait);
        return;
    }
    const QString before = w.value;
    w.value = e.value;
    w.announced = clock_.elapsed();
    announceChange(e, before);
}

// The events live on the caller's stack, so a listener must not keep the pointer after it returns.
void PanelAccess::send(QAccessibleEvent* event) {
    if (listener_)
        listener_(event);
    else
        QAccessible::updateAccessibility(event);
}

void PanelAccess::announceFocus(const PanelElement& e) {
    // check() has already noted the element as focused by now; the FocusIn handler clears that
    // note so the focus is announced when the keyboard comes back to the view.
    if (!view_.hasFocus()) return;
    QAccessibleEvent ev(interfaceFor(e.key), QAccessible::Focus);
    send(&ev);
}

void PanelAccess::announceChange(const PanelElement& e, const QString& before) {
    QAccessibleInterface* iface = interfaceFor(e.key);
    if (!iface) return;
    if (hasValue(e.kind)) {
        QAccessibleValueChangeEvent ev(iface, e.current);
        send(&ev);
    }
    // The whole text is replaced: what was said goes, what is drawn now comes.
    if (!before.isEmpty()) {
        QAccessibleTextRemoveEvent removed(iface, 0, before);
        send(&removed);
    }
    QAccessibleTextInsertEvent inserted(iface, 0, e.value);
    send(&inserted);
}

void installPanelAccessibility(DFrame& frame) {
    // The factory serves the whole process and is installed once, while a PanelAccess is made on
    // each call. The view owns it, so the bare new needs no delete.
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(panelFactory);
        installed = true;
    }
    if (QWidget* view = frame.centralWidget()) new PanelAccess(frame, *view);
}

void DFrame::MeterFocus() {
    // Steps 0, 1, 2, 3 and back to 0, where 0 leaves the meters. The repaint asked for below is
    // what leads to check() and the announcement.
    meter_focus = (meter_focus + 1) % 4;
    if (QWidget* view = centralWidget()) view->update();
}
