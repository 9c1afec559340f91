// Turns a widget's focus-out into a signal: a field is "left" when the
// focus moves to another control of the same window. The window losing the
// focus to another window, or a popup (the combo's list, the calendar)
// opening, is no leaving.
#pragma once

#include <QObject>

class QWidget;

class TFocusWatcher : public QObject {
    Q_OBJECT
public:
    // Watches `widget`; the watcher is a child of it.
    explicit TFocusWatcher(QWidget* widget);

signals:
    void focusLeft(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
