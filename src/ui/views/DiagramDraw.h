// The section diagram: a scaled drawing of the beam's cross-section with its
// stirrup, top, bottom and skin bars, two lines describing the reinforcement
// and the width and depth dimensions. The drawing adapts its text height,
// pen widths, margins and scale to the size of the picture it draws into.
#pragma once

#include <QChar>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

struct TGBData;
class QLabel;

class TDiagramDraw {
public:
    explicit TDiagramDraw(const TGBData& design);

    const TGBData& Design; // the record drawn; never changed
    int CanvasWidth = 0;   // W, pixels
    int CanvasHeight = 0;  // H, pixels
    QImage Bitmap;         // the drawing surface, 600 x 600 until sized
    double Scale = 0;      // pixels per inch of the section
    int ResultWidth = 0;   // width of the finished picture; 0 when nothing was drawn
    // The section's outline as drawn: left, top, right and bottom in pixels.
    int OutlineLeft = 0, OutlineTop = 0, OutlineRight = 0, OutlineBottom = 0;
    // Decimal separator of the dimension texts.
    QChar DecimalSeparator = QLatin1Char('.');

    void DrawSection();

    // "12\"" or "300 mm": a length of the record (inches) for the drawing's texts.
    QString FormatLength(long double inches) const;

    // Colour rules of the texts: white or black, whichever reads on `c`.
    static QColor ContrastColor(const QColor& c);
    // Colours of the drawing's lines, which text colours must not be sampled from.
    static bool IsLineColor(const QColor& c);

private:
    // The canvas state the drawing works with: pen, brush, font and how text
    // is laid over what lies below it.
    QPainter Canvas;
    QColor PenColor = Qt::black;
    int PenWidth = 1;
    QColor BrushColor = Qt::white;
    QFont Font;
    QColor FontColor = Qt::black;
    bool OpaqueText = false;
    bool RotatedText = false; // text runs upward
    QPoint PenPosition;

    int TextBandHeight() const;
    int LabelUnit();
    int ThinPenWidth() const;
    int ThickPenWidth() const;
    int ArrowLength() const;

    void SetCharacterHeight(int pixels); // the em height
    void SetCellHeight(int pixels);      // ascent plus descent
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    QColor Pixel(int x, int y) const;
    QColor SampleColor(int x, int y) const;

    void FillRect(const QRect& r);
    void Rectangle(int left, int top, int right, int bottom);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Ellipse(int left, int top, int right, int bottom);
    void TextOut(int x, int y, const QString& text);

    void DrawTextBand(int left, int top, int right, int bottom, const QString& text);
    void DrawDimension(int x1, int y1, int x2, int y2, QString text);
    void DrawArrowLine(int x1, int y1, int x2, int y2, bool startArrow, bool endArrow);
    void DrawArrowHead(int x, int y, long double angle);
    void DrawRichText(int x, int y, const QString& text);
    void DrawBar(int x, int y, int r);
};

// Draws the section of `design` into a picture control at the control's size
// (for the screen's pixel ratio); an empty section leaves the control empty.
// `draw` false skips the drawing (the picture comes out empty).
void DrawDiagramToImage(QLabel* image, const TGBData& design, bool draw = true);
// The same into a caller's bitmap at its size; the bitmap comes back with the
// drawing's result width (0 wide, a null image, for an empty section).
void DrawDiagramToBitmap(QImage& bitmap, const TGBData& design, bool draw = true);
void DrawDiagramToBitmap(QImage& bitmap, const TGBData& design, QChar decimalSeparator,
                         bool draw = true);
