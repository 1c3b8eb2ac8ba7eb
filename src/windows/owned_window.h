#pragma once
// The auxiliary windows are owned pop-ups of the panel: the window manager is told whose they
// are (WM_TRANSIENT_FOR on X11), so it keeps them above the panel and with it. Where the
// operator puts one is kept in `x`, `y` (its frame's top-left corner) whenever it is moved or
// closed, so that the exit save has it whatever had the focus.
class QWidget;

void showOwnedBy(QWidget& window, QWidget& owner, int& x, int& y);
