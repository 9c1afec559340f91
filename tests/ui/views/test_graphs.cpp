// The P-M interaction graphs: label steps, what the series hold, where the
// points land in the pictures, the mouse readout, print enlargement, faulted
// runs and the pictures' context menu.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QValueAxis>
#include <QtCharts/QXYSeries>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "engine/GBClasses.h"
#include "engine/StrainCompatibility.h"
#include "ui/views/Graphs.h"
#include "units/ConvertUnits.h"

namespace {

// Checks the interaction-graph window TfrmGraphs and the headless RenderGraphPicture. ShowDiagrams
// takes a calculated TGBData, fills numbered series for each graph, sets the moment and axial
// axes, draws the pictures into labels and records hit lists (curve, cap, load, strain) of pixel
// positions with their values. The tests compare those hit lists with pixel colours and drive the
// status-bar readout by moving the mouse. They also check the AxisIncrements steps, unit
// conversion, print enlargement, faulted inputs, window placement and the copy and save actions.
// The GraphsWindow fixture shows the default design for each test and lets a test show another.
constexpr long double KipToKN = 4.448L;
constexpr long double KipFtToKNm = 1.3558L;

// Default inputs with Calculate run, the baseline most tests start from.
TGBData DefaultRun() {
    TGBData r;
    r.Calculate();
    return r;
}

const TInteractionAxis& Axis(const TGBData& r, int graph) {
    // Graph 1 is the X diagram; any other number gives the Y one.
    return graph == 1 ? r.InteractionX : r.InteractionY;
}

QString Readout(double moment, double axial) {
    // The readout names PhiMnx and PhiPnx for both graphs and prints each value with two decimals.
    return QString::asprintf("  PhiMnx: %.2f    PhiPnx: %.2f", moment, axial);
}

bool IsRed(QRgb c) {
    // Thresholds rather than one exact value, so shades of the red load mark count.
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}
// The curve and the rays: navy, or navy blended into the background.
bool IsNavy(QRgb c) {
    return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40;
}

// Pixels of a colour class within `radius` of a point.
bool ColourNear(const QImage& image, QPoint at, int radius, bool (*test)(QRgb)) {
    // Searches a square of side 2 * radius + 1 around the point and skips positions off the image.
    // With radius 1, a mark may sit a pixel away from its recorded hit.
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.valid(x, y) && test(image.pixel(x, y))) return true;
    return false;
}

