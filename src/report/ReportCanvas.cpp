/*
 * Draws the report's text, lines and pictures through a QPainter, keeping every position in inches
 * from the paper's top-left corner and converting to device pixels only when drawing, where Px
 * multiplies by Dpi. Print, PrintTab and PrintMemo move the current X/Y along. NewLine moves Y
 * down by the current font's line spacing, so a font must be set before the lines it measures.
 * NewPage prints the ending page's footer before the device moves on, and Finish does the same
 * once for the last page.
 */
#include "report/ReportCanvas.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>

TReportCanvas::TReportCanvas(QPainter& painter, QPagedPaintDevice* device, double paperWidth,
                             double paperHeight, double dpi)
    : Painter(painter), Device(device), Width(paperWidth), Height(paperHeight), Dpi(dpi) {
    SetFont(QStringLiteral("Arial"), 10);
    // The first page is already current when the canvas is built. StartPage, which notifies
    // OnPageStarted, runs only for later pages, so the caller reports page 1 itself.
    Page = 1;
}

// --- Page ---

void TReportCanvas::SetMargins(double left, double right, double top, double bottom) {
    Left = left;
    Right = right;
    Top = top;
    Bottom = bottom;
    // A page begun before the margins were set begins at them.
    if (X < Left) X = Left;
    if (Y < Top) Y = Top;
}

void TReportCanvas::StartPage() {
    ++Page;
    X = Left;
    Y = Top;
    // Each page's first line starts again at the first tab stop; the stops themselves are kept.
    NextTab = 0;
    if (OnPageStarted) OnPageStarted(Page);
}

void TReportCanvas::NewPage() {
    // The footer comes first, while the ending page is still the device's current page.
    if (OnPrintFooter) OnPrintFooter(*this);
    if (Device) Device->newPage();
    StartPage();
}

void TReportCanvas::Finish() {
    // The flag stops a second call from printing a second footer on the last page.
    if (Finished) return;
    Finished = true;
    if (OnPrintFooter) OnPrintFooter(*this);
}

// --- Font ---

void TReportCanvas::SetFont(const QString& face, double points) {
    Font = QFont(face);
    Font.setPointSizeF(points);
    // Unhinted outlines: the same metrics on the preview, a printer and a PDF.
    Font.setHintingPreference(QFont::PreferNoHinting);
    Font.setStyleStrategy(QFont::PreferOutline);
    // A new QFont also starts unbolded, so SetFont resets both bold and colour.
    Colour = Qt::black;
}

void TReportCanvas::SetBold(bool bold) {
    Font.setBold(bold);
}

void TReportCanvas::SetFontColor(const QColor& colour) {
    Colour = colour;
}

double TReportCanvas::LineHeight() const {
    // Metrics taken on the device are in its pixels, and dividing by Dpi gives inches: 200 px of
    // spacing at 1200 dpi is 1/6 inch.
    return QFontMetricsF(Font, Device).lineSpacing() / Dpi;
}

double TReportCanvas::LineHeightOf(const QString& face, double points) const {
    QFont font(face);
    font.setPointSizeF(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return QFontMetricsF(font, Device).lineSpacing() / Dpi;
}

double TReportCanvas::TextWidth(const QString& text) const {
    return QFontMetricsF(Font, Device).horizontalAdvance(text) / Dpi;
}

// --- Position ---

void TReportCanvas::GotoXY(double x, double y) {
    X = x;
    Y = y;
}

void TReportCanvas::NewLine() {
    Y += LineHeight();
    X = Left;
    NextTab = 0;
}

// --- Text ---

void TReportCanvas::DrawText(double x, double top, const QString& text) {
    if (text.isEmpty()) return;
    Painter.setFont(Font);
    Painter.setPen(Colour);
    // The line's top plus the ascent is the baseline; the leading lies below.
    const double ascent = QFontMetricsF(Font, Device).ascent();
    // The ascent is already in device pixels, so it is added after Px instead of being converted.
    Painter.drawText(QPointF(Px(x), Px(top) + ascent), text);
}

void TReportCanvas::Print(const QString& text) {
    DrawText(X, Y, text);
    X += TextWidth(text);
}

void TReportCanvas::PrintLn(const QString& text) {
    Print(text);
    NewLine();
}

void TReportCanvas::PrintCenter(const QString& text, double x) {
    DrawText(x - TextWidth(text) / 2, Y, text);
}

void TReportCanvas::PrintMemo(const QString& text, double x1, double x2) {
    const double band = x2 - x1;
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : normalised.split(QLatin1Char('\n'))) {
        // Greedy wrapping at spaces; a word wider than the band stands alone.
        const QStringList words = paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QString line;
        for (const QString& word : words) {
            // The first word of a line is always taken, which is how a word wider than the band
            // gets a line of its own.
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && TextWidth(candidate) > band) {
                DrawText(x1, Y, line);
                NewLine();
                line = word;
            } else {
                line = candidate;
            }
        }
        // This draws the last partial line. An empty paragraph draws nothing but still moves down
        // one line, so blank lines in the text are kept.
        DrawText(x1, Y, line);
        NewLine();
    }
}

