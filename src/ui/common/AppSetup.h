// What every window program of the product does once its QApplication exists.
#pragma once

// Names the application after the maker and the product (the per-user
// settings live under them), gives it its icon, and points the design
// record's defaults at the example projects beside the program.
void SetUpApplication();