int CountPixels(const QImage& image, bool (*test)(QRgb)) {
    // Counts every pixel of the image that passes test.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// A shown graphs window with the default design's graphs.
class GraphsWindow : public ::testing::Test {
protected:
    void SetUp() override { Show(DefaultRun()); }

    void Show(const TGBData& r) {
        // Record keeps a copy of the data the window draws, for the tests to compare against.
        Record = r;
        Form.ShowDiagrams(Record, false);
        Form.show();
        // The window must be exposed before HoverText can send mouse moves to it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }
    // The pictures are labels found by object name, Image1 to Image4.
    QLabel* Image(int n) { return Form.findChild<QLabel*>(QStringLiteral("Image%1").arg(n)); }
    QStatusBar* Status() { return Form.findChild<QStatusBar*>(QStringLiteral("StatusBar1")); }
    // The readout after the mouse comes to a point. Qt drops a move to where
    // the mouse already is, so it comes from a corner of the picture.
    QString HoverText(int picture, QPoint at) {
        QTest::mouseMove(Image(picture), QPoint(1, 1));
        // The corner (1, 1) must lie near no point, so the readout is empty before the real move.
        EXPECT_EQ(Status()->currentMessage(), QString());
        QTest::mouseMove(Image(picture), at);
        return Status()->currentMessage();
    }

    TGBData Record;
    TfrmGraphs Form;
};

// --- Label steps ------------------------------------------------------------------------

struct TStepCase {
    // Range is passed as both the axial and the moment range; Axial and Moment are the expected
    // steps.
    const char* Name;
    double Range;
    double Axial;
    double Moment;
};

TEST(GraphsAxisSteps, RoundStepsForTheCurveRange) {
    const TStepCase cases[] = {
        {"axial 250", 250, 50, 50},
        {"axial 60", 60, 10, 10},
        {"axial 5", 5, 1, 1},
        {"12 leaves the step to the library", 12, 0, 0},
        {"3.7: small moments step by a fifth of the range", 3.7, 0.5, 0.74},
        {"a half rounds to even: 62.5 / 25 = 2.5 -> 2", 62.5, 10, 10},
        {"a half rounds to even: 87.5 / 25 = 3.5 -> 4", 87.5, 20, 20},
        {"three decimals: 1.2345 / 5 -> 0.247", 1.2345, 0, 0.247},
        {"a fifth of a tiny moment range rounds to no step", 0.0004, 0.0001, 0},
        {"large ranges scale by powers of ten", 1185.5, 0, 0},
        {"3600 -> 500", 3600, 500, 500},
        {"no range", 0, 0, 0},
    };
    for (const TStepCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same range goes in for both axes, so the cases show where the two rules part. At 3.7
        // the axial step is 0.5, while the moment step is 3.7 / 5 = 0.74.
        const TAxisSteps steps = AxisIncrements(c.Range, c.Range);
        EXPECT_NEAR(steps.Axial, c.Axial, 1e-12);
        EXPECT_NEAR(steps.Moment, c.Moment, 1e-12);
    }
}

// The default curve spans 356.7 kip-ft (step 50) and 1185.5 kip (no round
// step: the library picks one). Either way the axial axis reaches below the
// tension point and above the pure-compression point. The strain-
// compatibility diagram reaches past 400 kip-ft: the axis covers it, with
// labels at a multiple of the curve's step where 50 would crowd them.
TEST_F(GraphsWindow, AxesFollowTheStepsAndCoverThePlot) {
    const QValueAxis* moment = Form.MomentAxis(1);
    const QValueAxis* axial = Form.AxialAxis(1);
    // Dynamic ticks anchored at 0 put labels on whole multiples of the interval, which must itself
    // be a multiple of the curve step 50.
    EXPECT_EQ(moment->tickType(), QValueAxis::TicksDynamic);
    EXPECT_DOUBLE_EQ(std::fmod(moment->tickInterval(), 50), 0);
    // Series 10 can reach past the curve, so the axis maximum must cover each of its points.
    for (const QPointF& p : Form.Series(1, 10)->points())
        EXPECT_LE(p.x(), moment->max());
    EXPECT_DOUBLE_EQ(moment->tickAnchor(), 0);
    EXPECT_LE(moment->min(), 0);
    EXPECT_GE(moment->max(), double(Record.InteractionX.Points[6].PhiMn));
    // The axial range must include point 9 below zero and point 0 above it.
    EXPECT_EQ(axial->tickType(), QValueAxis::TicksFixed);
    EXPECT_LE(axial->min(), double(Record.InteractionX.Points[9].PhiPn));
    EXPECT_LT(axial->min(), 0);
    EXPECT_GE(axial->max(), double(Record.InteractionX.Points[0].PhiPn));
}

// A load far left of the curve stretches the moment axis; its labels then
// step by a multiple of the curve's step so that they stay apart, and a wider
// picture gets the curve's own step back.
TEST_F(GraphsWindow, CrowdedLabelsTakeAMultipleOfTheStep) {
    TGBData r;
    // A moment of -400 puts the load far left of the curve's moments. MuxTotal is the moment
    // actually plotted.
    r.Mux = -400;
    r.Calculate();
    Show(r);
    const QValueAxis* moment = Form.MomentAxis(1);
    ASSERT_EQ(moment->tickType(), QValueAxis::TicksDynamic);
    EXPECT_GT(moment->tickInterval(), 50);
    EXPECT_DOUBLE_EQ(std::fmod(moment->tickInterval(), 50), 0);
    EXPECT_LE(moment->min(), double(r.MuxTotal));
    // (max - min) / interval + 1 counts the labels along the axis; at most 8 may appear.
    EXPECT_LE((moment->max() - moment->min()) / moment->tickInterval() + 1, 8);

    // 1000 more pixels of width give picture 1 at least 700. processEvents lets the resize redraw
    // before the interval is read again.
    Form.resize(Form.width() + 1000, Form.height());
    QApplication::processEvents();
    ASSERT_GE(Image(1)->width(), 700);
    EXPECT_DOUBLE_EQ(Form.MomentAxis(1)->tickInterval(), 50);
}

// --- Series contents ---------------------------------------------------------------------

// Series10 is the strain-compatibility diagram in the order of its neutral-
// axis depth, closed across to the axial axis at PhiPn,max; the legend names
// it and the closed form, nothing else. Without a diagram (bars that do not
// fit) the series and its legend entry are gone.
TEST_F(GraphsWindow, StrainCompatibilityDiagramBesideTheClosedForm) {
    const TStrainCompatibility sc = StrainCompatibility(Record);
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g);
        const TScAxis& axis = g == 1 ? sc.X : sc.Y;
        const QList<QPointF> points = Form.Series(g, 10)->points();
        // One point more than the curve: the closing point at moment 0 and PhiPn,max.
        ASSERT_EQ(points.size(), axis.CurveCount + 1);
        EXPECT_DOUBLE_EQ(points.front().y(), double(axis.Curve[0].PhiPn));
        // Point 50 is checked mid-curve to show the series keeps the diagram's order.
        EXPECT_DOUBLE_EQ(points[50].x(), double(axis.Curve[50].PhiMn));
        EXPECT_DOUBLE_EQ(points.back().y(), double(axis.PhiPnMax));
        EXPECT_EQ(points.back().x(), 0);
        QStringList names;
        const QChart* chart = Form.Series(g, 1)->chart();
        for (const QLegendMarker* marker : chart->legend()->markers())
            if (marker->isVisible()) names << marker->label();
        names.sort();
        EXPECT_EQ(names, QStringList({"Closed form", "Strain compatibility"}));
        EXPECT_TRUE(chart->legend()->isVisible());
    }
    // Burnt orange pixels where the dashed diagram runs beside the closed form.
    const QImage picture = Form.Picture(1);
    int orange = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Orange means red above 150, green 50 to 120 and blue below 60, so the navy and red
            // marks do not count.
            orange += c.red() > 150 && c.green() > 50 && c.green() < 120 && c.blue() < 60;
        }
    EXPECT_GT(orange, 100);

    TGBData r = Record;
    // These inputs yield no strain-compatibility diagram; Show replaces the fixture's design.
    r.BeamWidth = 8;
    r.ClearCover = 3;
    r.TopBarSize = r.BottomBarSize = 11;
    r.Calculate();
    Show(r);
    EXPECT_TRUE(Form.Series(1, 10)->points().isEmpty());
    // The marker may stay in the legend list, so only its visibility is checked.
    for (const QLegendMarker* marker : Form.Series(1, 1)->chart()->legend()->markers()) {
        if (marker->label() == QStringLiteral("Strain compatibility")) {
            EXPECT_FALSE(marker->isVisible());
        }
    }
}

