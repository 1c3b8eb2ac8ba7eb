#pragma once
// The auxiliary windows to screen readers: each window's interface has one child per drawn
// part (window_parts.h).
class QAccessibleInterface;
class QObject;
class QString;

// The interface of a band sweep, Smith chart or CW window; null for any other object.
QAccessibleInterface* windowInterface(const QString& className, QObject* object);
