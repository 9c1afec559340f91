// The section diagram, checked on the pixels it draws.

#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>

#include <gtest/gtest.h>

#include "engine/GBClasses.h"
#include "support/TestSupport.h"
#include "ui/views/DiagramDraw.h"
#include "units/ConvertUnits.h"

namespace {

// Checks the section drawing through the pixels it paints and the outline edges the drawer
// reports. Design builds a calculated TGBData with an optional change applied before Calculate.
// Draw renders it with TDiagramDraw into a fresh RGB32 image and returns the picture, the outline
// rectangle and the pen widths the test expects. The counting helpers then probe regions of that
// picture for exact colours or dark pixels. The entry points DrawDiagramToBitmap and
// DrawDiagramToImage are checked for empty and sized results, and a golden PNG checks the whole
// default picture.
const QRgb DarkRed = qRgb(128, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Holds the picture and the outline edges read back from the drawer after DrawSection. Thin and
// Thick are computed by Draw from the image size, not read from the drawer.
struct TDrawn {
    QImage Picture;
    int Left, Top, Right, Bottom; // the outline
    int Thin, Thick;
};

// Draws `r` at W x H and keeps what the drawing measured.
TDrawn Draw(const TGBData& r, int w, int h) {
    TDiagramDraw drawer(r);
    // Bitmap is set before DrawSection, which draws into it at that size.
    drawer.Bitmap = QImage(w, h, QImage::Format_RGB32);
    drawer.DrawSection();
    // Expected thin pen: for 400 x 400, 400 / 300 is 1, so thin is 2 and thick is 4. For 299,
    // integer division gives 0 and the max lifts thin to 1, so thick is 2.
    const int thin = std::max(1, 2 * (std::min(w, h) / 300));
    return {drawer.Bitmap,      drawer.OutlineLeft,   drawer.OutlineTop, drawer.OutlineRight,
            drawer.OutlineBottom, thin, 2 * thin};
}

// Applies change to the default inputs, if one is given, before Calculate, so the results follow
// the altered inputs.
TGBData Design(const std::function<void(TGBData&)>& change = {}) {
    TGBData r;
    if (change) change(r);
    r.Calculate();
    return r;
}

// Counts only exact matches of colour, so blended shades of it do not count. The area is clipped
// to the image first, so rectangles reaching past the edges never read outside it.
int CountPixels(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (image.pixel(x, y) == colour) ++n;
    return n;
}

// A pixel is dark when its gray level is under 100. Dark red counts too: qGray(128, 0, 0) is 128 *
// 11 / 32 = 44.
int CountDark(const QImage& image, const QRect& area) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) ++n;
    return n;
}

// Consecutive pixels of one colour from (x, y) to the right.
int RunLength(const QImage& image, int x, int y, QRgb colour) {
    // Stops at the first pixel of another colour, or at the right edge where valid() fails. It
    // returns 0 when (x, y) itself has another colour or lies off the image.
    int n = 0;
    while (image.valid(x + n, y) && image.pixel(x + n, y) == colour)
        ++n;
    return n;
}

} // namespace

TEST(DiagramDraw, AnEmptySectionGivesAnEmptyPicture) {
    // The unary plus turns each captureless lambda into a plain function pointer, so the braced
    // list has one element type. The cases are zero width, zero depth and negative depth.
    for (auto change : {+[](TGBData& r) { r.BeamWidth = 0; }, +[](TGBData& r) { r.BeamDepth = 0; },
                        +[](TGBData& r) { r.BeamDepth = -4; }}) {
        const TGBData r = Design(change);
        QImage bitmap(300, 300, QImage::Format_RGB32);
        DrawDiagramToBitmap(bitmap, r, QLatin1Char('.'));
        // The 300 x 300 bitmap handed in must come back null instead of keeping its size.
        EXPECT_TRUE(bitmap.isNull());

        QLabel label;
        label.resize(200, 150);
        // A 10 x 10 pixmap is set first, so the null check shows that the call cleared it.
        label.setPixmap(QPixmap(10, 10));
        DrawDiagramToImage(&label, r);
        EXPECT_TRUE(label.pixmap().isNull());
    }
    // The skipped drawing also comes out empty.
    QImage bitmap(300, 300, QImage::Format_RGB32);
    DrawDiagramToBitmap(bitmap, Design(), QLatin1Char('.'), false);
    EXPECT_TRUE(bitmap.isNull());
}

