/*
 * Each Begin pushes a wait cursor onto Qt's override stack, and each End pops one.
 */
#include "controls/WaitCursorIndicator.h"

#include <QCursor>
#include <QGuiApplication>

void WaitCursorIndicator::Begin() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void WaitCursorIndicator::End() {
    QGuiApplication::restoreOverrideCursor();
}
