#pragma once
// Qt key events turned into the Windows virtual-key codes the key handlers work with, for a
// US keyboard layout. The numeric pad is told apart from the main keys by Qt::KeypadModifier;
// Qt reports the shifted symbol of a punctuation or digit key, which goes back to its key.
#include <QString>
#include <Qt>

// The virtual-key code of a key, or 0 for a key without one. `text` is only consulted for
// keys Qt cannot name (a layout's own symbols), by the character they produce.
unsigned virtualKey(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text);

// Keys pressed with Alt held, and Alt itself, reach the window as system keys: they open the
// menus (Qt handles the access keys before the window sees them) and are none of the panel's.
bool systemKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
