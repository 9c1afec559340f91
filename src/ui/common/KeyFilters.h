// Key handling shared by the input controls.
#pragma once

#include <QObject>
#include <QWidget>

// Moves the focus from `from` to the next (or previous) control of its
// window's focus chain that takes the focus by Tab, as Tab does.
void FocusNextInChain(QWidget* from, bool forward = true);

// Keeps only the characters of a number typed into a line edit: the digits,
// "-" and one decimal separator (the locale's, read when the key comes).
// Editing keys and shortcuts pass; text pasted into the field is not typed
// and passes too (the reading rule turns malformed text into 0).
class TNumericKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Watch(QWidget* edit) { edit->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Enter in a watched control moves on as Tab would. Tab and Shift+Tab leave a
// watched date edit in one step, instead of walking through its day, month
// and year sections.
class TEnterMovesOn : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void Watch(QWidget* control) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
