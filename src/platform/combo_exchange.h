#pragma once
// The exchange of a drop-down list with an edit field and its transfer record: the entries,
// the highlighted one (-1 none) and the typed text in a fixed field.
#include <QComboBox>
#include <cstddef>
#include <string>
#include <vector>

void loadCombo(QComboBox* list, const std::vector<std::string>& entries, int selection, const char* text,
               std::size_t textSize);
// Typing over the highlighted entry leaves none highlighted, as in the system's lists.
void storeCombo(const QComboBox* list, int& selection, char* text, std::size_t textSize);
