/*
 * Converts between numbers and field text, stores integer tags on controls, keys combo boxes by
 * integer item data, paints the pass/fail marks and turns JPEGs into QImages. The text rules are
 * layered: ParseNumber and FormatValue handle plain numbers, FieldText and ReadFieldText add each
 * tag's format, units and bounds, and ShowValue and ReadValue apply these to a QLineEdit with the
 * locale's separators and the edit's Tag property. ReadValue calls ShowValue back whenever
 * clamping changed the entered value.
 */
#include "ui/common/Globals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QVariant>

#include "engine/Errors.h"
#include "engine/JpegImage.h"
#include "project/FileVersion.h"
#include "project/PlatformServices.h"
#include "units/ConvertUnits.h"
#include "units/NumberText.h"

namespace {

const char* const TagProperty = "Tag";
// Draws one pass or fail picture in a 16 x 16 logical square.
void DrawMark(QPainter& p, bool pass) {
    // Coordinates assume one painter unit per pixel of the 16 x 16 picture; the 0.5 inset keeps
    // the 1-pixel rim inside the square.
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = pass ? QColor(0x1E, 0x8E, 0x3E) : QColor(0xD0, 0x2B, 0x2B);
    const QColor rim = pass ? QColor(0x15, 0x66, 0x2C) : QColor(0x9A, 0x1C, 0x1C);
    p.setPen(QPen(rim, 1.0));
    p.setBrush(fill);
    p.drawEllipse(QRectF(0.5, 0.5, 15.0, 15.0));
    QPen mark(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(mark);
    p.setBrush(Qt::NoBrush);
    if (pass) {
        QPainterPath tick;
        tick.moveTo(4.4, 8.4);
        tick.lineTo(6.9, 10.9);
        tick.lineTo(11.6, 5.4);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(5.3, 5.3), QPointF(10.7, 10.7));
        p.drawLine(QPointF(10.7, 5.3), QPointF(5.3, 10.7));
    }
}

} // namespace

// --- Control tags ------------------------------------------------------------------

int ControlTag(const QObject* control) {
    // A null control, or one without the property, gives 0, since an invalid QVariant converts to
    // 0.
    return control ? control->property(TagProperty).toInt() : 0;
}

void SetControlTag(QObject* control, int tag) {
    control->setProperty(TagProperty, tag);
}

// --- Number text ------------------------------------------------------------------------

TNumberSeparators LocaleSeparators() {
    return {Platform().DecimalSeparator(), Platform().ThousandSeparator()};
}

QString FormatValue(long double value, int decimals, QChar decimalSeparator) {
    return QString::fromStdString(
        FormatFixed(value, decimals, QString(decimalSeparator).toStdString()));
}

