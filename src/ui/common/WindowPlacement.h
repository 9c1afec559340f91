// The main window's placement between runs: position, size and state, kept
// in the per-user settings under "WinPos".
#pragma once

#include <QList>
#include <QRect>

class QWidget;

// Applies the stored Left, Top, Width, Height and WinState that exist, in
// this order, then makes sure the window lies on a screen.
void LoadWindowPlacement(QWidget* window);
// Stores WinState (0 normal, 1 minimised, 2 maximised); position and size
// only when the window is in the normal state.
void SaveWindowPlacement(QWidget* window);

// A window rectangle moved (and shrunk if need be) onto the nearest of the
// given screen areas when too little of it lies on any of them, so that a
// window never opens where nobody can see it (after a monitor was removed).
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& areas);
