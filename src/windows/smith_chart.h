#pragma once
// The Smith chart window: the impedance measurements of one antenna port in one band, drawn
// as a trace over the chart. It reads the shared table and never talks to the radio; the
// operator picks the band with the keys.
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QWidget>

#include "core/state.h"
#include "windows/rules/smith_geometry.h"

class QImage;

class TSmithChart : public QWidget {
public:
    // A top-level window owned by `owner`, at (smith_win_x, smith_win_y), on the band of
    // smith_chart_freq. It deletes itself when closed and then clears SmithChartPtr.
    explicit TSmithChart(AppGlobals& globals, QWidget* owner = nullptr);
    ~TSmithChart() override;

    void EvKillFocus();            // keeps the window's position for the next one
    void EvKeyDown(unsigned key);  // virtual-key code
    void Paint(QImage& image);     // the whole client area, at the window's size
    const AppGlobals& globals() const { return g; }

    int band_idx = 0;
    char band_str[smith::kBandCount][16]{};
    i32 lower_lim[smith::kBandCount]{};
    i32 upper_lim[smith::kBandCount]{};
    QFont tfont;
    QBrush tbr;
    QPen tpnY, tpnG, tpnR;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppGlobals& g;
};
