#pragma once
// The slide bars' drawing state. The main window inherits it, so the drawing and
// handling code reads these members by their own names.

struct SlideBarState {
};
