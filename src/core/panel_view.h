#pragma once
#include <QWidget>

class DFrame;

// The main window's client area. It only shows the panel surface that the drawing routines
// paint into, and hands the keyboard, the mouse, the focus and the first paint to the main
// window.
class PanelView : public QWidget {
    Q_OBJECT  // screen readers find the view's interface by its class name
        public : explicit PanelView(DFrame& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;  // the pointer leaves: the knob loop ends
    // Tab and Shift+Tab belong to the panel's own keyboard selection, not to focus changes.
    bool focusNextPrevChild(bool) override { return false; }

private:
    DFrame& frame_;
    bool painted_ = false;
};
