/*
 * Event filters and a focus helper for the input controls. TNumericKeyFilter drops typed
 * characters that cannot be part of a number before a line edit sees them. TEnterMovesOn turns
 * Enter, and Tab in spin boxes, into a move through the focus chain via FocusNextInChain. Both
 * filters act only on key presses of the widgets they watch; other events go to the default
 * handling.
 */
#include "ui/common/KeyFilters.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "project/PlatformServices.h"

void FocusNextInChain(QWidget* from, bool forward) {
    QWidget* w = from;
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // Stops when the chain ends or wraps back to the start, so a window with no other tabbable
        // control keeps its focus.
        if (!w || w == from) return;
        // A control qualifies only if it is in the same window, takes Tab focus, is enabled and
        // visible, and has no focus proxy.
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible() && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool TNumericKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    // Watched objects that are not line edits, and events that are not key presses, get the
    // default handling.
    if (!edit || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only typed characters are filtered; editing keys and shortcuts
    // (arrows, Delete, Ctrl+V) keep working.
    if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = text[0];
    const QChar decimal = Platform().DecimalSeparator();
    // Returning false lets the key through to the edit; digits and "-" always pass.
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')) return false;
    // The separator passes only while the text has none yet. Reaching the final return true
    // swallows the key.
    if (c == decimal && !edit->text().contains(decimal)) return false;
    return true; // discarded
}

bool TEnterMovesOn::eventFilter(QObject* watched, QEvent* event) {
    auto* control = qobject_cast<QWidget*>(watched);
    if (!control || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift does not count against plain, so Shift+Tab still qualifies; Ctrl and Alt combinations
    // are left to their shortcuts.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        FocusNextInChain(control); // the field left behind recalculates on its exit
        // Returning true keeps the key from the control and from any default button of the dialog.
        return true;
    }
    // Tab is taken over only in spin boxes, date edits among them, where it would otherwise walk
    // through the sections.
    if (plain && qobject_cast<QAbstractSpinBox*>(control)) {
        // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift; both move backwards.
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
            FocusNextInChain(control, false);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            FocusNextInChain(control);
            return true;
        }
    }
    return false;
}
