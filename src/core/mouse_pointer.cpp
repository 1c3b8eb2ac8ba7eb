// Placing the mouse pointer on the panel.
#include <QCursor>
#include <QWidget>

#include "core/dframe.h"

// (x, y) is a point of the panel view; the pointer lives in screen coordinates.
void DFrame::moveMousePointer(int x, int y) {
    QWidget* view = centralWidget();
    QCursor::setPos(view ? view->mapToGlobal(QPoint(x, y)) : mapToGlobal(QPoint(x, y)));
}
