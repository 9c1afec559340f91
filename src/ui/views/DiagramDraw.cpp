#include "ui/views/DiagramDraw.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include "engine/GBClasses.h"
#include "engine/StrainCompatibility.h"
#include "ui/common/AppSetup.h"
#include "ui/common/Globals.h"
#include "units/ConvertUnits.h"
#include "units/NumberText.h"

namespace {

constexpr long double Pi = std::numbers::pi_v<long double>;
const QColor DarkRed(128, 0, 0);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);

// Nearest integer, halves to the even neighbour.
int Nearest(long double x) {
    return static_cast<int>(std::nearbyint(x));
}
// Toward zero.
int Trunc(long double x) {
    return static_cast<int>(std::trunc(x));
}

// More bars than this in one row draw as a solid band anyway.
constexpr int MaxBarsDrawn = 2000;

} // namespace

TDiagramDraw::TDiagramDraw(const TGBData& design)
    : Design(design), Bitmap(600, 600, QImage::Format_RGB32) {
    Bitmap.fill(Qt::white);
    Font = ProductFont();
}

// --- Size-dependent metrics ----------------------------------------------------------

int TDiagramDraw::TextBandHeight() const {
    return std::max(12, Nearest(static_cast<long double>(CanvasHeight) / 18));
}

int TDiagramDraw::LabelUnit() {
    return Nearest(1.5L * TextHeight(QStringLiteral("X")));
}

int TDiagramDraw::ThinPenWidth() const {
    const int w = 2 * (std::min(CanvasWidth, CanvasHeight) / 300);
    return w == 0 ? 1 : w;
}

int TDiagramDraw::ThickPenWidth() const {
    return 2 * ThinPenWidth();
}

int TDiagramDraw::ArrowLength() const {
    return 8 * ThinPenWidth();
}

// --- Texts ----------------------------------------------------------------------------

QString TDiagramDraw::FormatLength(long double inches) const {
    const long double shown = ConvertValue(ukDimension, false, inches);
    const int decimals = UnitDecimals(ukDimension, 2);
    QString text = QString::fromStdString(
        FormatFixed(shown, decimals, QString(DecimalSeparator).toStdString(), 8));
    if (text.contains(DecimalSeparator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(DecimalSeparator)) text.chop(1);
    }
    const QString unit = QString::fromStdString(UnitLabel(ukDimension));
    if (unit == QLatin1String("\"") || unit == QLatin1String("'")) return text + unit;
    return text + QLatin1Char(' ') + unit;
}

QColor TDiagramDraw::ContrastColor(const QColor& c) {
    return c.red() + c.green() + c.blue() <= 384 ? QColor(Qt::white) : QColor(Qt::black);
}

bool TDiagramDraw::IsLineColor(const QColor& c) {
    const QRgb rgb = c.rgb();
    return rgb == QColor(Qt::black).rgb() || rgb == Grey.rgb() || rgb == Silver.rgb();
}

// --- Canvas ------------------------------------------------------------------------------

void TDiagramDraw::SetCharacterHeight(int pixels) {
    Font.setPixelSize(std::max(1, pixels));
}

void TDiagramDraw::SetCellHeight(int pixels) {
    // The font whose ascent plus descent fills the cell: scale from a
    // reference size, then step down while the cell is still too small.
    QFont reference = Font;
    reference.setPixelSize(100);
    const int referenceHeight = std::max(1, QFontMetrics(reference).height());
    int em = std::max(1, Nearest(100.0L * pixels / referenceHeight));
    Font.setPixelSize(em);
    while (em > 1 && QFontMetrics(Font).height() > pixels)
        Font.setPixelSize(--em);
}

int TDiagramDraw::TextWidth(const QString& text) const {
    return QFontMetrics(Font).horizontalAdvance(text);
}

int TDiagramDraw::TextHeight(const QString&) const {
    return QFontMetrics(Font).height();
}

