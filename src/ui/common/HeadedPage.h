// A page under a heading bar: white bold text on dark blue, as the inputs
// page and the results panel of the main window are headed.
#pragma once

class QHBoxLayout;
class QLabel;
class QString;
class QWidget;

QLabel* MakeHeading(QWidget* parent, const QString& text);
// Lays out `page` as a heading over a row; returns the row for the content.
QHBoxLayout* HeadedPage(QWidget* page, const QString& title, int spacing);
