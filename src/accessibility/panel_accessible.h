#pragma once
// The panel view to screen readers: an accessible interface for the view with one child per
// drawn element, and the events that let a reader follow it. The view is one image, so the
// children are built from the window's state (panel_elements.h); the events come from the
// view's paints: after a paint the element that has the keyboard is read again, and a change
// of its value or of the focus is announced, at most a few times a second.
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <vector>

#include "accessibility/panel_elements.h"

class DFrame;
class QAccessibleEvent;
class QAccessibleInterface;

class PanelAccess : public QObject {
    Q_OBJECT
public:
    // Where the announcements go: the accessibility bridge, or a listener of a test.
    using Notify = void (*)(QAccessibleEvent*);

    // Belongs to the frame's view; the frame outlives it. With the bridge it stays silent while
    // no reader is on the bus; a listener of its own hears everything.
    PanelAccess(DFrame& frame, QWidget& view, Notify listener = nullptr);
    ~PanelAccess() override;

    std::vector<PanelElement> elements() const { return panelElements(frame_); }
    bool element(int key, PanelElement& out) const;
    std::vector<int> childKeys(int parent) const;  // in panel order
    // The element the reader is on: the one with the keyboard, or the frequency the tuning keys
    // step while they are used with another control selected.
    int focusedKey() const;
    bool tunedHere(int key) const;  // the frequency the tuning keys step
    int digit() const;              // the tuning digit, 1 = units
    QWidget& view() const { return view_; }

    // One interface per element, kept for the view's lifetime so a reader's references stay good.
    QAccessibleInterface* interfaceFor(int key);

    // A bar set through the reader: the keyboard's path, with its lock and command gate.
    void setValue(int key, double value);

    // Reads the focused element again; called after each paint.
    void check();

    // At most this many milliseconds apart, the changes of one element's value are announced.
    static constexpr int kMinInterval = 250;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void send(QAccessibleEvent* event);
    void announceFocus(const PanelElement& e);
    void announceChange(const PanelElement& e, const QString& before);
    // An element whose value changes are announced: the one with the keyboard, and the
    // frequency the tuning keys step.
    struct Watched {
        int key = -1;
        QString value;
        qint64 announced = 0;  // the clock when its value was last announced
    };
    void follow(Watched& w, const PanelElement& e);
    void followTuningKeys(int key);
    int tunedKey() const;  // the frequency the tuning keys step

    DFrame& frame_;
    QWidget& view_;
    std::map<int, unsigned> ids_;  // element key to the registered interface's id
    QTimer soon_;                  // the check after a burst of paints
    QTimer trailing_;              // the last change of a rate-limited burst
    QElapsedTimer clock_;
    Watched focus_, tuned_;
    Notify listener_;
    bool tableShown_ = false;
    bool tuning_ = false;  // the tuning keys were the last used
};

// The factory for the view's interface (it matches the view's class name) and the view's
// access object. Call once the frame has its view.
void installPanelAccessibility(DFrame& frame);