QColor TDiagramDraw::Pixel(int x, int y) const {
    // Outside the bitmap there is nothing drawn: read it as the background.
    if (!Bitmap.valid(x, y)) return Qt::white;
    return QColor(Bitmap.pixel(x, y));
}

// The colour below a text's reference point, looking past the drawing's
// lines: one pixel up-left, then down-left.
QColor TDiagramDraw::SampleColor(int x, int y) const {
    QColor c = Pixel(x, y);
    if (IsLineColor(c)) c = Pixel(x - 1, y - 1);
    if (IsLineColor(c)) c = Pixel(x - 1, y + 1);
    return c;
}

void TDiagramDraw::FillRect(const QRect& r) {
    Canvas.fillRect(r, BrushColor);
}

void TDiagramDraw::Rectangle(int left, int top, int right, int bottom) {
    // The brush fills the inside; the pen, centred on the border, outlines it.
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), BrushColor);
    QPen pen(PenColor, std::max(1, PenWidth), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    Canvas.setPen(pen);
    Canvas.setBrush(Qt::NoBrush);
    const qreal shift = (PenWidth % 2 == 1 || PenWidth == 0) ? 0.5 : 0.0;
    Canvas.drawRect(QRectF(left + shift, top + shift, right - left - 1, bottom - top - 1));
}

void TDiagramDraw::MoveTo(int x, int y) {
    PenPosition = QPoint(x, y);
}

void TDiagramDraw::LineTo(int x, int y) {
    Canvas.setRenderHint(QPainter::Antialiasing, false);
    Canvas.setPen(QPen(PenColor, std::max(1, PenWidth), Qt::SolidLine, Qt::FlatCap));
    const qreal shift = (PenWidth % 2 == 1 || PenWidth == 0) ? 0.5 : 0.0;
    Canvas.drawLine(QPointF(PenPosition.x() + shift, PenPosition.y() + shift),
                    QPointF(x + shift, y + shift));
    PenPosition = QPoint(x, y);
}

void TDiagramDraw::Ellipse(int left, int top, int right, int bottom) {
    Canvas.setRenderHint(QPainter::Antialiasing, true);
    Canvas.setPen(PenWidth > 0 ? QPen(PenColor, PenWidth) : QPen(PenColor, 0.8));
    Canvas.setBrush(BrushColor);
    Canvas.drawEllipse(QRectF(left, top, right - left, bottom - top));
    Canvas.setBrush(Qt::NoBrush);
}

void TDiagramDraw::TextOut(int x, int y, const QString& text) {
    // (x, y) is the top-left corner of the text cell; rotated text runs
    // upward from it with its top to the left.
    const QFontMetrics metrics(Font);
    Canvas.save();
    Canvas.translate(x, y);
    if (RotatedText) Canvas.rotate(-90);
    if (OpaqueText)
        Canvas.fillRect(QRect(0, 0, metrics.horizontalAdvance(text), metrics.height()),
                        BrushColor);
    Canvas.setRenderHint(QPainter::TextAntialiasing, true);
    Canvas.setFont(Font);
    Canvas.setPen(FontColor);
    Canvas.drawText(QPoint(0, metrics.ascent()), text);
    Canvas.restore();
}

// --- Drawing parts ---------------------------------------------------------------------

void TDiagramDraw::DrawRichText(int x, int y, const QString& text) {
    if (!text.contains(QLatin1Char('^'))) {
        TextOut(x, y, text);
        return;
    }
    // A caret lifts the one character after it by a quarter of the text height.
    const int lift = Nearest(TextHeight(QStringLiteral("X")) / 4.0L);
    auto put = [&](const QString& run, int raise) {
        if (run.isEmpty()) return;
        if (RotatedText)
            TextOut(x - raise, y, run);
        else
            TextOut(x, y - raise, run);
        const int advance = TextWidth(run);
        if (RotatedText)
            y -= advance;
        else
            x += advance;
    };
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('^') && i + 1 < text.size()) {
            put(plain, 0);
            plain.clear();
            put(text.mid(i + 1, 1), lift);
            ++i;
        } else {
            plain += text[i];
        }
    }
    put(plain, 0);
}