// --- Tabs ---

void TReportCanvas::ClearTabs() {
    Tabs.clear();
    NextTab = 0;
}

void TReportCanvas::SetTab(double position, TJustify justify, double width) {
    // NaN never equals itself, so the Follows marker is found with isnan. After a stop at 1.0 of
    // width 2.0, the next stop starts at 3.0.
    if (std::isnan(position))
        position = Tabs.empty() ? Left : Tabs.back().Position + Tabs.back().Width;
    Tabs.push_back({position, justify, width});
}

double TReportCanvas::TabStart(int n) const {
    if (n < 1 || size_t(n) > Tabs.size()) return Left;
    return Tabs[size_t(n - 1)].Position;
}

void TReportCanvas::PrintTab(const QString& text) {
    if (NextTab >= Tabs.size()) {
        Print(text);
        return;
    }
    const TTab& tab = Tabs[NextTab++];
    const double w = TextWidth(text);
    double x = tab.Position;
    // A centred stop at 3.0 of width 2.0 with a text 0.5 wide gives x = 3.75; right-justified, it
    // gives 4.5.
    if (tab.Justify == TJustify::Center) x += (tab.Width - w) / 2;
    if (tab.Justify == TJustify::Right) x += tab.Width - w;
    DrawText(x, Y, text);
    // X moves to the stop's right edge whatever the text's width, so a Print after a tab continues
    // from there.
    X = tab.Position + tab.Width;
}

// --- Pictures and lines ---

void TReportCanvas::PrintImage(double x1, double y1, double x2, double y2,
                               const QByteArray& stream, const QString& type) {
    QImage bitmap;
    // With no decoder set, or a type the decoder does not handle, the bitmap stays null and
    // nothing is drawn or recorded.
    if (OnDecodeImage) OnDecodeImage(stream, type, bitmap);
    if (bitmap.isNull()) return;
    Images.push_back({Page, x1, y1, x2, y2, type});
    Painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    Painter.drawImage(QRectF(QPointF(Px(x1), Px(y1)), QPointF(Px(x2), Px(y2))), bitmap);
}

void TReportCanvas::MoveTo(double x, double y) {
    PenX = x;
    PenY = y;
}

void TReportCanvas::LineTo(double x, double y) {
    // A hairline of the current colour, a hundredth of an inch wide.
    QPen pen(Colour);
    pen.setWidthF(Px(0.01));
    Painter.setPen(pen);
    Painter.drawLine(QPointF(Px(PenX), Px(PenY)), QPointF(Px(x), Px(y)));
    PenX = x;
    PenY = y;
}

// --- Footer ---

void TReportCanvas::PrintFooter(const QString& text, TJustify justify) {
    // The footer line ends at the bottom margin. With 11 in paper, a 0.5 in margin and 0.16 in
    // line spacing, its top is at 10.34 in.
    const double top = Height - Bottom - LineHeight();
    double x = SectionLeft();
    if (justify == TJustify::Center) x = (SectionLeft() + SectionRight() - TextWidth(text)) / 2;
    if (justify == TJustify::Right) x = SectionRight() - TextWidth(text);
    DrawText(x, top, text);
}
