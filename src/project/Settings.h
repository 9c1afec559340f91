// Per-user settings: the main window's placement and the automatic update
// check, kept by QSettings under "Quorvanestead" / "Zirav Uzod".
#pragma once

#include <QList>
#include <QRect>

class QWidget;

inline constexpr const char* SettingsOrganization = "Quorvanestead";
inline constexpr const char* SettingsApplication = "Zirav Uzod";

// Applies the stored Left, Top, Width, Height and WinState that exist, in
// this order, then makes sure the window lies on a screen.
void LoadWindowPlacement(QWidget* window);
// Stores WinState (0 normal, 1 minimised, 2 maximised); position and size
// only when the window is in the normal state.
void SaveWindowPlacement(QWidget* window);

// The automatic update check after start; true unless switched off.
bool ReadAutoUpdates();
// Stores the preference at once.
void WriteAutoUpdates(bool on);

// A window rectangle moved (and shrunk if need be) onto the nearest of the
// given screen areas when too little of it lies on any of them, so that a
// window never opens where nobody can see it (after a monitor was removed).
QRect PlaceOnScreens(const QRect& window, const QList<QRect>& areas);
