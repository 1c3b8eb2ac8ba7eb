#pragma once
// Which general slide bar a menu command puts a parameter on, and what a bar shows once its
// parameter stops making sense. Pure: the commands sequence these with the drawing.
#include <initializer_list>

constexpr int kUpperBar = 6;  // shows pot_0
constexpr int kLowerBar = 7;  // shows pot_1

// The bar that shows `id`, the upper one first; 0 when neither does.
int barShowing(int pot_0, int pot_1, int id);

// The bar a parameter goes to: the first of `ids` already on a bar keeps that bar (so a
// parameter never appears twice); otherwise the bar `next_pot` names.
int chooseBar(int pot_0, int pot_1, int next_pot, std::initializer_list<int> ids);

// The bar the next parameter goes to after one has been put on `next_pot`'s bar.
int otherBar(int next_pot);

// Syllabic squelch has no level: the squelch-level bar shows the microphone gain instead, or
// the power when the other bar already shows the microphone gain.
int squelchLevelReplacement(int otherBarId);
