/*
 * An event filter parented to the watched widget, so Qt deletes it with that widget; it turns
 * qualifying focus-outs into focusLeft.
 */
#include "ui/common/FocusWatcher.h"

#include <QFocusEvent>
#include <QWidget>

TFocusWatcher::TFocusWatcher(QWidget* widget) : QObject(widget) {
    widget->installEventFilter(this);
}

bool TFocusWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit focusLeft(static_cast<QWidget*>(watched));
    }
    // The event is passed on, so the widget still handles its own focus-out.
    return QObject::eventFilter(watched, event);
}
