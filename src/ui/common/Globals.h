// How numbers enter and leave the window's fields, combo boxes whose items
// carry integers, the pass/fail pictures, and the program's version.
//
// The text <-> number rules are plain functions (FormatValue, ParseNumber,
// FieldText, ReadFieldText) so that views and the report use the same rules
// and tests reach them without widgets; ShowValue and ReadValue apply them to
// an edit control.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <QChar>
#include <QPixmap>
#include <QString>

#include "project/FileVersion.h" // GetFileVersion, ProgramVersion

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;

// --- Control tags --------------------------------------------------------------
// Every numeric field carries its field tag (1 to 51) as the "Tag" property;
// a pass/fail picture carries 0 (pass) or 1 (fail).
int ControlTag(const QObject* control);
void SetControlTag(QObject* control, int tag);

// --- Number text ------------------------------------------------------------------

struct TNumberSeparators {
    QChar Decimal = QLatin1Char('.');
    QChar Thousands = QLatin1Char(',');
};
// The separators of the platform's locale.
TNumberSeparators LocaleSeparators();

// Fixed-point text with the given decimals and at most 10 significant digits
// (exponent notation when the integer part needs more); halves of the last
// shown digit round away from zero; no thousands separators; NaN is "N.A.".
QString FormatValue(long double value, int decimals, QChar decimalSeparator);

// The number in a text with the given separators: every thousands separator
// is removed first. Nothing when the text is no valid number.
std::optional<long double> ParseNumber(const QString& text, const TNumberSeparators& separators);

// Text of a field: clamped to the field's bounds, converted to SI when SI
// units are shown, with the field's decimals. A tag outside 1 to 51 gives two
// decimals, no bounds and no conversion.
QString FieldText(long double value, int tag, QChar decimalSeparator);

// The value (English units) of a field's text: invalid text reads as 0, an
// SI entry is converted, and the value is clamped to the field's bounds
// (when minValue and maxValue are both 0) and then to minValue / maxValue
// where they are nonzero. `rewrite` tells whether the field must show the
// value again because clamping changed it.
long double ReadFieldText(const QString& text, int tag, const TNumberSeparators& separators,
                          double minValue, double maxValue, bool* rewrite);

// --- Controls -----------------------------------------------------------------------

// Shows a value (English units) in a field without firing its change signals.
// A text wider than the field shows its start, with the whole text as the
// field's tooltip.
void ShowValue(QLineEdit* edit, long double value);
// Reads a field; a clamped value is shown again at once.
long double ReadValue(QLineEdit* edit, double minValue = 0, double maxValue = 0);

// Combo box items carry integers (bar sizes) as their data.
void SelectItemByObject(QComboBox* combo, int value);
int SelectedItemObject(const QComboBox* combo);

// The 16 x 16 pass and fail pictures: index 0 a green disc with a white tick,
// 1 to 4 a red disc with a white cross. Drawn for the screen's pixel ratio,
// so they stay crisp at high DPI.
class TPassFailImages {
public:
    static constexpr int Size = 16;
    static constexpr int Count = 5;
    QPixmap Picture(int index, qreal devicePixelRatio = 1.0) const;
};

// Puts the pass (true) or fail picture into a picture control and sets its
// tag to 0 or 1.
void ShowPassFail(bool passed, QLabel* image, const TPassFailImages& images);

// The logo's pixels as an image (through libjpeg, not Qt's image plugins).
class TJpegImage;
class QImage;
QImage JpegToImage(const TJpegImage& picture);