TEST(DiagramDraw, EntryPointsKeepTheSizeTheyAreGiven) {
    QImage bitmap(420, 260, QImage::Format_RGB32);
    DrawDiagramToBitmap(bitmap, Design(), QLatin1Char('.'));
    // The image keeps the size it had on entry, so the drawing fits the target it is given.
    EXPECT_EQ(bitmap.size(), QSize(420, 260));

    QLabel label;
    label.resize(230, 310);
    DrawDiagramToImage(&label, Design());
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so the label size matches
    // on high-density screens too.
    EXPECT_EQ(label.pixmap().deviceIndependentSize().toSize(), QSize(230, 310));
}

TEST(DiagramDraw, ReinforcementThatDoesNotFitIsCrossedOut) {
    const TGBData r = Design([](TGBData& d) {
        // These inputs leave too little room for the bars, so the section is expected in its
        // crossed-out form.
        d.BeamWidth = 6;
        d.ClearCover = 2;
        d.TopBarSize = d.BottomBarSize = 8;
    });
    const TDrawn d = Draw(r, 400, 400);
    const QImage& p = d.Picture;
    // Both diagonals in dark red, at a quarter and three quarters of the height.
    const int y1 = d.Top + (d.Bottom - d.Top) / 4, y3 = d.Top + 3 * (d.Bottom - d.Top) / 4;
    // A 3-pixel band around each quarter line catches a diagonal wherever it rounds to. More than
    // 4 dark-red pixels means a stroke crosses the band.
    EXPECT_GT(CountPixels(p, QRect(d.Left, y1 - 1, d.Right - d.Left, 3), DarkRed), 4);
    EXPECT_GT(CountPixels(p, QRect(d.Left, y3 - 1, d.Right - d.Left, 3), DarkRed), 4);
    // No bars (no filled dark-red discs) and no stirrup: only the two diagonal
    // strokes cross the middle row.
    const int mid = (d.Top + d.Bottom) / 2;
    // The row starts and ends one thick pen inside the outline to skip its sides. 4 * Thick leaves
    // room for the two diagonal strokes; bars or a stirrup on that row would add more.
    EXPECT_LE(CountPixels(p, QRect(d.Left + d.Thick, mid, d.Right - d.Left - 2 * d.Thick, 1),
                          DarkRed),
              4 * d.Thick);
    // The texts above and the dimensions below and left still appear.
    EXPECT_GT(CountDark(p, QRect(0, 0, 400, d.Top - 2)), 50);
    EXPECT_GT(CountDark(p, QRect(0, d.Bottom + 4, 400, 400)), 50);
    EXPECT_GT(CountDark(p, QRect(0, d.Top, d.Left - 2, d.Bottom - d.Top)), 50);
}

TEST(DiagramDraw, PenWidthsFollowThePictureSize) {
    // Under 300 pixels the outline is 2 pixels wide, from 300 on 4 (600: 8).
    const TGBData r = Design();
    for (const auto& [size, thick] : {std::pair{299, 2}, std::pair{300, 4}, std::pair{600, 8}}) {
        const TDrawn d = Draw(r, size, size);
        const int y = (d.Top + d.Bottom) / 2;
        int x = 0;
        // Scans the middle row from the left edge to the first black pixel, the left side of the
        // outline. If none is found, x reaches size and RunLength gives 0, which fails the check.
        while (x < size && d.Picture.pixel(x, y) != Black)
            ++x;
        EXPECT_NEAR(RunLength(d.Picture, x, y, Black), thick, 1) << size;
    }
}