struct TUnitCase {
    const char* Name;
    bool SI;
    long double Force;  // display value of 1 kip
    long double Moment; // display value of 1 kip-ft
    const char* ForceUnit;
    const char* MomentUnit;
};

// Runs each test once for the English and once for the SI case below.
class GraphsSeries : public ::testing::TestWithParam<TUnitCase> {};

TEST_P(GraphsSeries, HoldTheCapacityPointsInDisplayUnits) {
    const TUnitCase& u = GetParam();
    // SIUnits is set for this run; the expected values are scaled by the case's factors.
    TRestore<bool> units(SIUnits, u.SI);
    const TGBData r = DefaultRun();
    TfrmGraphs form;
    form.ShowDiagrams(r, false);
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g == 1 ? "X graph" : "Y graph");
        const TInteractionAxis& a = Axis(r, g);
        auto at = [&](int k) {
            // Expected point k: moment on x and axial on y, each scaled by the display factor of
            // the case.
            return QPointF(double(a.Points[k].PhiMn * u.Moment),
                           double(a.Points[k].PhiPn * u.Force));
        };
        auto expectPoints = [&](int series, const std::vector<QPointF>& expected) {
            SCOPED_TRACE(series);
            const QList<QPointF> points = form.Series(g, series)->points();
            ASSERT_EQ(points.size(), qsizetype(expected.size()));
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_NEAR(points[qsizetype(i)].x(), expected[i].x(), 1e-6) << "point " << i;
                EXPECT_NEAR(points[qsizetype(i)].y(), expected[i].y(), 1e-6) << "point " << i;
            }
        };
        // From pure tension up the curve; point 2 is drawn before point 1.
        expectPoints(1, {at(9), at(8), at(7), at(6), at(5), at(4), at(3), at(2), at(1)});
        expectPoints(2, {});
        // The load point pairs Pu with the total moment of its axis.
        const long double mu = g == 1 ? r.MuxTotal : r.MuyTotal;
        expectPoints(3, {QPointF(double(mu * u.Moment), double(r.Pu * u.Force))});
        expectPoints(4, {QPointF(0, 0), at(2), at(0)});
        // Rays from the origin: point k goes to series k + 2, so points 3 to 7 fill series 5 to 9.
        for (int k = 3; k <= 7; ++k)
            expectPoints(k + 2, {QPointF(0, 0), at(k)});

        const QString xy = g == 1 ? "x" : "y";
        EXPECT_EQ(form.MomentAxis(g)->titleText(), "PhiMn" + xy + ", " + u.MomentUnit);
        EXPECT_EQ(form.AxialAxis(g)->titleText(), "PhiPn" + xy + ", " + u.ForceUnit);
        // The hit lists carry the same values.
        ASSERT_EQ(form.CurveHits(g).size(), 9u);
        EXPECT_NEAR(form.CurveHits(g)[7].MValue, at(2).x(), 1e-6);
        EXPECT_NEAR(form.CurveHits(g)[7].PValue, at(2).y(), 1e-6);
    }
}