void TDiagramDraw::DrawTextBand(int left, int top, int right, int bottom, const QString& text) {
    SetCellHeight((bottom - top) - 2);
    QString shown = text;
    shown.remove(QLatin1Char('^'));
    const int dx = ((right - left) - TextWidth(shown)) / 2 + 1;
    OpaqueText = false;
    FontColor = ContrastColor(SampleColor(left + dx, top + TextHeight(text) / 2));
    DrawRichText(left + dx, top, text);
}

void TDiagramDraw::DrawArrowHead(int x, int y, long double angle) {
    const int a = ArrowLength();
    for (const long double phi : {angle + Pi + Pi / 14, angle + Pi - Pi / 14}) {
        MoveTo(x, y);
        LineTo(x + Nearest(std::sin(phi) * a), y + Nearest(std::cos(phi) * a));
    }
}

void TDiagramDraw::DrawArrowLine(int x1, int y1, int x2, int y2, bool startArrow,
                                 bool endArrow) {
    MoveTo(x1, y1);
    LineTo(x2, y2);
    // The direction as an angle whose sine is the x step and cosine the y step.
    long double t = Pi / 2;
    if (y1 != y2) {
        t = std::atan(static_cast<long double>(x2 - x1) / (y2 - y1));
        if (t > -Pi / 2 && t < 0) t += Pi;
    }
    if (startArrow) DrawArrowHead(x1, y1, t + Pi);
    if (endArrow) DrawArrowHead(x2, y2, t);
}

void TDiagramDraw::DrawDimension(int x1, int y1, int x2, int y2, QString text) {
    if (!text.isEmpty()) text = QLatin1Char(' ') + text + QLatin1Char(' ');
    const bool vertical = x1 == x2;
    const int mx = x1 + (x2 - x1) / 2;
    const int my = y1 + (y2 - y1) / 2;
    const int a = ArrowLength();

    const QFont saved = Font;
    RotatedText = vertical;
    const int tw = TextWidth(text);
    const int th = TextHeight(text);
    int x, y, length;
    if (vertical) {
        x = mx - th / 2;
        y = my + tw / 2;
        length = y2 - y1;
    } else {
        x = mx - tw / 2;
        y = my - th / 2;
        length = x2 - x1;
    }

    // The text masks the line behind it with the colour it stands on.
    BrushColor = SampleColor(x, y);
    if (BrushColor.rgb() == QColor(Qt::black).rgb()) BrushColor = Qt::white;
    OpaqueText = true;
    FontColor = ContrastColor(BrushColor);

    if (length - a > tw) {
        // Room between the arrowheads: the text sits on the line.
        DrawArrowLine(x1, y1, x2, y2, true, true);
        if (length - 2 * a <= tw) OpaqueText = false;
    } else {
        // No room: arrows point in from outside and the text stands beyond the end.
        if (vertical) {
            DrawArrowLine(x1, y1 - 2 * a, x1, y1, false, true);
            DrawArrowLine(x2, y2, x2, y2 + 2 * a, true, false);
            y = y1 - a;
            x = x - th;
        } else {
            DrawArrowLine(x1 - 2 * a, y1, x1, y1, false, true);
            DrawArrowLine(x2, y2, x2 + 2 * a, y2, true, false);
            x = x2 + a;
            y = y - th;
        }
        OpaqueText = false;
    }
    DrawRichText(x, y, text);
    RotatedText = false;
    OpaqueText = false;
    Font = saved;
}

void TDiagramDraw::DrawBar(int x, int y, int r) {
    const int p = PenWidth;
    Ellipse(x - r, y - r, x + r + p, y + r + p);
}

// --- The drawing --------------------------------------------------------------------------