TEST(DiagramDraw, SkinBarsHalfOnEachFaceInEqualParts) {
    // Count 1 draws no bars but the label; count 5 draws two per face,
    // splitting the span between the corner bars into three.
    const TGBData one = Design([](TGBData& r) { r.SkinBarCount = 1; });
    const TGBData none = Design([](TGBData& r) { r.SkinBarCount = 0; });
    const TGBData five = Design([](TGBData& r) { r.SkinBarCount = 5; });
    const TDrawn d1 = Draw(one, 500, 500), d0 = Draw(none, 500, 500), d5 = Draw(five, 500, 500);

    // The band is 40 pixels wide, just inside the left outline, over the middle three fifths of
    // the depth where skin bars on that face would sit.
    const QRect face(d1.Left + d1.Thick, d1.Top + (d1.Bottom - d1.Top) / 5, 40,
                     3 * (d1.Bottom - d1.Top) / 5);
    EXPECT_EQ(CountPixels(d1.Picture, face, DarkRed), 0);
    EXPECT_EQ(CountPixels(d0.Picture, face, DarkRed), 0);
    // The band is 50 pixels tall across the middle, 50 pixels in from each side, where the label
    // text of count 1 appears.
    const QRect label(d1.Left + 50, (d1.Top + d1.Bottom) / 2 - 25, d1.Right - d1.Left - 100, 50);
    EXPECT_GT(CountDark(d1.Picture, label), 30);
    EXPECT_EQ(CountDark(d0.Picture, label), 0);

    // Bar centres on the left face of the five-bar design.
    const long double s = (d5.Right - d5.Left) / five.BeamWidth;
    const long double cover = five.ClearCover, dS = five.GetBar(five.SkinBarSize).Dia;
    // cp is the cover in pixels and r the scaled bar diameter. cp + r puts the bar centre one
    // diameter plus the cover in from the face.
    const int cp = int(s * cover), r = int(s * dS);
    // The span between the corner bar centres is the depth less two covers and two diameters. A
    // third of it is the step to each of the two skin bars.
    const int step = int(std::nearbyint(s * (five.BeamDepth - 2 * cover - 2 * dS) / 3));
    const int x = d5.Left + cp + r;
    for (int j = 1; j <= 2; ++j) {
        const int y = d5.Top + cp + r + j * step;
        EXPECT_EQ(d5.Picture.pixel(x, y), DarkRed) << j;
        EXPECT_EQ(d5.Picture.pixel(d5.Right - cp - r, y), DarkRed) << j;
    }
    // Between them, on the face, nothing.
    EXPECT_NE(d5.Picture.pixel(x, d5.Top + cp + r + step + step / 2), DarkRed);
}

TEST(DiagramDraw, LengthTexts) {
    // The global SIUnits is wrapped by TRestore for this test, since the loop rewrites it for each
    // case.
    TRestore<bool> english(SIUnits, false);
    const TGBData r = Design();
    TDiagramDraw drawer(r);
    struct TCase {
        bool SI;
        long double Inches;
        const char* Text;
    };
    // English lengths keep at most two decimals and drop trailing zeros: 0.375 gives 0.38, and 12
    // prints with no point. SI lengths use 25.4 mm per inch: 1.5 gives 38.1, and 11.811 gives
    // 299.9994, shown as 300 mm.
    for (const TCase& c : {TCase{false, 12, "12\""}, TCase{false, 1.5L, "1.5\""},
                           TCase{false, 0.375L, "0.38\""}, TCase{false, 10.25L, "10.25\""},
                           TCase{true, 1.5L, "38.1 mm"}, TCase{true, 11.811L, "300 mm"},
                           TCase{true, 12, "304.8 mm"}, TCase{true, 0, "0 mm"}}) {
        SIUnits = c.SI;
        EXPECT_EQ(drawer.FormatLength(c.Inches).toStdString(), c.Text);
    }
    SIUnits = false;
    // The separator replaces the point in the text, and a whole value has no point to replace.
    drawer.DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(drawer.FormatLength(1.5L).toStdString(), "1,5\"");
    EXPECT_EQ(drawer.FormatLength(2).toStdString(), "2\"");
}