INSTANTIATE_TEST_SUITE_P(GraphsUnits, GraphsSeries,
                         ::testing::Values(TUnitCase{"English", false, 1, 1, "kip", "kip-ft"},
                                           TUnitCase{"SI", true, KipToKN, KipFtToKNm, "kN",
                                                     "kN-m"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Pictures and the mouse readout -----------------------------------------------------

TEST_F(GraphsWindow, PicturesSitSideBySideAboveTheStatusBar) {
    EXPECT_EQ(Form.objectName(), "frmGraphs");
    EXPECT_EQ(Form.windowTitle(), "Graphs");
    // At the default size, two 280 x 473 pictures sit side by side and make up the window's whole
    // 560 width.
    EXPECT_EQ(Image(1)->geometry(), QRect(0, 0, 280, 473));
    EXPECT_EQ(Image(2)->geometry(), QRect(280, 0, 280, 473));
    EXPECT_TRUE(Image(3)->isHidden());
    EXPECT_TRUE(Image(4)->isHidden());
    EXPECT_GE(Status()->geometry().top(), 473);
    EXPECT_EQ(Form.width(), 560);
    EXPECT_EQ(Form.Picture(1).size(), QSize(280, 473));
    EXPECT_EQ(Form.Picture(2).size(), QSize(280, 473));
}

// The hit lists are where the picture has its marks: the red cross at the
// load point and the navy curve at every curve point.
TEST_F(GraphsWindow, HitListsMatchThePicture) {
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g);
        const QImage picture = Form.Picture(g);
        // The single load hit is the red cross.
        ASSERT_EQ(Form.LoadHits(g).size(), 1u);
        const TGrPoint load = Form.LoadHits(g)[0];
        EXPECT_TRUE(ColourNear(picture, QPoint(load.X, load.Y), 1, IsRed));
        for (const TGrPoint& p : Form.CurveHits(g))
            EXPECT_TRUE(ColourNear(picture, QPoint(p.X, p.Y), 1, IsNavy)) << p.X << "," << p.Y;
        // Compression upwards, moments to the right.
        const TGrPointArr& curve = Form.CurveHits(g);
        // Screen Y grows downward, so the larger Y of point 9, the first hit, puts it lower.
        EXPECT_GT(curve.front().Y, curve.back().Y); // point 9 below point 1
        EXPECT_LT(curve.front().X, curve[4].X);     // point 9 on the axis, point 5 right of it
    }
}

TEST_F(GraphsWindow, ReadoutNearAPointAndClearedAway) {
    const TGrPoint balanced = Form.CurveHits(1)[4]; // point 5
    // CapHits[0] is the origin, as its zero values show.
    const TGrPoint origin = Form.CapHits(1)[0];
    ASSERT_EQ(origin.PValue, 0);
    ASSERT_EQ(origin.MValue, 0);
    const TGrPoint pointY = Form.CurveHits(2)[4];
    struct TCase {
        const char* Name;
        int Picture;
        QPoint At;
        QString Expected;
    } cases[] = {
        {"on a curve point",
         1,
         {balanced.X, balanced.Y},
         Readout(balanced.MValue, balanced.PValue)},
        {"5 pixels off both ways",
         1,
         {balanced.X + 5, balanced.Y - 5},
         Readout(balanced.MValue, balanced.PValue)},
        {"6 pixels off", 1, {balanced.X + 6, balanced.Y}, QString()},
        {"the origin", 1, {origin.X + 2, origin.Y - 1}, "  PhiMnx: 0.00    PhiPnx: 0.00"},
        {"away from everything", 1, {270, 460}, QString()},
        {"Y graph, still named PhiMnx",
         2,
         {pointY.X, pointY.Y},
         Readout(pointY.MValue, pointY.PValue)},
        {"Y graph away", 2, {pointY.X - 20, pointY.Y}, QString()},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(HoverText(c.Picture, c.At), c.Expected);
    }
    // The Y readout shows the Y diagram's values, not the X diagram's.
    EXPECT_NE(pointY.MValue, balanced.MValue);

    // A point of the strain-compatibility diagram away from the closed
    // form's marks reads out its own values.
    const TGrPoint* lonely = nullptr;
    // Picks the strain hit farthest from every closed-form hit, measured as the larger of the x
    // and y distances. Hovering there can then match only the strain list.
    int farthest = 0;
    for (const TGrPoint& p : Form.StrainHits(1)) {
        int nearest = 1 << 30;
        for (const TGrPointArr* list : {&Form.CurveHits(1), &Form.CapHits(1), &Form.LoadHits(1)})
            for (const TGrPoint& q : *list)
                nearest = std::min(nearest, std::max(std::abs(p.X - q.X), std::abs(p.Y - q.Y)));
        if (nearest > farthest) {
            farthest = nearest;
            lonely = &p;
        }
    }
    ASSERT_NE(lonely, nullptr);
    // More than 10 pixels clears the 5-pixel reach of the other lists.
    ASSERT_GT(farthest, 10);
    // Its points lie close together: the first one within reach answers.
    double p = 0, m = 0;
    // FindPoint answers with the first hit within reach, which may be a neighbour of lonely. The
    // readout must match that answer.
    ASSERT_TRUE(TfrmGraphs::FindPoint(Form.StrainHits(1), lonely->X, lonely->Y, p, m));
    EXPECT_EQ(HoverText(1, {lonely->X, lonely->Y}), Readout(m, p));
}

TEST(GraphsFindPoint, FirstPointWithinFivePixels) {
    // Each entry is X, Y, then the P and M values, as the checks below show with m = p + 1.
    const TGrPointArr list = {{100, 200, 1, 2}, {104, 203, 3, 4}, {300, 50, 5, 6}};
    struct TCase {
        int X, Y;
        // An empty P means no hit is expected.
        std::optional<double> P;
    } cases[] = {
        {100, 200, 1},
        {95, 195, 1},
        {105, 205, 1},            // bounds included
        {106, 200, 3},            // past the first, within the second
        {110, 208, std::nullopt}, // 6 px right of the second
        {300, 56, std::nullopt},
        {296, 45, 5},
    };
    // (106, 200) is 6 from the first point in x, so the second answers at 2 and 3 off. (296, 45)
    // is 4 and 5 off the third.
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        double p = -1, m = -1;
        EXPECT_EQ(TfrmGraphs::FindPoint(list, c.X, c.Y, p, m), c.P.has_value());
        if (c.P) {
            EXPECT_EQ(p, *c.P);
            EXPECT_EQ(m, *c.P + 1);
        }
    }
    double p = 0, m = 0;
    // An empty list finds nothing.
    EXPECT_FALSE(TfrmGraphs::FindPoint({}, 0, 0, p, m));
}

