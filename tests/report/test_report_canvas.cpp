// The report layer and its page frame, read back from the PDF they write:
// tabs, memo text, new lines and pages, the footer, the picture decoder.

#include <cmath>

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "report/ReportBody.h"
#include "report/ReportCanvas.h"
#include "report/ReportFrame.h"
#include "project/FileVersion.h"
#include "support/PdfReader.h"
#include "support/TestSupport.h"

namespace {

// Canvas positions and margins are in inches while pdftotext gives word boxes in points, so
// expected inches are multiplied by this before comparing; 7.0 in becomes 504 pt.
constexpr double Pt = 72; // points per inch

// Writes a Letter PDF whose body is `body`, with the real footer and decoder.
QString WritePdf(const TTempDir& dir, const std::function<void(TReportCanvas&)>& body) {
    const QString file = QString::fromStdString((dir / "canvas.pdf").string());
    WriteReportPdf(file, QPageSize(QPageSize::Letter), {body, PrintReportFooter, DecodeReportImage});
    return file;
}

TEST(ReportCanvas, TabStopsJustifyTheirTextsInTheirBands) {
    TTempDir dir;
    double afterTab = 0, start3 = 0;
    const QString pdf = WritePdf(dir, [&](TReportCanvas& c) {
        c.SetMargins(0.5, 0.5, 0.5, 0.5);
        c.SetTab(1.0, TJustify::Left, 2.0);                    // 1.0 .. 3.0
        c.SetTab(TReportCanvas::Follows, TJustify::Center, 2.0); // 3.0 .. 5.0
        c.SetTab(TReportCanvas::Follows, TJustify::Right, 2.0);  // 5.0 .. 7.0
        // Tabs are counted from 1, so tab 3 is the right-justified band, which starts after two
        // Follows steps of 2.0 from 1.0, at 5.0 in.
        start3 = c.TabStart(3);
        c.PrintTab(QStringLiteral("Leftword"));
        c.PrintTab(QStringLiteral("Centreword"));
        c.PrintTab(QStringLiteral("Rightword"));
        // After the last tab the position stands at that band's right end, 7.0 in, not at the end
        // of the printed word.
        afterTab = c.XPos();
        c.NewLine();
        // A new line starts again at the first tab.
        c.PrintTab(QStringLiteral("Again"));
    });
    EXPECT_DOUBLE_EQ(start3, 5.0);
    EXPECT_DOUBLE_EQ(afterTab, 7.0);
    const std::vector<TPdfWord> words = PdfWords(pdf, 1);
    const TPdfWord left = FindWord(words, QStringLiteral("Leftword"));
    const TPdfWord centre = FindWord(words, QStringLiteral("Centreword"));
    const TPdfWord right = FindWord(words, QStringLiteral("Rightword"));
    const TPdfWord again = FindWord(words, QStringLiteral("Again"));
    EXPECT_NEAR(left.Box.left(), 1.0 * Pt, 1.5);
    // A centred word sits about its band's middle: (3.0 + 5.0) / 2 = 4.0 in, 288 pt.
    EXPECT_NEAR(centre.Box.center().x(), 4.0 * Pt, 1.5);
    EXPECT_NEAR(right.Box.right(), 7.0 * Pt, 1.5);
    EXPECT_NEAR(again.Box.left(), 1.0 * Pt, 1.5);
    // The 8-pt gap shows the word went down a line rather than over the first; PDF word boxes grow
    // downward, so a larger top is lower.
    EXPECT_GT(again.Box.top(), left.Box.top() + 8);
}

TEST(ReportCanvas, LinesFontsAndMemoText) {
    TTempDir dir;
    double y0 = 0, y1 = 0, lineHeight = 0, afterMemo = 0;
    bool boldAfterSetFont = true;
    QColor colourAfterSetFont;
    const QString pdf = WritePdf(dir, [&](TReportCanvas& c) {
        c.SetMargins(0.5, 0.5, 0.5, 0.5);
        y0 = c.YPos();
        c.SetFont(QStringLiteral("Arial"), 10);
        // LineHeight is in inches: for 10-pt Arial the check expects about 10 × 1.15 / 72, roughly
        // 0.16 in.
        lineHeight = c.LineHeight();
        c.PrintLn(QStringLiteral("First"));
        y1 = c.YPos();
        // Bold and red are set before SetFont, and the checks expect SetFont to clear bold and
        // return to black, so style calls must come after the font is chosen.
        c.SetBold(true);
        c.SetFontColor(Qt::red);
        c.SetFont(QStringLiteral("Arial"), 12);
        boldAfterSetFont = c.Bold();
        colourAfterSetFont = c.FontColor();
        c.SetFont(QStringLiteral("Arial"), 10);
        // Two paragraphs; the first wraps within one inch.
        const double top = c.YPos();
        c.PrintMemo(QStringLiteral("alpha beta gamma delta epsilon zeta eta theta\nomega"), 1.0,
                    2.0);
        // The advance is counted in line heights, so the check of at least four means the wrapped
        // first paragraph took three or more lines and "omega" one more.
        afterMemo = (c.YPos() - top) / c.LineHeight();
    });
    EXPECT_DOUBLE_EQ(y0, 0.5);
    EXPECT_NEAR(lineHeight, 10 * 1.15 / 72, 0.02); // about 1.15 em
    EXPECT_DOUBLE_EQ(y1 - y0, lineHeight);
    EXPECT_FALSE(boldAfterSetFont);
    EXPECT_EQ(colourAfterSetFont, QColor(Qt::black));

    const std::vector<TPdfWord> words = PdfWords(pdf, 1);
    // Every memo word inside the band, at least three lines, "omega" alone
    // on the last one.
    for (const char* w : {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"}) {
        const TPdfWord word = FindWord(words, QString::fromLatin1(w));
        ASSERT_FALSE(word.Box.isNull()) << w;
        // Half a point of slack lets a word touch but not leave the 1.0 to 2.0 in band, 72 to 144
        // pt.
        EXPECT_GE(word.Box.left(), 1.0 * Pt - 0.5) << w;
        EXPECT_LE(word.Box.right(), 2.0 * Pt + 0.5) << w;
    }
    EXPECT_NEAR(FindWord(words, QStringLiteral("alpha")).Box.left(), 1.0 * Pt, 1.0);
    EXPECT_NEAR(FindWord(words, QStringLiteral("omega")).Box.left(), 1.0 * Pt, 1.0);
    EXPECT_GT(FindWord(words, QStringLiteral("omega")).Box.top(),
              FindWord(words, QStringLiteral("theta")).Box.top());
    EXPECT_GE(afterMemo, 4.0 - 1e-9);
}

TEST(ReportFrame, FooterOnEveryPageAndTheMarginsComeBack) {
    TTempDir dir;
    double topOfPage2 = 0, bottomOfPage2 = 0;
    const QString pdf = WritePdf(dir, [&](TReportCanvas& c) {
        c.SetMargins(0.5, 0.5, 0.5, 0.5);
        c.PrintLn(QStringLiteral("Page one"));
        c.NewPage();
        // Read right after NewPage: the new page starts at the 0.5-in top margin and the bottom
        // margin reads as set, 0.5, after the footer has been drawn.
        topOfPage2 = c.YPos();
        bottomOfPage2 = c.BottomMargin();
        c.PrintLn(QStringLiteral("Page two"));
    });
    EXPECT_DOUBLE_EQ(topOfPage2, 0.5);
    EXPECT_DOUBLE_EQ(bottomOfPage2, 0.5);
    ASSERT_EQ(PdfInformation(pdf).Pages, 2);
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const QString text = PdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("www.quorvaneweb.example")));
        EXPECT_TRUE(text.contains(QStringLiteral("Zirav Uzod v") + ProgramVersion()));
        // The page number stands right-justified at the section's right edge
        // (after it two spaces), on the line above the 0.4-in margin.
        const std::vector<TPdfWord> words = PdfWords(pdf, page);
        // Searching only below 9 in (648 pt) skips any "1" or "2" in the body and finds the
        // footer's number near the bottom of the 11-in page.
        const TPdfWord number = FindWord(words, QString::number(page), 9 * Pt);
        ASSERT_FALSE(number.Box.isNull());
        // The right edge is the 8.5-in width less the 0.5-in right margin, 576 pt; the number must
        // end within 8 pt before it, the room the two spaces take.
        EXPECT_LT(number.Box.right(), 8.0 * Pt);
        EXPECT_GT(number.Box.right(), 8.0 * Pt - 8);
        // 0.4 in above the bottom is 763.2 pt; the number's box must end above that line (1 pt
        // slack) and start less than 14 pt over it, one footer line.
        EXPECT_LT(number.Box.bottom(), (11 - 0.4) * Pt + 1);
        EXPECT_GT(number.Box.top(), (11 - 0.4) * Pt - 14);
        EXPECT_NEAR(FindWord(words, QStringLiteral("Uzod"), 9 * Pt).Box.top(), number.Box.top(),
                    1.0);
    }
}

