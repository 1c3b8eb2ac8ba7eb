// Submenus of the main menu opened as pop-ups at a point of the panel.
#include "core/dframe.h"

// Filled with the main menu's pop-up handling, built from the same menu table as the menu bar.
void DFrame::popupMenu(const char*, int, int) {}