void TDiagramDraw::DrawSection() {
    const TGBData& d = Design;
    const long double b = d.BeamWidth;
    const long double h = d.BeamDepth;
    Canvas.begin(&Bitmap);
    // Nothing to draw for a section without area (nor for one that is no number).
    if (!(b * h > 0) || !std::isfinite(b * h)) {
        Canvas.fillRect(Bitmap.rect(), Qt::white);
        Canvas.end();
        return;
    }
    CanvasWidth = Bitmap.width();
    CanvasHeight = Bitmap.height();
    ResultWidth = CanvasWidth;
    const int W = CanvasWidth;
    const int H = CanvasHeight;

    // Margins and scale: room for the two text lines above, the width
    // dimension below and the depth dimension on the left.
    const int T = TextBandHeight();
    SetCharacterHeight(T);
    int u = LabelUnit();
    int left = Nearest(1.8L * u);
    int right = W - T;
    int top = 2 * T;
    int bottom = H - 2 * u;
    Scale = static_cast<double>((right - left) / b);
    if (Nearest(Scale * h) >= bottom - top) {
        // The depth governs: the section is centred horizontally.
        Scale = static_cast<double>((bottom - top) / h);
        left = W / 2 - Nearest(Scale * b / 2);
        right = left + Trunc(Scale * b);
        bottom = top + Trunc(Scale * h);
    }
    if (Nearest(Scale * b) >= right - left) {
        Scale = static_cast<double>((right - left) / b);
        top = H / 2 - Nearest(Scale * h / 2);
        bottom = top + Trunc(Scale * h);
        right = left + Trunc(Scale * b);
    }
    const long double s = Scale;
    OutlineLeft = left;
    OutlineTop = top;
    OutlineRight = right;
    OutlineBottom = bottom;

    BrushColor = Qt::white;
    FillRect(Bitmap.rect());
    PenWidth = ThickPenWidth();
    PenColor = Qt::black;
    Rectangle(left, top, right, bottom);
    PenWidth = ThinPenWidth();

    auto name = [&](int32_t size) { return QString::fromStdString(d.BarName(size)); };
    DrawTextBand(left, top - 2 * T, right, top - T,
                 QStringLiteral("%1 %2 top, %3 %4 bottom")
                     .arg(d.TopBarCount)
                     .arg(name(d.TopBarSize))
                     .arg(d.BottomBarCount)
                     .arg(name(d.BottomBarSize)));
    DrawTextBand(left, top - T, right, top,
                 QStringLiteral("%1 closed stirrups at %2 o.c., cover %3")
                     .arg(name(d.StirrupBarSize), FormatLength(d.StirrupSpacing),
                          FormatLength(d.ClearCover)));

    const long double cover = d.ClearCover;
    const int cp = Trunc(s * cover);
    const long double dT = d.GetBar(d.TopBarSize).Dia;
    const long double dB = d.GetBar(d.BottomBarSize).Dia;
    const long double dS = d.GetBar(d.SkinBarSize).Dia;
    const bool fits = ReinforcementFits(d);

    if (fits) {
        const int p = PenWidth;
        PenColor = Qt::black;
        BrushColor = Qt::white;
        Rectangle(left + cp - p / 2, top + cp - p / 2, right - cp + p / 2, bottom - cp + p / 2);

        PenColor = DarkRed;
        BrushColor = DarkRed;
        PenWidth = 0;
        // A row of bars between the stirrup's sides; the circles are drawn with
        // the scaled diameter as their radius so that they stand out.
        auto row = [&](int32_t count, long double dia, bool topRow) {
            const int n = std::clamp<int32_t>(count, 2, MaxBarsDrawn);
            const long double spacing = (b - 2 * cover - 2 * dia) / (n - 1);
            const int r = Trunc(s * dia);
            const int step = Nearest(s * spacing);
            const int y = topRow ? top + cp + r : bottom - cp - r;
            for (int i = 0; i < n; ++i)
                DrawBar(left + cp + r + i * step, y, r);
        };
        row(d.TopBarCount, dT, true);
        row(d.BottomBarCount, dB, false);

        // Skin bars: half on each side face, evenly between the top and bottom rows.
        const int n = std::min(d.SkinBarCount / 2, MaxBarsDrawn);
        if (n > 0) {
            const long double spacing = (h - 2 * cover - 2 * dS) / (n + 1);
            const int r = Trunc(s * dS);
            const int step = Nearest(s * spacing);
            for (int j = 0; j < n; ++j) {
                const int y = top + cp + r + (j + 1) * step;
                DrawBar(left + cp + r, y, r);
                DrawBar(right - cp - r, y, r);
            }
        }
    } else {
        // The reinforcement does not fit: the section is crossed out.
        PenColor = DarkRed;
        PenWidth = ThickPenWidth();
        const int q = PenWidth;
        MoveTo(left, top);
        LineTo(right - q, bottom - q);
        MoveTo(left, bottom);
        LineTo(right - q, top - q);
        PenWidth = ThinPenWidth();
    }

    if (d.SkinBarCount > 0) {
        const int mid = top + (bottom - top) / 2;
        DrawTextBand(left, mid - T, right, mid, QStringLiteral("Skin Reinf."));
        DrawTextBand(left, mid, right, mid + T,
                     QStringLiteral("%1 %2").arg(d.SkinBarCount).arg(name(d.SkinBarSize)));
    }

    PenColor = Qt::black;
    BrushColor = Qt::white;
    PenWidth = ThinPenWidth();

    // Width dimension below the section, depth dimension on its left.
    u = LabelUnit();
    const int extension = Nearest(1.5L * u);
    MoveTo(left, bottom);
    LineTo(left, bottom + extension);
    MoveTo(right, bottom);
    LineTo(right, bottom + extension);
    DrawDimension(left, bottom + u, right, bottom + u, QStringLiteral("B=") + FormatLength(b));

    PenColor = Qt::black;
    BrushColor = Qt::white;
    MoveTo(left, top);
    LineTo(left - extension, top);
    MoveTo(left, bottom);
    LineTo(left - extension, bottom);
    DrawDimension(left - u, top, left - u, bottom, QStringLiteral("H=") + FormatLength(h));
    Canvas.end();
}

