#include "windows/user_guide_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cstring>

#include "core/rules/qt_key_codes.h"
#include "core/state.h"
#include "panel/colours.h"
#include "panel/fonts.h"
#include "platform/platform.h"
#include "windows/help_files.h"

namespace {
constexpr int kWidth = 400, kHeight = 200;
constexpr unsigned kPrintKey = 80, kSearchKey = 123;

QString latin1(std::string_view s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}
}  // namespace

TUserGuide::TUserGuide(QWidget* parent, Platform& platform, AppGlobals& globals, int topic)
    : QAbstractScrollArea(parent), pf(platform), g(globals) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(kCaption));
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    tfont = cellFont(18, 6,
                     QStringLiteral("DejaVu Sans Mono"));  // fixed pitch keeps the guide's tables in columns
    tbr = QBrush(LtGray);
    const QFontMetrics fm(tfont);
    charheight = std::max(fm.lineSpacing(), 1);
    charwidth = std::max(fm.averageCharWidth(), 1);

    const auto guide = readTextFile("./ZT640.MAN");
    loadTopic(*this, guide ? std::string_view(*guide) : std::string_view(), topic);
    curline = 0;
    highlight = 0;
    tstring[0] = '\0';

    resize(kWidth, kHeight);
    move(g.uguide_win_x, g.uguide_win_y);
    fitScrollBars();
}

TUserGuide::~TUserGuide() {
    if (g.UserGuidePtr == this) g.UserGuidePtr = nullptr;
}

int TUserGuide::scrollX() const {
    return horizontalScrollBar()->value();
}
int TUserGuide::scrollY() const {
    return verticalScrollBar()->value();
}

int TUserGuide::highlightedLine() const {
    return highlight == 1 ? curline + (scrollY() - static_cast<int>(y_save)) : -1;
}

void TUserGuide::fitScrollBars() {
    const int rows = std::max(viewport()->height() / charheight, 1);
    const int columns = std::max(viewport()->width() / charwidth, 1);
    dsplines = viewport()->height() / charheight + 1;
    verticalScrollBar()->setRange(0, std::max(numlines - rows, 0));
    verticalScrollBar()->setPageStep(rows);
    verticalScrollBar()->setSingleStep(1);
    horizontalScrollBar()->setRange(0, std::max(maxline - columns, 0));
    horizontalScrollBar()->setPageStep(columns);
    horizontalScrollBar()->setSingleStep(1);
}

void TUserGuide::EvKeyDown(unsigned key) {
    if (key == kPrintKey) {
        printTopic();
        return;
    }
    if (highlight == 1) {
        highlight = 0;
        viewport()->update();
    }
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    switch (key) {
        case 33:
            v->setValue(v->value() - v->pageStep());
            break;
        case 34:
            v->setValue(v->value() + v->pageStep());
            break;
        case 36:
            v->setValue(0);
            break;
        case 35:
            v->setValue(v->maximum());
            break;
        case 38:
            v->setValue(v->value() - 1);
            break;
        case 40:
            v->setValue(v->value() + 1);
            break;
        case 37:
            h->setValue(h->value() - 1);
            break;
        case 39:
            h->setValue(h->value() + 1);
            break;
        case kSearchKey:
            searchText();
            return;
        default:
            break;
    }
    curline = v->value() + dsplines / 2;
}

void TUserGuide::printTopic() {
    const std::unique_ptr<PrintSink> printer = pf.printer().open(g.lpt_port);
    if (!printer) return;  // no printer there: nothing is said
    for (int i = 0; i < numlines; ++i) printer->write(std::string(line(i)) + "\r\n");
    printer->write("\f");
    printer->close();
}

void TUserGuide::searchText() {
    const auto text = pf.dialogs().inputBox("Text Search", "Enter text to find (max 15 characters)", tstring,
                                            kSearchTextMax);
    if (!text) return;
    const std::size_t n = std::min<std::size_t>(text->size(), kSearchTextMax);
    std::memcpy(tstring, text->data(), n);
    std::memset(tstring + n, 0, sizeof tstring - n);

    const int found = findLineAfter(*this, curline, std::string_view(tstring, n));
    if (found < 0) {
        pf.dialogs().messageBox("Text not found.", kCaption, Buttons::OkCancel);
        return;
    }
    highlight = 1;
    curline = found;
    y_save = searchScrollTop(found, numlines, dsplines);
    x_save = 0;
    horizontalScrollBar()->setValue(static_cast<int>(x_save));
    verticalScrollBar()->setValue(static_cast<int>(y_save));
    viewport()->update();
}

void TUserGuide::storePosition() {
    g.uguide_win_x = frameGeometry().x();
    g.uguide_win_y = frameGeometry().y();
}

void TUserGuide::keyPressEvent(QKeyEvent* event) {
    if (const unsigned key =
            virtualKey(static_cast<Qt::Key>(event->key()), event->modifiers(), event->text()))
        EvKeyDown(key);
    event->accept();
}

void TUserGuide::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), tbr);
    dsplines = viewport()->height() / charheight + 1;
    p.setFont(tfont);
    const QFontMetrics fm(tfont);
    const int top = scrollY();
    const int x = 10 + charwidth / 2 - scrollX() * charwidth;
    const int marked = highlightedLine();
    for (int row = 0; row < dsplines && top + row < numlines; ++row) {
        const QString text = latin1(line(top + row));
        const QRect cell(x, row * charheight, fm.horizontalAdvance(text), charheight);
        if (top + row == marked) {
            p.fillRect(cell, LtBlue);
            p.setPen(White);
        } else {
            p.setPen(Black);
        }
        p.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, text);
    }
}

void TUserGuide::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    fitScrollBars();
}

void TUserGuide::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    if (placed) return;
    placed = true;
    // 400 x 200 is the size of the whole window: once its decorations are known, the inside
    // gives way to them.
    const QSize decoration = frameGeometry().size() - geometry().size();
    resize(kWidth - decoration.width(), kHeight - decoration.height());
    move(g.uguide_win_x, g.uguide_win_y);
}

void TUserGuide::focusOutEvent(QFocusEvent* event) {
    storePosition();
    QAbstractScrollArea::focusOutEvent(event);
}

void TUserGuide::closeEvent(QCloseEvent* event) {
    storePosition();
    // Closed is gone for the main window, even before the deferred deletion has run.
    if (g.UserGuidePtr == this) g.UserGuidePtr = nullptr;
    event->accept();
}

void TUserGuide::scrollContentsBy(int, int) {
    viewport()->update();
}