TEST_F(GraphsWindow, ResizedPicturesRedrawAndHitsFollow) {
    const TGrPoint before = Form.CurveHits(1).front(); // the tension point
    // 200 more width split over two pictures and 150 more height take each one from 280 x 473 to
    // 380 x 623.
    Form.resize(Form.width() + 200, Form.height() + 150);
    QApplication::processEvents();
    ASSERT_EQ(Image(1)->size(), QSize(380, 623));
    const QImage picture = Form.Picture(1);
    EXPECT_EQ(picture.size(), Image(1)->size());
    const TGrPoint after = Form.CurveHits(1).front();
    EXPECT_GT(after.Y, before.Y + 100); // the bottom of the curve moved down with the picture
    const TGrPoint load = Form.LoadHits(1)[0];
    EXPECT_TRUE(ColourNear(picture, QPoint(load.X, load.Y), 1, IsRed));
    // Hovering the new position reads that point, so the hit lists were rebuilt with the redraw.
    EXPECT_EQ(HoverText(1, QPoint(after.X, after.Y)), Readout(after.MValue, after.PValue));
}

// --- Print enlargement -------------------------------------------------------------------

TEST(GraphsPrint, PicturesTwiceAsLargeOnWhite) {
    const TGBData r = DefaultRun();
    TfrmGraphs screen;
    screen.ShowDiagrams(r, false);
    TfrmGraphs print;
    // PrepareForPrint comes before ShowDiagrams, so the drawing takes the doubled size and the
    // white background.
    print.PrepareForPrint();
    print.ShowDiagrams(r, false);
    for (int g = 1; g <= 2; ++g) {
        SCOPED_TRACE(g);
        const QImage picture = print.Picture(g);
        EXPECT_EQ(picture.size(), QSize(560, 946));
        // The bottom-left pixel is white in print but not on screen, so the background differs.
        EXPECT_EQ(picture.pixel(1, picture.height() - 2), qRgb(255, 255, 255));
        EXPECT_NE(screen.Picture(g).pixel(1, 470), qRgb(255, 255, 255));
        EXPECT_EQ(print.AxialAxis(g)->labelsFont().pointSizeF(),
                  2 * screen.AxialAxis(g)->labelsFont().pointSizeF());
        EXPECT_EQ(print.MomentAxis(g)->titleFont().pointSizeF(),
                  2 * screen.MomentAxis(g)->titleFont().pointSizeF());
        // The headless picture of the report is the same as the window's.
        EXPECT_EQ(RenderGraphPicture(r, g, QSize(560, 946), true), picture);
        EXPECT_EQ(RenderGraphPicture(r, g, QSize(280, 473)), screen.Picture(g));
    }
    EXPECT_TRUE(print.findChild<QStatusBar*>("StatusBar1")->isHidden());
}

