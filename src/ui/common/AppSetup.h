// What every window program of the product does once its QApplication exists.
#pragma once

#include <QFont>

// The product's face: Tahoma where it exists, else a face of similar width,
// a point smaller than the desktop's (11 pixels at 96 dpi).
QFont ProductFont();

// Names the application after the maker and the product (the per-user
// settings live under them), gives menus, dialogs and message boxes the
// product's font, gives it its icon, and points the design record's defaults
// at the example projects beside the program.
void SetUpApplication();