TEST(ReportFrame, DecodesJpegAndMakesTheBitmapsCornerColourTransparent) {
    const TBytes jpeg = MakeJpeg(40, 20, 0, 0, 255);
    QImage bitmap;
    DecodeReportImage(QByteArray(reinterpret_cast<const char*>(jpeg.data()), qsizetype(jpeg.size())),
                      QStringLiteral("JPG"), bitmap);
    ASSERT_EQ(bitmap.size(), QSize(40, 20));
    // The picture is pure blue; JPEG compression moves colours a little, hence thresholds rather
    // than exact values.
    EXPECT_LT(qRed(bitmap.pixel(20, 10)), 10);
    EXPECT_GT(qBlue(bitmap.pixel(20, 10)), 245);

    // White corners around one red pixel: the corner colour is what becomes transparent, so both
    // sampled corners get alpha 0 while the red centre stays opaque and unchanged.
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(15, 15, qRgb(255, 0, 0));
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    DecodeReportImage(bmp, QStringLiteral("BMP"), bitmap);
    EXPECT_EQ(qAlpha(bitmap.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(bitmap.pixel(29, 29)), 0);
    EXPECT_EQ(bitmap.pixel(15, 15), qRgba(255, 0, 0, 255));

    // Another type leaves the bitmap alone; a broken stream is an error.
    QImage untouched(5, 5, QImage::Format_RGB32);
    // PNG is not a type the decoder handles, so the 5×5 target keeps its size.
    DecodeReportImage(bmp, QStringLiteral("PNG"), untouched);
    EXPECT_EQ(untouched.size(), QSize(5, 5));
    EXPECT_THROW(DecodeReportImage(QByteArray("not a picture"), QStringLiteral("BMP"), bitmap),
                 EGBError);
    EXPECT_THROW(DecodeReportImage(QByteArray("not a picture"), QStringLiteral("JPG"), bitmap),
                 EGBError);
}

TEST(ReportFrame, PaperFollowsTheCountry) {
    for (auto t : {QLocale::UnitedStates, QLocale::Canada, QLocale::Mexico, QLocale::Philippines})
        EXPECT_EQ(DefaultReportPaper(t).id(), QPageSize::Letter) << t;
    for (auto t : {QLocale::Germany, QLocale::UnitedKingdom, QLocale::Uzbekistan,
                   QLocale::AnyTerritory})
        EXPECT_EQ(DefaultReportPaper(t).id(), QPageSize::A4) << t;
    // PageStatus joins the status word and the page number: GeneratingStatus and 2 give
    // "Generating page 2".
    EXPECT_EQ(PageStatus(GeneratingStatus, 2), QStringLiteral("Generating page 2"));
    EXPECT_EQ(PageStatus(PrintingStatus, 1), QStringLiteral("Printing page 1"));
}

TEST(ReportFrame, AFileThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
    TTempDir dir;
    // The folder "missing" is never created, so the PDF cannot be opened for writing and
    // EFileError comes even with empty callbacks.
    const QString file = QString::fromStdString((dir / "missing" / "r.pdf").string());
    EXPECT_THROW(WriteReportPdf(file, QPageSize(QPageSize::A4), {}), EFileError);
    // A body that fails leaves no file under the name asked for.
    const QString second = QString::fromStdString((dir / "r.pdf").string());
    // The body's EGBError passes through WriteReportPdf unchanged, and no partly written file may
    // stay at the requested path.
    EXPECT_THROW(WriteReportPdf(second, QPageSize(QPageSize::A4),
                                {[](TReportCanvas&) { throw EGBError("broken"); }, {}, {}}),
                 EGBError);
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST(ReportBody, CaptionHeadAndTailSplitAtTheFirstComma) {
    const struct {
        const char* Caption;
        const char* Head;
        const char* Tail;
    } cases[] = {
        {"PhiPnx, kip", "PhiPnx,", "kip"},
        {"PhiMny, kN-m", "PhiMny,", "kN-m"},
        {"Point #", "Point #", ""},
        {"a,b, c", "a,", ", c"},
        {"", "", ""},
    };
    // The expected values show the head keeps the caption up to and including the first comma, and
    // the tail starts two characters after it: in "a,b, c" the comma is at index 1, so the tail
    // starts at index 3 and is ", c"; without a comma the whole caption is the head.
    for (const auto& c : cases) {
        EXPECT_EQ(CaptionHead(QString::fromLatin1(c.Caption)), QString::fromLatin1(c.Head));
        EXPECT_EQ(CaptionTail(QString::fromLatin1(c.Caption)), QString::fromLatin1(c.Tail));
    }
}

} // namespace
