// Reads back the PDF files the report writes, through poppler's tools:
// the text of a page (as laid out), its words with their boxes, and the page
// rendered as a picture.
#pragma once

#include <string>
#include <vector>

#include <QImage>
#include <QRectF>
#include <QString>

// The text of a page (1 first; 0 for all pages) with the layout kept.
QString PdfText(const QString& file, int page = 0);

// A word of a page and its box in points from the page's top-left corner.
struct TPdfWord {
    QString Text;
    QRectF Box;
};
std::vector<TPdfWord> PdfWords(const QString& file, int page);
// The first word equal to `text` below the point y (points); a null box when
// there is none.
TPdfWord FindWord(const std::vector<TPdfWord>& words, const QString& text, double below = -1);

// A page rendered at `dpi` dots per inch.
QImage PdfPage(const QString& file, int page, int dpi);

// The number of pages and the first page's size in points.
struct TPdfInfo {
    int Pages = 0;
    double Width = 0;
    double Height = 0;
};
TPdfInfo PdfInformation(const QString& file);
