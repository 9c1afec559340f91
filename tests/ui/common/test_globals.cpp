// Value text rules, the field helpers on real widgets, combo box items,
// pass/fail pictures and the version record.

#include <cmath>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "project/PlatformServices.h"
#include "support/PlatformGuard.h"
#include "support/TestSupport.h"
#include "ui/common/Globals.h"
#include "units/ConvertUnits.h"

namespace {

const TNumberSeparators Dot{QLatin1Char('.'), QLatin1Char(',')};
const TNumberSeparators Comma{QLatin1Char(','), QLatin1Char('.')};

// English units and the system's services after every test.
class GlobalsTest : public ::testing::Test {
protected:
    TRestore<bool> EnglishUnits{SIUnits, false};
    TPlatformGuard SystemServices;
    static void UseLocale(const QLocale& locale) {
        auto platform = std::make_unique<TSystemPlatform>();
        platform->SetLocale(locale);
        SetPlatform(std::move(platform));
    }
};

TEST_F(GlobalsTest, FormatValueRoundsToTheShownDecimals) {
    const struct {
        long double Value;
        int Decimals;
        const char* Text;
    } cases[] = {
        {24.0L, 1, "24.0"},
        {-12.346L, 2, "-12.35"},
        {2.5L, 2, "2.50"},
        {203.2L, 0, "203"},
        {609.6L, 0, "610"},
        {20.125L, 2, "20.13"}, // a half rounds away from zero
        {-20.125L, 2, "-20.13"},
        {2.675L, 2, "2.68"}, // as typed, not as the binary value's last bits
        {9.995L, 2, "10.00"},
        {0.004L, 2, "0.00"},
        {-0.004L, 2, "0.00"}, // no "-0.00"
        {-0.0L, 1, "0.0"},
        {0.0L, 0, "0"},
        {1e-20L, 2, "0.00"},
        {0.006L, 2, "0.01"},
        {3.0L, 0, "3"},
        {1234567890.123L, 2, "1234567890.00"}, // 10 significant digits
        {0.000123456789012L, 15, "0.000123456789000"},
        {12345678901.0L, 2, "1.23456789E+10"}, // integer part beyond 10 digits
        {-98765432109876.0L, 2, "-9.876543211E+13"},
        {9999999999.999L, 2, "1E+10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatValue(c.Value, c.Decimals, QLatin1Char('.')).toStdString(), c.Text)
            << double(c.Value) << " with " << c.Decimals;
    EXPECT_EQ(FormatValue(NaN, 2, QLatin1Char('.')), "N.A.");
    EXPECT_EQ(FormatValue(2.5L, 2, QLatin1Char(',')), "2,50");
}

TEST_F(GlobalsTest, ParseNumberAcceptsNumbersOnly) {
    const struct {
        const char* Text;
        const TNumberSeparators& Separators;
        std::optional<long double> Value;
    } cases[] = {
        {"30", Dot, 30.0L},
        {"1,234.5", Dot, 1234.5L},
        {"  7 ", Dot, 7.0L},
        {"+3", Dot, 3.0L},
        {"-12.346", Dot, -12.346L},
        {".5", Dot, 0.5L},
        {"5.", Dot, 5.0L},
        {"1e3", Dot, 1000.0L},
        {"2,5", Comma, 2.5L},
        {"1.234,5", Comma, 1234.5L},
        {"2.5", Comma, 25.0L}, // "." is the thousands separator there
        {"", Dot, std::nullopt},
        {"-", Dot, std::nullopt},
        {"--5", Dot, std::nullopt},
        {"1.2.3", Dot, std::nullopt},
        {"abc", Dot, std::nullopt},
        {"1e", Dot, std::nullopt},
        {"1e99999", Dot, std::nullopt},
        {"inf", Dot, std::nullopt},
        {"5 kip", Dot, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<long double> v = ParseNumber(QString::fromUtf8(c.Text), c.Separators);
        EXPECT_EQ(v.has_value(), c.Value.has_value()) << c.Text;
        if (v && c.Value) {
            EXPECT_EQ(*v, *c.Value) << c.Text;
        }
    }
}

// Reading a field's text and showing the value used, English and SI.
TEST_F(GlobalsTest, FieldRulesClampConvertAndRewrite) {
    const struct {
        bool SI;
        int Tag;
        const char* Typed;
        long double Value; // English units
        bool Rewrite;
        const char* Shown; // the field's text afterwards
    } cases[] = {
        {false, 4, "5", 8.0L, true, "8.0"}, // width below 8 in
        {false, 4, "-", 8.0L, true, "8.0"}, // no number reads as 0
        {false, 4, "30", 30.0L, false, "30.0"},
        {false, 19, "-12.346", -12.346L, false, "-12.35"}, // Mux has no bounds
        {false, 1, "-5", 0.0L, true, "0.00"},              // shear 0 to 2000
        {false, 19, "1,234.5", 1234.5L, false, "1234.50"},
        {false, 3, "-1500", -1000.0L, true, "-1000.00"},
        {false, 9, "3", 3.0L, false, "3"},   // counts: no decimals
        {false, 9, "1", 2.0L, true, "2"},    // at least two bars
        {true, 4, "150", 8.0L, true, "203"}, // 5.9 in is below 8 in
        {true, 4, "300", 300.0L / 25.4L, false, "300"},
        {true, 4, "610", 610.0L / 25.4L, false, "610"},
        {true, 51, "3.81", 3.81L / 0.3048L, false, "3.810"},
        {true, 6, "27.58", 27.58L / 6.895L, false, "27.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.SI ? "SI " : "English ") << c.Tag << " " << c.Typed);
        SIUnits = c.SI;
        bool rewrite = false;
        const long double v = ReadFieldText(QString::fromUtf8(c.Typed), c.Tag, Dot, 0, 0, &rewrite);
        EXPECT_EQ(v, c.Value);
        EXPECT_EQ(rewrite, c.Rewrite);
        EXPECT_EQ(FieldText(v, c.Tag, QLatin1Char('.')).toStdString(), c.Shown);
    }
}

TEST_F(GlobalsTest, FieldTextDecimalsAndUnitsPerSystem) {
    const struct {
        int Tag;
        long double Value;
        const char* English;
        const char* SI;
    } cases[] = {
        {4, 24.0L, "24.0", "610"},        // in -> mm, one decimal less
        {51, 12.5L, "12.50", "3.810"},    // ft -> m, one decimal more
        {6, 4.0L, "4.00", "27.58"},       // ksi -> MPa
        {48, 1.5L, "1.50", "967.7"},      // in^2 -> mm^2
        {1, 15.0L, "15.00", "66.72"},     // kip -> kN
        {45, 100.0L, "100.00", "135.58"}, // kip-ft -> kN-m
        {44, 20.04L, "20.04", "20.04"},   // percentages stay
        {0, 3.14159L, "3.14", "3.14"},    // no tag: two decimals, no conversion
        {52, 3.14159L, "3.14", "3.14"},   {49, NaN, "N.A.", "N.A."},
    };
    for (const auto& c : cases) {
        SIUnits = false;
        EXPECT_EQ(FieldText(c.Value, c.Tag, QLatin1Char('.')).toStdString(), c.English) << c.Tag;
        SIUnits = true;
        EXPECT_EQ(FieldText(c.Value, c.Tag, QLatin1Char('.')).toStdString(), c.SI) << c.Tag;
    }
    // Values outside a field's bounds are shown clamped.
    SIUnits = false;
    EXPECT_EQ(FieldText(100.0L, 4, QLatin1Char('.')), "72.0");
}

TEST_F(GlobalsTest, ExplicitBoundsApplyAfterTheFieldsOwn) {
    bool rewrite = false;
    EXPECT_EQ(ReadFieldText("5", 19, Dot, 10, 0, &rewrite), 10.0L);
    EXPECT_TRUE(rewrite);
    EXPECT_EQ(ReadFieldText("50", 19, Dot, 0, 20, &rewrite), 20.0L);
    // With explicit bounds the field's own are not applied.
    EXPECT_EQ(ReadFieldText("5", 4, Dot, 1, 0, &rewrite), 5.0L);
    EXPECT_FALSE(rewrite);
}

TEST_F(GlobalsTest, ShowAndReadOnAnEditUnderTheLocale) {
    UseLocale(QLocale(QLocale::German, QLocale::Germany));
    QLineEdit edit;
    SetControlTag(&edit, 1);
    int changes = 0;
    QObject::connect(&edit, &QLineEdit::textChanged, [&changes] { ++changes; });

    ShowValue(&edit, 2.5L);
    EXPECT_EQ(edit.text(), "2,50");
    EXPECT_EQ(changes, 0) << "showing a value is no change by the user";

    edit.setText("1.234,5");
    changes = 0;
    EXPECT_EQ(ReadValue(&edit), 1234.5L);
    EXPECT_EQ(edit.text(), "1.234,5"); // within bounds: not rewritten

    edit.setText("-5");
    changes = 0;
    EXPECT_EQ(ReadValue(&edit), 0.0L);
    EXPECT_EQ(edit.text(), "0,00");
    EXPECT_EQ(changes, 0);

    ShowValue(&edit, NaN);
    EXPECT_EQ(edit.text(), "N.A.");
}

TEST_F(GlobalsTest, SIFormatsOfTheResultsPanel) {
    const TRestore<bool> si(SIUnits, true);
    EXPECT_EQ(FieldText(11.9L, 49, QLatin1Char('.')), "302.3");
    EXPECT_EQ(FieldText(12.0L, 49, QLatin1Char('.')), "304.8");
    EXPECT_EQ(FieldText(100.0L, 45, QLatin1Char('.')), "135.58");
    EXPECT_EQ(FieldText(10.0L, 47, QLatin1Char('.')), "254.0");
}

TEST_F(GlobalsTest, ComboItemsCarryIntegers) {
    QComboBox combo;
    EXPECT_EQ(SelectedItemObject(&combo), 0);
    SelectItemByObject(&combo, 6); // nothing to select, nothing breaks
    for (int size : {3, 4, 5, 6})
        combo.addItem(QStringLiteral("#%1").arg(size), size);
    SelectItemByObject(&combo, 6);
    EXPECT_EQ(combo.currentText(), "#6");
    EXPECT_EQ(SelectedItemObject(&combo), 6);
    SelectItemByObject(&combo, 12); // not in the list: the first item
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(SelectedItemObject(&combo), 3);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(SelectedItemObject(&combo), 3);
}

TEST_F(GlobalsTest, PassAndFailPicturesAndTags) {
    const TPassFailImages images;
    QLabel image;
    ShowPassFail(true, &image, images);
    EXPECT_EQ(ControlTag(&image), 0);
    QImage pass = image.pixmap().toImage();
    ShowPassFail(false, &image, images);
    EXPECT_EQ(ControlTag(&image), 1);
    QImage fail = image.pixmap().toImage();
    ASSERT_EQ(pass.size(), QSize(16, 16));
    // Below the mark: green for pass, red for fail; centre of the cross white;
    // corners transparent.
    const QColor p = pass.pixelColor(8, 13), f = fail.pixelColor(8, 13);
    EXPECT_GT(p.green(), p.red() + 60);
    EXPECT_GT(f.red(), f.green() + 60);
    EXPECT_GT(fail.pixelColor(8, 8).lightness(), 200);
    EXPECT_EQ(pass.pixelColor(0, 0).alpha(), 0);
    // Crisp at high DPI: twice the pixels, same logical size.
    const QPixmap big = images.Picture(0, 2.0);
    EXPECT_EQ(big.size(), QSize(32, 32));
    EXPECT_EQ(big.deviceIndependentSize(), QSizeF(16, 16));
}

} // namespace
