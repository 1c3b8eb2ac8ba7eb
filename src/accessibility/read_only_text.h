#pragma once
// The text interface of a drawn part: the text it shows, read-only, without a caret or
// selections, so that a screen reader reads it and hears its changes.
#include <QAccessibleTextInterface>
#include <QRect>
#include <QString>

class ReadOnlyText : public QAccessibleTextInterface {
public:
    virtual QString shownText() const = 0;

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString v = shownText();
        if (end < 0 || end > v.size()) end = static_cast<int>(v.size());
        if (start < 0) start = 0;
        return start < end ? v.mid(start, end - start) : QString();
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return QString();
    }
};
