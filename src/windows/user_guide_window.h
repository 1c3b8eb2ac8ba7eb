#pragma once
// The user guide viewer: one topic of "./ZT640.MAN" in a scrolling window, with a text search
// (F12) and printing (P). It exists at most once; AppGlobals::UserGuidePtr points at it while
// it is open.
#include <QAbstractScrollArea>
#include <QBrush>
#include <QFont>

#include "windows/rules/guide_text.h"

class Platform;
struct AppGlobals;

class TUserGuide : public QAbstractScrollArea, public GuideTopic {
public:
    static constexpr const char* kCaption = "ZT640R User Guide      F12 = Text Search      P = Print";

    // Loads topic `topic` and places the window at (uguide_win_x, uguide_win_y).
    TUserGuide(QWidget* parent, Platform& platform, AppGlobals& globals, int topic);
    ~TUserGuide() override;

    // A key by its virtual-key code.
    void EvKeyDown(unsigned key);

    int scrollX() const;          // in characters
    int scrollY() const;          // in lines
    int highlightedLine() const;  // the line drawn highlighted, -1 when none

    char tstring[20] = "";  // the last search text
    int curline = 0;        // the next search looks at the lines after this one
    int dsplines = 1;       // lines that fit in the window, plus one
    int charheight = 1;
    int charwidth = 1;
    long x_save = 0, y_save = 0;  // where the last successful search scrolled to
    int highlight = 0;
    QFont tfont;
    QBrush tbr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void fitScrollBars();
    void printTopic();
    void searchText();
    void storePosition();

    Platform& pf;
    AppGlobals& g;
    bool placed = false;
};