TEST(DiagramDraw, ContrastAndLineColours) {
    // The cutoff lies exactly at (128, 128, 128): that grey gets white, and one step brighter in
    // blue gets black.
    EXPECT_EQ(TDiagramDraw::ContrastColor(QColor(128, 128, 128)), QColor(Qt::white));
    EXPECT_EQ(TDiagramDraw::ContrastColor(QColor(128, 128, 129)), QColor(Qt::black));
    EXPECT_EQ(TDiagramDraw::ContrastColor(QColor(128, 0, 0)), QColor(Qt::white));
    // Black and greys count as line colours; dark red and white do not.
    for (const QColor& c : {QColor(0, 0, 0), QColor(128, 128, 128), QColor(192, 192, 192)})
        EXPECT_TRUE(TDiagramDraw::IsLineColor(c));
    EXPECT_FALSE(TDiagramDraw::IsLineColor(QColor(128, 0, 0)));
    EXPECT_FALSE(TDiagramDraw::IsLineColor(QColor(255, 255, 255)));
}

TEST(DiagramDraw, DeepSectionsAreCentredWideOnesFillTheWidth) {
    const int size = 400;
    {
        // A tall narrow section (10 by 60) is limited by the picture height and centred across;
        // the wide shallow one below (80 by 12) is limited by the width.
        const TDrawn d = Draw(Design([](TGBData& r) {
                                  r.BeamWidth = 10;
                                  r.BeamDepth = 60;
                              }),
                              size, size);
        // Left + Right near the picture width means equal margins on both sides.
        EXPECT_NEAR(d.Left + d.Right, size, 2); // centred horizontally
        EXPECT_LT(d.Right - d.Left, size / 3);
    }
    {
        const TDrawn d = Draw(Design([](TGBData& r) {
                                  r.BeamWidth = 80;
                                  r.BeamDepth = 12;
                              }),
                              size, size);
        // T is the right margin: 400 / 18 = 22.2 rounds to 22, above the floor of 12.
        const int T = std::max(12, int(std::nearbyint(size / 18.0)));
        EXPECT_EQ(d.Right, size - T);            // to T pixels from the right edge
        EXPECT_GT(d.Left, 20);                   // room for the depth dimension
        EXPECT_LT(d.Left, 100);
        EXPECT_NEAR(d.Top + d.Bottom, size, 2); // centred vertically
    }
}

TEST(DiagramDraw, MatchesTheGoldenPictureOfTheDefaultDesign) {
    // Regenerate on purpose only: ZU_UPDATE_GOLDEN=1 test_views --gtest_filter=*Golden*
    TRestore<bool> english(SIUnits, false);
    QImage picture(400, 400, QImage::Format_RGB32);
    DrawDiagramToBitmap(picture, Design(), QLatin1Char('.'));
    // GOLDEN_DIR is a macro string literal joined to the file name at compile time.
    const QString golden = QStringLiteral(GOLDEN_DIR "/section_default_400.png");
    // When the variable is set, the current picture is written before the comparison, which then
    // matches itself.
    if (qEnvironmentVariableIsSet("ZU_UPDATE_GOLDEN")) {
        QDir().mkpath(QStringLiteral(GOLDEN_DIR));
        ASSERT_TRUE(picture.save(golden));
    }
    // Converted to RGB32 so that pixel() compares like with like, whatever format the PNG stored.
    const QImage expected = QImage(golden).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(expected.isNull()) << "missing " << golden.toStdString();
    ASSERT_EQ(expected.size(), picture.size());
    // Text may render a shade differently with another font build: allow a
    // small difference per pixel and a few pixels beyond it.
    int differing = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = picture.pixel(x, y), b = expected.pixel(x, y);
            const int diff = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            // A pixel differs when any channel is off by more than 48.
            if (diff > 48) ++differing;
        }
    // 400 * 400 / 500 = 320 pixels, 0.2% of the picture, is the limit.
    EXPECT_LT(differing, 400 * 400 / 500) << "pixels differing from the golden picture";
}