// --- Loads and faulted runs --------------------------------------------------------------

TEST(GraphsLoad, TensionBelowAndNegativeMomentLeftOfTheOrigin) {
    struct TCase {
        const char* Name;
        long double Pu, Mux;
        bool Below, Left;
    } cases[] = {
        {"compression, positive moment", 35, 0, false, false},
        {"tension load", -100, 0, true, false},
        {"negative moment", 35, -200, false, true},
        {"both", -100, -200, true, true},
    };
    // Below and Left compare the load with the origin in screen coordinates, where larger Y is
    // lower. The cross must lie inside the picture.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGBData r;
        r.Pu = c.Pu;
        r.Mux = c.Mux;
        r.Calculate();
        ASSERT_FALSE(r.Fault);
        TfrmGraphs form;
        form.ShowDiagrams(r, false);
        ASSERT_EQ(form.LoadHits(1).size(), 1u);
        const TGrPoint load = form.LoadHits(1)[0];
        const TGrPoint origin = form.CapHits(1)[0];
        EXPECT_EQ(load.Y > origin.Y, c.Below);
        EXPECT_EQ(load.X < origin.X, c.Left);
        const QImage picture = form.Picture(1);
        EXPECT_TRUE(picture.rect().contains(load.X, load.Y));
        EXPECT_TRUE(ColourNear(picture, QPoint(load.X, load.Y), 1, IsRed));
    }
}

