#pragma once
// What an open dialog edits, marked on its window when it opens, so that a station program's
// request can tell whether the operator is editing the same thing (never told by its title).
class QWidget;

enum class DialogKind {
    Other,         // message boxes and the rest: they edit nothing a station program changes
    Frequency,     // a frequency being typed: the receive or transmit frequency, an offset, a reference
    PortSettings,  // the line to the radio itself
};

void markDialogKind(QWidget& dialog, DialogKind kind);
DialogKind dialogKind(const QWidget& dialog);