// --- Entry points ------------------------------------------------------------------------

void DrawDiagramToBitmap(QImage& bitmap, const TGBData& design, QChar decimalSeparator,
                         bool draw) {
    TDiagramDraw drawer(design);
    drawer.DecimalSeparator = decimalSeparator;
    drawer.Bitmap = QImage(std::max(1, bitmap.width()), std::max(1, bitmap.height()),
                           QImage::Format_RGB32);
    drawer.Bitmap.fill(Qt::white);
    if (draw) drawer.DrawSection();
    bitmap = drawer.ResultWidth > 0 ? drawer.Bitmap.copy(0, 0, drawer.ResultWidth,
                                                         drawer.Bitmap.height())
                                    : QImage();
}

void DrawDiagramToBitmap(QImage& bitmap, const TGBData& design, bool draw) {
    DrawDiagramToBitmap(bitmap, design, LocaleSeparators().Decimal, draw);
}

void DrawDiagramToImage(QLabel* image, const TGBData& design, bool draw) {
    // Drawn at the screen's pixel density, so the section stays sharp there.
    const qreal ratio = image->devicePixelRatioF();
    const QSize size = image->contentsRect().size();
    QImage bitmap(std::max(1, Nearest(size.width() * ratio)),
                  std::max(1, Nearest(size.height() * ratio)), QImage::Format_RGB32);
    DrawDiagramToBitmap(bitmap, design, draw);
    if (bitmap.isNull()) {
        image->clear();
        return;
    }
    QPixmap picture = QPixmap::fromImage(bitmap);
    picture.setDevicePixelRatio(ratio);
    image->setPixmap(picture);
}