TEST(GraphsFaults, NoValuesNoGarbage) {
    struct TCase {
        const char* Name;
        void (*Change)(TGBData&);
        size_t CurvePoints; // 0: a sentence instead of the graph
        size_t LoadPoints;
    } cases[] = {
        {"every point NaN",
         [](TGBData& r) {
             for (auto& p : r.InteractionX.Points)
                 p.PhiPn = p.PhiMn = NaN;
         },
         0, 0},
        {"one curve point left",
         [](TGBData& r) {
             for (int k = 1; k <= 9; ++k)
                 r.InteractionX.Points[size_t(k)].PhiMn = NaN;
             r.InteractionX.Points[5].PhiMn = 100;
         },
         0, 0},
        {"point 5 missing", [](TGBData& r) { r.InteractionX.Points[5].PhiPn = NaN; }, 8, 1},
        {"load missing", [](TGBData& r) { r.MuxTotal = NaN; }, 9, 0},
        {"all zero", [](TGBData& r) { r.InteractionX = TInteractionAxis{}; }, 0, 0},
    };
    // A single finite point, as in the second case, is too little for a graph: it gets the
    // sentence like the all-NaN and all-zero cases.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGBData r = DefaultRun();
        c.Change(r);
        TfrmGraphs form;
        form.ShowDiagrams(r, false);
        EXPECT_EQ(form.CurveHits(1).size(), c.CurvePoints);
        EXPECT_EQ(form.LoadHits(1).size(), c.LoadPoints);
        const QImage picture = form.Picture(1);
        ASSERT_EQ(picture.size(), QSize(280, 473));
        for (const TGrPoint& p : form.CurveHits(1))
            EXPECT_TRUE(std::isfinite(p.PValue) && std::isfinite(p.MValue));
        if (c.CurvePoints == 0) {
            EXPECT_TRUE(form.CapHits(1).empty());
            EXPECT_EQ(CountPixels(picture, IsNavy), 0);
            EXPECT_EQ(CountPixels(picture, IsRed), 0);
            // Without a graph there is no navy or red at all, only dark text pixels with gray
            // under 80.
            EXPECT_GT(CountPixels(picture, [](QRgb c) { return qGray(c) < 80; }), 50); // words
        }
        if (c.CurvePoints == 8) {
            // Losing point 5 empties its ray, series 7 (5 + 2).
            EXPECT_TRUE(form.Series(1, 7)->points().isEmpty()); // no ray to point 5
        }
        // The other graph is untouched.
        EXPECT_EQ(form.CurveHits(2).size(), 9u);
    }
}

// Sections of no size, a tiny one and a huge one: whatever the design run
// leaves behind (NaN after a fault, extreme values), both graphs come out as
// pictures of their size.
TEST(GraphsFaults, FaultedRunsDrawWithoutCrashing) {
    // Sizes of zero, 1e-30 and 1e30 inches must each leave both graphs as pictures of the default
    // size.
    for (long double size : {0.0L, 1e-30L, 1e30L}) {
        SCOPED_TRACE(double(size));
        TGBData r;
        r.BeamWidth = size;
        r.BeamDepth = size;
        r.Calculate();
        TfrmGraphs form;
        form.ShowDiagrams(r, false);
        for (int g = 1; g <= 2; ++g) {
            EXPECT_EQ(form.Picture(g).size(), QSize(280, 473));
            // The headless print form must also give a non-null picture.
            EXPECT_FALSE(RenderGraphPicture(r, g, QSize(280, 473), true).isNull());
        }
    }
}

TEST(GraphsRender, RejectsUnknownGraphsAndEmptySizes) {
    const TGBData r = DefaultRun();
    // Graph numbers other than 1 and 2 and a zero width give null images; a positive size is kept,
    // even 100 x 80.
    EXPECT_TRUE(RenderGraphPicture(r, 0, QSize(280, 473)).isNull());
    EXPECT_TRUE(RenderGraphPicture(r, 3, QSize(280, 473)).isNull());
    EXPECT_TRUE(RenderGraphPicture(r, 1, QSize(0, 473)).isNull());
    EXPECT_EQ(RenderGraphPicture(r, 2, QSize(100, 80)).size(), QSize(100, 80));
}

// --- Graph selection and placement -------------------------------------------------------

TEST(GraphsSelection, KeptSelectionDrawsOnlyTheChosenGraph) {
    const TGBData r = DefaultRun();
    TfrmGraphs form;
    // With true the chosen set is kept: only Image2 shows and the window narrows to one picture.
    // Showing with false resets the set to both graphs.
    form.SetGraphSet({2});
    form.ShowDiagrams(r, true);
    EXPECT_TRUE(form.findChild<QLabel*>("Image1")->isHidden());
    EXPECT_FALSE(form.findChild<QLabel*>("Image2")->isHidden());
    EXPECT_TRUE(form.Picture(1).isNull());
    EXPECT_EQ(form.width(), 280);
    form.ShowDiagrams(r, false);
    EXPECT_EQ(form.GraphSet(), (std::set<int>{1, 2}));
    EXPECT_FALSE(form.Picture(1).isNull());
    EXPECT_EQ(form.width(), 560);
}

