#pragma once
// The auxiliary windows are owned pop-ups of the panel: the window manager is told whose they
// are (WM_TRANSIENT_FOR on X11), so it keeps them above the panel and with it.
class QWidget;

void showOwnedBy(QWidget& window, QWidget& owner);
