#pragma once
// Whether a window manager that follows the desktop conventions (EWMH) runs on the display:
// then it frames the panel's windows, and their frame is known only once it has reparented
// them. False without one, and on platforms other than X11.
bool windowManagerRunning();