TEST(GraphsPlacement, KeepOnScreen) {
    const QRect screen(0, 0, 800, 600);
    struct TCase {
        const char* Name;
        QRect Window, Expected;
    } cases[] = {
        {"inside stays", {10, 20, 560, 500}, {10, 20, 560, 500}},
        {"past the right edge", {400, 20, 560, 500}, {240, 20, 560, 500}},
        {"past the bottom", {10, 300, 560, 500}, {10, 100, 560, 500}},
        {"negative corner", {-30, -5, 560, 500}, {0, 0, 560, 500}},
        {"larger than the screen: top left", {100, 100, 900, 700}, {0, 0, 900, 700}},
    };
    // 400 + 560 = 960 passes 800 by 160, so x moves to 240. 300 + 500 passes 600, so y moves to
    // 100. A window larger than the screen goes to the top left.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(TfrmGraphs::KeepOnScreen(c.Window, screen), c.Expected);
    }

    TfrmGraphs form;
    form.ShowDiagrams(DefaultRun(), false);
    const QRect area = form.screen()->availableGeometry();
    // Placed 100 pixels from the lower right of the screen, the window must be pulled back on
    // show. The right edge may pass the area only when the frame is wider than it.
    form.move(area.right() - 100, area.bottom() - 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_LE(form.frameGeometry().right(),
              std::max(area.right(), form.frameGeometry().width() - 1));
    EXPECT_GE(form.frameGeometry().left(), area.left());
    EXPECT_GE(form.frameGeometry().top(), area.top());
}

// --- Context menu -------------------------------------------------------------------------

TEST_F(GraphsWindow, ContextMenuCopiesAndSavesThePicture) {
    QAction* copy = Image(1)->findChild<QAction*>("Image1Copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(Image(1)->actions().contains(copy));
    copy->trigger();
    // The clipboard receives the 280 x 473 picture.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(280, 473));

    TTempDir dir;
    struct TCase {
        const char* Name;
        std::string Chosen; // "" = cancelled
        std::string Written;
        bool Error;
    } cases[] = {
        {"typed without a suffix", "graph", "graph.png", false},
        {"with a suffix", "y axis.png", "y axis.png", false},
        {"cancelled", "", "", false},
        {"folder missing", "no such folder/graph.png", "", true},
    };
    const TCase* current = nullptr;
    QString proposed, error;
    // The dialog hook returns a path in the temporary folder, or an empty string for cancel; the
    // error hook captures the message instead of showing it.
    TRestore<std::function<QString(QWidget*, const QString&)>> choose(
        TfrmGraphs::ChooseSaveFile, [&](QWidget*, const QString& p) {
            proposed = p;
            return current->Chosen.empty()
                       ? QString()
                       : QString::fromStdString((dir / current->Chosen).string());
        });
    TRestore<std::function<void(QWidget*, const QString&)>> report(
        TfrmGraphs::ShowSaveError, [&](QWidget*, const QString& m) { error = m; });
    QAction* save = Image(2)->findChild<QAction*>("Image2SavePicture");
    ASSERT_NE(save, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        current = &c;
        proposed.clear();
        error.clear();
        save->trigger();
        // Even for cancel, the proposed name ends in .png.
        EXPECT_TRUE(proposed.endsWith(".png"));
        EXPECT_EQ(!error.isEmpty(), c.Error);
        if (c.Error) {
            EXPECT_TRUE(error.contains("graph.png")) << error.toStdString();
        }
        if (!c.Written.empty()) {
            const QImage saved(QString::fromStdString((dir / c.Written).string()), "PNG");
            EXPECT_EQ(saved.size(), QSize(280, 473));
            // Both are compared in RGB32, so the format the PNG was saved in does not matter.
            EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
                      Form.Picture(2).convertToFormat(QImage::Format_RGB32));
        }
    }
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // Only the two successful saves leave files; cancel and the missing folder write nothing.
    EXPECT_EQ(files, 2);
}

} // namespace
