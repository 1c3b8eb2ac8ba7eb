#pragma once
#include <QWidget>

class DFrame;

// The main window's client area. It only shows the panel surface that the drawing routines
// paint into, and hands the mouse and the first paint to the main window.
class PanelView : public QWidget {
public:
    explicit PanelView(DFrame& frame);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DFrame& frame_;
    bool painted_ = false;
};
