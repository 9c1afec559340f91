// Building blocks of the main window's pages: labels, and a page under a
// heading bar (white bold text on dark blue, as the inputs page and the
// results panel are headed).
#pragma once

#include <string_view>

#include <QString>

class QHBoxLayout;
class QLabel;
class QWidget;

// A label with a text and, when given, an object name.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name = QString());

// A label named `name` with its fixed caption (WindowCaptions).
QLabel* MakeCaption(QWidget* parent, std::string_view name);

QLabel* MakeHeading(QWidget* parent, const QString& text);
// Lays out `page` as a heading over a row; returns the row for the content.
QHBoxLayout* HeadedPage(QWidget* page, const QString& title, int spacing);
