// The report layer: a page written line by line in inches from the paper's
// top-left corner, over a QPainter on a paged device (a printer, a PDF file
// or the print preview).
//
// It keeps a current position (X, Y: Y is the top of the current line), a
// current font with bold and colour, margins, and a list of tab stops. Text
// stays text on the device (selectable in a PDF); images are handed to a
// decoder and drawn scaled into their rectangle. At the end of every page the
// footer handler is called with the page still current.
#pragma once

#include <functional>
#include <limits>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QPagedPaintDevice;
class QPainter;

enum class TJustify { Left, Center, Right };

class TReportCanvas {
public:
    // A tab stop given without a position starts where the previous one ends.
    static constexpr double Follows = std::numeric_limits<double>::quiet_NaN();

    // Fills `bitmap` from an image stream of type "JPG" or "BMP"; leaves it
    // null for another type; throws for a stream that cannot be decoded.
    using TDecodeImage =
        std::function<void(const QByteArray& stream, const QString& type, QImage& bitmap)>;

    // `painter` is active on `device`, whose coordinates are its pixels at
    // `dpi` with the origin at the paper's top-left corner.
    TReportCanvas(QPainter& painter, QPagedPaintDevice* device, double paperWidth,
                  double paperHeight, double dpi);

    std::function<void(TReportCanvas&)> OnPrintFooter;
    TDecodeImage OnDecodeImage;
    // Told the number of each page as it begins (1 first).
    std::function<void(int page)> OnPageStarted;

    // --- Page ---
    void SetMargins(double left, double right, double top, double bottom);
    double LeftMargin() const { return Left; }
    double RightMargin() const { return Right; }
    double TopMargin() const { return Top; }
    double BottomMargin() const { return Bottom; }
    void SetBottomMargin(double value) { Bottom = value; }
    double PageWidth() const { return Width; }
    double PageHeight() const { return Height; }
    // The printable section: the page between the left and right margins.
    double SectionLeft() const { return Left; }
    double SectionRight() const { return Width - Right; }
    int CurrentPage() const { return Page; }

    // --- Font ---
    // Selects the font; bold goes off and the colour back to black.
    void SetFont(const QString& face, double points);
    void SetBold(bool bold);
    void SetFontColor(const QColor& colour);
    bool Bold() const { return Font.bold(); }
    QColor FontColor() const { return Colour; }
    // One line of the current font (its line spacing), in inches.
    double LineHeight() const;
    // One line of another font, in inches; the current font stays.
    double LineHeightOf(const QString& face, double points) const;
    // Width of a text in the current font, in inches.
    double TextWidth(const QString& text) const;

    // --- Position ---
    double XPos() const { return X; }
    double YPos() const { return Y; }
    void SetYPos(double y) { Y = y; }
    void GotoXY(double x, double y);
    // Down one line; X back to the left margin; the next tab is the first.
    void NewLine();

    // --- Text ---
    void Print(const QString& text);   // at X; X moves past the text
    void PrintLn(const QString& text); // Print, then NewLine
    void PrintCenter(const QString& text, double x);
    // Draws the text's lines (broken at line breaks, words wrapped between
    // x1 and x2) from the current line down; Y ends below the last line.
    void PrintMemo(const QString& text, double x1, double x2);

    // --- Tabs ---
    void ClearTabs();
    void SetTab(double position, TJustify justify, double width);
    // Left edge of tab stop n (1 first).
    double TabStart(int n) const;
    // The text justified in the band of the next tab stop of the line. Past
    // the last stop the text is printed at X.
    void PrintTab(const QString& text);

    // --- Pictures and lines ---
    // Where a picture was printed: its page, rectangle (inches) and type.
    struct TPrintedImage {
        int Page;
        double X1, Y1, X2, Y2;
        QString Type;
    };
    void PrintImage(double x1, double y1, double x2, double y2, const QByteArray& stream,
                    const QString& type);
    void MoveTo(double x, double y);
    void LineTo(double x, double y);

    // --- Footer ---
    // The text on the footer line, just above the bottom margin, at the
    // section's left edge, centred between its edges, or at its right edge.
    void PrintFooter(const QString& text, TJustify justify);

    // Ends the page (its footer is printed) and starts the next.
    void NewPage();
    // Ends the last page: prints its footer.
    void Finish();

    // The pictures printed so far, in order.
    const std::vector<TPrintedImage>& PrintedImages() const { return Images; }

private:
    struct TTab {
        double Position;
        TJustify Justify;
        double Width;
    };

    double Px(double inches) const { return inches * Dpi; }
    void DrawText(double x, double top, const QString& text);
    void StartPage();

    QPainter& Painter;
    QPagedPaintDevice* Device;
    double Width, Height, Dpi;
    double Left = 0, Right = 0, Top = 0, Bottom = 0;
    QFont Font;
    QColor Colour = Qt::black;
    double X = 0, Y = 0;
    double PenX = 0, PenY = 0; // MoveTo / LineTo
    std::vector<TTab> Tabs;
    std::vector<TPrintedImage> Images;
    size_t NextTab = 0;
    int Page = 0;
    bool Finished = false;
};