std::optional<long double> ParseNumber(const QString& text, const TNumberSeparators& separators) {
    QString s = text;
    // When both separators are the same character, removing the thousands one would also remove
    // the decimal point, so nothing is removed then.
    if (separators.Thousands != separators.Decimal) s.remove(separators.Thousands);
    s = s.trimmed();
    // sign, digits, decimal separator, digits, exponent
    std::string ascii;
    int i = 0;
    const int n = int(s.size());
    // A leading '+' is dropped because std::from_chars does not accept it; '-' is kept.
    if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        if (s[i] == QLatin1Char('-')) ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    // The unicode() < 128 test rejects digits of other scripts that isDigit accepts, since
    // from_chars reads only ASCII digits.
    for (; i < n && s[i].isDigit() && s[i].unicode() < 128; ++i, ++mantissaDigits)
        ascii += char(s[i].unicode());
    if (i < n && s[i] == separators.Decimal) {
        ascii += '.';
        for (++i; i < n && s[i].isDigit() && s[i].unicode() < 128; ++i, ++mantissaDigits)
            ascii += char(s[i].unicode());
    }
    // Digits on both sides of the separator count together, so "5." and ".5" are valid but a lone
    // "." or "-" is not. With '.' and ',', "1,234.5e3" becomes "1234.5e3" and reads as 1234500,
    // while "12abc" fails at the check against n.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
            ascii += char(s[i++].unicode());
        int expDigits = 0;
        for (; i < n && s[i].isDigit() && s[i].unicode() < 128; ++i, ++expDigits)
            ascii += char(s[i].unicode());
        if (expDigits == 0) return std::nullopt;
    }
    if (i != n) return std::nullopt;
    long double v = 0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (ec != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

QString FieldText(long double value, int tag, QChar decimalSeparator) {
    return QString::fromStdString(
        FieldValueText(value, tag, QString(decimalSeparator).toStdString()));
}

long double ReadFieldText(const QString& text, int tag, const TNumberSeparators& separators,
                          double minValue, double maxValue, bool* rewrite) {
    const bool validTag = TFieldFormatTable::ValidTag(tag);
    // Invalid text becomes 0 before conversion and clamping, so a lower bound then raises it.
    long double p = ParseNumber(text, separators).value_or(0.0L);
    if (validTag) p = ConvertValue(FieldFormats[tag].UnitKind, true, p);
    long double v = p;
    if (minValue == 0 && maxValue == 0 && validTag) {
        const TFieldFormat& f = FieldFormats[tag];
        if (f.HasBounds()) {
            if (v < f.MinValue)
                v = f.MinValue;
            else if (v > f.MaxValue)
                v = f.MaxValue;
        }
    }
    // An explicit bound applies only when nonzero, and the two checks exclude each other: a value
    // below minValue is raised and never compared with maxValue. With minValue 2 and maxValue 0,
    // the text "1" gives 2 and sets rewrite.
    if (minValue != 0 && v < minValue)
        v = minValue;
    else if (maxValue != 0 && v > maxValue)
        v = maxValue;
    if (rewrite) *rewrite = v != p;
    return v;
}

// --- Controls ----------------------------------------------------------------------------

void ShowValue(QLineEdit* edit, long double value) {
    // Blocks the edit's signals so text set by the program runs no change handlers.
    const QSignalBlocker noChangeHandler(edit);
    const QString text = FieldText(value, ControlTag(edit), LocaleSeparators().Decimal);
    // Setting the text only when it differs leaves the cursor of a field that already shows it
    // untouched.
    if (edit->text() != text) edit->setText(text);
    // A text wider than its field shows its start, never hiding the sign or
    // the leading digits, and the whole value is the field's tooltip. (The
    // field being edited keeps its cursor.)
    if (!edit->hasFocus()) edit->setCursorPosition(0);
    const QMargins margins = edit->textMargins();
    const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
    // An empty tooltip is set when the text fits, removing one left by an earlier, wider value.
    edit->setToolTip(edit->fontMetrics().horizontalAdvance(text) > room ? text : QString());
}

long double ReadValue(QLineEdit* edit, double minValue, double maxValue) {
    bool rewrite = false;
    const long double v = ReadFieldText(edit->text(), ControlTag(edit), LocaleSeparators(),
                                        minValue, maxValue, &rewrite);
    if (rewrite) ShowValue(edit, v);
    return v;
}

void SelectItemByObject(QComboBox* combo, int value) {
    const int index = combo->findData(value);
    // A value not in the list selects the first item; an empty box gets index -1.
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

int SelectedItemObject(const QComboBox* combo) {
    if (combo->count() == 0) return 0;
    // With no current item the first item's data is read; an empty box gives 0.
    const int index = combo->currentIndex() >= 0 ? combo->currentIndex() : 0;
    return combo->itemData(index).toInt();
}

QPixmap TPassFailImages::Picture(int index, qreal devicePixelRatio) const {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The side is rounded up in device pixels, so 16 at ratio 1.5 gives 24; index 0 draws the tick
    // and any other index draws the cross.
    const int side = int(std::ceil(Size * dpr));
    QPixmap pixmap(side, side);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    DrawMark(painter, index == 0);
    return pixmap;
}

void ShowPassFail(bool passed, QLabel* image, const TPassFailImages& images) {
    image->setPixmap(images.Picture(passed ? 0 : 1, image->devicePixelRatioF()));
    image->setAlignment(Qt::AlignCenter);
    SetControlTag(image, passed ? 0 : 1);
    image->update();
}

QImage JpegToImage(const TJpegImage& picture) {
    const std::vector<uint8_t> rgb = picture.DecodeRGB();
    // The QImage only views the vector's bytes, with rows packed at width times 3; the copy is
    // needed because rgb is destroyed when the function returns.
    const QImage view(rgb.data(), picture.Width(), picture.Height(), picture.Width() * 3,
                      QImage::Format_RGB888);
    return view.copy(); // owns its pixels
}
