// The Find Reinforcement dialog driven as a user drives it: the ranges it
// offers, what it refuses, the search in its own thread with Cancel, the
// table of designs and the design that goes back into the inputs.

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "engine/Finder.h"
#include "engine/GBClasses.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "ui/common/Globals.h"
#include "ui/finder/FindReinforcement.h"
#include "units/ConvertUnits.h"

namespace {

// Results table columns.
constexpr int colCost = 0, colWidth = 1, colDepth = 2, colBars = 3, colStirrups = 4, colSkin = 5,
              colUtilisation = 6, colGoverning = 7;

// A number text with the platform's decimal separator.
QString Num(const char* text) {
    // Every '.' is replaced, so only texts without thousands separators suit this; under a locale
    // with a comma decimal, "0.5" becomes "0,5" and the dialog reads it as one half.
    return QString::fromLatin1(text).replace(QLatin1Char('.'), LocaleSeparators().Decimal);
}

// findChild searches the whole tree below parent by object name. Throwing, instead of returning
// null, makes a renamed or missing control fail the test with its name; gtest reports an exception
// escaping a test body as a failure.
template <typename T> T* Child(QWidget& parent, const char* name) {
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (!w) throw std::runtime_error(std::string("no control named ") + name);
    return w;
}

// Replaces a field's text by typing.
void Type(QWidget& dialog, const char* name, const QString& text) {
    auto* edit = Child<QLineEdit>(dialog, name);
    // Focus comes first so the key events go to this edit. selectAll makes the typed keys replace
    // the whole old text rather than append to it.
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // keyClicks with an empty string would type nothing and leave the selected text in place, so
    // Delete is pressed to clear the field instead.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

void TypeRange(QWidget& dialog, const char* name, const char* from, const char* to,
               const char* step) {
    // Each range is three edits named by suffix, e.g. "Width" gives WidthFrom, WidthTo and
    // WidthStep. They are typed in that order, and each text goes through Num so it carries the
    // locale's decimal separator.
    const std::string n = name;
    Type(dialog, (n + "From").c_str(), Num(from));
    Type(dialog, (n + "To").c_str(), Num(to));
    Type(dialog, (n + "Step").c_str(), Num(step));
}

void SetCount(QWidget& dialog, const char* name, int value) {
    auto* box = Child<QSpinBox>(dialog, name);
    // Selecting the spin box's text first makes the typed digits replace its value; SetCount(d,
    // "BarCountTo", 3) turns 12 into 3, not 123.
    box->selectAll();
    QTest::keyClicks(box, QString::number(value));
}

// Checks exactly the named bars of a list.
void CheckOnly(QWidget& dialog, const char* list, const QStringList& names) {
    // Items whose text is in names are checked and every other item is unchecked, so an empty
    // names list clears the whole list.
    auto* l = Child<QListWidget>(dialog, list);
    for (int i = 0; i < l->count(); ++i)
        l->item(i)->setCheckState(names.contains(l->item(i)->text()) ? Qt::Checked
                                                                      : Qt::Unchecked);
}

// Names come back in list order, so comparing against an expected QStringList also checks the
// order the dialog lists bars in.
QStringList Checked(QWidget& dialog, const char* list) {
    auto* l = Child<QListWidget>(dialog, list);
    QStringList names;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) names << l->item(i)->text();
    return names;
}

// Waits for the running search to end; the bound only keeps a broken search
// from hanging the test run.
bool WaitForSearch(TfrmFindReinforcement& dialog) {
    // The search may already have ended; a spy made after SearchFinished was sent would wait out
    // the full bound for a signal that never comes.
    if (!dialog.Searching()) return true;
    QSignalSpy finished(&dialog, &TfrmFindReinforcement::SearchFinished);
    // wait runs the event loop for up to 120000 ms (two minutes) and returns false if no
    // SearchFinished arrives by then.
    return finished.wait(120000);
}

void ExpectNear(const std::vector<long double>& actual, const std::vector<long double>& expected) {
    // An ASSERT in a void helper returns only from the helper, so a size mismatch skips the
    // per-value checks and the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    // Values are compared as doubles with an absolute tolerance of 1e-12, which lets a millimetre
    // text such as 609.6 read back as the engine's 24 in.
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(double(actual[i]), double(expected[i]), 1e-12) << "value " << i;
}

// The texts of a design as the table shows it in English units.
QString BarsText(const TFinderDesign& d) {
    // Main bars are described by the top layer alone, e.g. 3 and size 8 give "3 #8 top and
    // bottom".
    return QStringLiteral("%1 #%2 top and bottom").arg(d.TopBarCount).arg(d.TopBarSize);
}
QString StirrupsText(const TFinderDesign& d) {
    // Spacing is formatted with two decimals and then trimmed: 4.50 becomes "4.5", while 5.00
    // becomes "5." and then "5" once the dangling separator is chopped, giving "#4 at 5\"".
    QString spacing = FormatValue(d.StirrupSpacing, 2, LocaleSeparators().Decimal);
    while (spacing.endsWith(QLatin1Char('0')))
        spacing.chop(1);
    if (spacing.endsWith(LocaleSeparators().Decimal)) spacing.chop(1);
    return QStringLiteral("#%1 at %2\"").arg(d.StirrupBarSize).arg(spacing);
}
QString SkinText(const TFinderDesign& d) {
    // A skin bar count of zero shows as "none" whatever the skin bar size is.
    return d.SkinBarCount == 0 ? QStringLiteral("none")
                               : QStringLiteral("%1 #%2").arg(d.SkinBarCount).arg(d.SkinBarSize);
}

class FindReinforcementTest : public ::testing::Test {
protected:
    TExampleFolderGuard Examples; // the built-in default record
    // Each test starts in English units, and the old SIUnits value is restored when the fixture is
    // destroyed.
    TRestore<bool> Units{SIUnits, false};
    // The same fake is handed to every dialog a test opens, so the errors a dialog reports collect
    // here. Tests that open several dialogs in a loop clear them between cases.
    std::shared_ptr<TFakeDialogs> Dialogs = std::make_shared<TFakeDialogs>();
    // Tests change Units, RebarStandard or SkinBarSize here before constructing a dialog from the
    // record.
    TGBData Record;

    std::unique_ptr<TfrmFindReinforcement> Open() {
        // The dialog is shown and exposed before it is returned so that simulated mouse clicks
        // reach visible widgets. EXPECT is used rather than ASSERT because ASSERT cannot return a
        // value from this function.
        auto dialog = std::make_unique<TfrmFindReinforcement>(Record, Dialogs);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // 24 x 24 in, #6 or #8 main bars, 2 to 4 (or up to `maxBars`) per layer,
    // #4 stirrups at 4, 4.5 or 5 in, no skin bars; depths 20 to 24 in.
    static void SetSmallSpace(QWidget& dialog, int maxBars = 4) {
        // With width fixed at its default 24 in, this space holds 3 depths (20, 22, 24) × 2 bar
        // sizes × 3 counts (2 to 4) × 1 stirrup size × 3 spacings (4, 4.5, 5) = 54 candidates, the
        // count the search test expects.
        TypeRange(dialog, "Depth", "20", "24", "2");
        CheckOnly(dialog, "MainBarList", {"#6", "#8"});
        SetCount(dialog, "BarCountFrom", 2);
        SetCount(dialog, "BarCountTo", maxBars);
        CheckOnly(dialog, "StirrupBarList", {"#4"});
        TypeRange(dialog, "Spacing", "4", "5", "0.5");
        // Twenty designs listed matches the top of 20 that EngineResult asks the engine for, so
        // both lists have the same length.
        SetCount(dialog, "DesignsListed", 20);
    }

    // About 10^8 candidates: far more than a test can wait for.
    static void SetLargeSpace(QWidget& dialog) {
        // Width gives 129 values and depth 121, so 15609 pairs; the cancel test asserts that the
        // resulting count is above 10^8.
        TypeRange(dialog, "Width", "8", "72", "0.5");
        TypeRange(dialog, "Depth", "12", "72", "0.5");
    }

    TFinderResult EngineResult(const TfrmFindReinforcement& dialog, int top) {
        // The price ratio of 100 equals the dialog's default "100". The engine is run
        // synchronously on the same record and on the space the dialog reads, giving the reference
        // the table must match.
        TFinderOptions options;
        options.SteelPriceRatio = 100;
        options.Top = top;
        return FindReinforcement(Record, dialog.Space(), options);
    }

    // The design of the engine's result that a table row shows, found by the
    // row's texts; -1 when none matches.
    static int ShownDesign(QTableWidget* table, int row, const TFinderResult& result) {
        // Width is not compared because these searches keep it at 24 in. When several designs
        // share all four texts, the first index wins.
        for (size_t i = 0; i < result.Designs.size(); ++i) {
            const TFinderDesign& d = result.Designs[i];
            if (table->item(row, colDepth)->text() == QString::number(double(d.BeamDepth)) &&
                table->item(row, colBars)->text() == BarsText(d) &&
                table->item(row, colStirrups)->text() == StirrupsText(d) &&
                table->item(row, colSkin)->text() == SkinText(d))
                return int(i);
        }
        // Callers assert on -1, so a row whose texts match no engine design fails the test.
        return -1;
    }
};

// --- The ranges -----------------------------------------------------------------------

struct TPrefillCase {
    const char* Name;
    bool SI;
    TRebarStandard Standard;
    int32_t SkinBarSize;
    // The width value doubles as the expected from and to of both Width and Depth.
    const char* Width;        // from and to
    const char* WidthStep;
    const char* Spacing[3];   // from, to, step
    std::vector<const char*> MainBars;
    std::vector<const char*> StirrupBars;
    std::vector<const char*> SkinBars;
    // The candidate label's full expected text, e.g. "6897 candidates".
    const char* Candidates;
};

TEST_F(FindReinforcementTest, OffersTheDefaultRangesInTheUnitsShown) {
    const std::vector<TPrefillCase> cases = {
        {"English, US bars", false, rsUSA, 6, "24", "1", {"3", "12", "0.5"},
         {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"},
         {"#3", "#4", "#5"}, {"#6"}, "6897 candidates"},
        {"SI, US bars", true, rsUSA, 6, "609.6", "25", {"76.2", "304.8", "12.7"},
         {"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"},
         {"#3", "#4", "#5"}, {"#6"}, "6897 candidates"},
        {"SI, Canadian bars", true, rsCanada, 15, "609.6", "25", {"76.2", "304.8", "12.7"},
         {"10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"},
         {"10M", "15M", "20M"}, {"15M"}, "5016 candidates"},
    };
    for (const TPrefillCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Restored at the end of each iteration, so the next case starts from English units again.
        TRestore<bool> units(SIUnits, c.SI);
        // The record's units follow the case as well: 1 for SI, 0 for English.
        Record.Units = c.SI ? 1 : 0;
        Record.RebarStandard = c.Standard;
        Record.SkinBarSize = c.SkinBarSize;
        // Constructed without being shown, since reading the prefilled controls needs no event
        // loop.
        TfrmFindReinforcement dialog(Record, Dialogs);
        EXPECT_EQ(dialog.objectName(), "frmFindReinforcement");
        EXPECT_EQ(dialog.windowTitle(), "Find Reinforcement");

        for (const char* name : {"Width", "Depth"}) {
            const std::string n = name;
            // 24 in shows as 609.6 mm in SI, and the spacing range 3 to 12 in by 0.5 as 76.2 to
            // 304.8 by 12.7.
            EXPECT_EQ(Child<QLineEdit>(dialog, (n + "From").c_str())->text(), Num(c.Width)) << n;
            EXPECT_EQ(Child<QLineEdit>(dialog, (n + "To").c_str())->text(), Num(c.Width)) << n;
            EXPECT_EQ(Child<QLineEdit>(dialog, (n + "Step").c_str())->text(), Num(c.WidthStep));
        }
        EXPECT_EQ(Child<QLineEdit>(dialog, "SpacingFrom")->text(), Num(c.Spacing[0]));
        EXPECT_EQ(Child<QLineEdit>(dialog, "SpacingTo")->text(), Num(c.Spacing[1]));
        EXPECT_EQ(Child<QLineEdit>(dialog, "SpacingStep")->text(), Num(c.Spacing[2]));
        EXPECT_EQ(Checked(dialog, "MainBarList"), QStringList(c.MainBars.begin(), c.MainBars.end()));
        EXPECT_EQ(Child<QListWidget>(dialog, "MainBarList")->count(), int(c.MainBars.size()));
        EXPECT_EQ(Checked(dialog, "StirrupBarList"),
                  QStringList(c.StirrupBars.begin(), c.StirrupBars.end()));
        EXPECT_EQ(Checked(dialog, "SkinBarList"), QStringList(c.SkinBars.begin(), c.SkinBars.end()));
        EXPECT_EQ(Child<QSpinBox>(dialog, "BarCountFrom")->value(), 2);
        // The bar count range is 2 to 12 under both bar standards.
        EXPECT_EQ(Child<QSpinBox>(dialog, "BarCountTo")->value(), 12);
        // Skin counts come from the record rather than a fixed range.
        EXPECT_EQ(Child<QSpinBox>(dialog, "SkinCountFrom")->value(), Record.SkinBarCount);
        EXPECT_EQ(Child<QSpinBox>(dialog, "SkinCountTo")->value(), Record.SkinBarCount);
        EXPECT_EQ(Child<QLineEdit>(dialog, "PriceRatio")->text(), "100");
        EXPECT_EQ(Child<QSpinBox>(dialog, "DesignsListed")->value(), 10);
        EXPECT_EQ(Child<QLabel>(dialog, "CandidateLabel")->text(), c.Candidates);
        // Cancel and Apply stay disabled until a search runs or a row is chosen.
        EXPECT_FALSE(Child<QPushButton>(dialog, "CancelButton")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dialog, "ApplyButton")->isEnabled());

        // What is shown reads back as the engine's default space.
        const TFinderSpace expected = DefaultFinderSpace(Record);
        const TFinderSpace space = dialog.Space();
        ExpectNear(space.BeamWidth, expected.BeamWidth);
        ExpectNear(space.BeamDepth, expected.BeamDepth);
        ExpectNear(space.StirrupSpacing, expected.StirrupSpacing);
        EXPECT_EQ(space.TopBarSize, expected.TopBarSize);
        EXPECT_EQ(space.TopBarCount, expected.TopBarCount);
        EXPECT_EQ(space.StirrupBarSize, expected.StirrupBarSize);
        EXPECT_EQ(space.SkinBarSize, expected.SkinBarSize);
        EXPECT_EQ(space.SkinBarCount, expected.SkinBarCount);
    }
}

TEST_F(FindReinforcementTest, ReadsTypedLengthsInTheUnitsShownAndCountsLive) {
    struct TCase {
        const char* Name;
        bool SI;
        const char* From;
        const char* To;
        const char* Step;
        std::vector<long double> Widths; // in
        const char* Candidates;
    };
    // A range stops at the last step not past "to": 10 by 0.3 gives 10, 10.3, 10.6 and 10.9,
    // because 11.2 exceeds 11. Four widths times 6897 gives 27588, and three widths gives 20691.
    const std::vector<TCase> cases = {
        {"inches, to on a step", false, "8", "9", "0.5", {8, 8.5L, 9}, "20691 candidates"},
        {"inches, to between steps", false, "10", "11", "0.3", {10, 10.3L, 10.6L, 10.9L},
         "27588 candidates"},
        {"millimetres", true, "300", "400", "50", {300 / 25.4L, 350 / 25.4L, 400 / 25.4L},
         "20691 candidates"},
        {"one value", true, "250", "250", "1", {250 / 25.4L}, "6897 candidates"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRestore<bool> units(SIUnits, c.SI);
        Record.Units = c.SI ? 1 : 0;
        auto dialog = Open();
        TypeRange(*dialog, "Width", c.From, c.To, c.Step);
        ExpectNear(dialog->Space().BeamWidth, c.Widths);
        EXPECT_EQ(Child<QLabel>(*dialog, "CandidateLabel")->text(), c.Candidates);
    }
}

TEST_F(FindReinforcementTest, RefusesInvalidTextInWordsAndDoesNotSearch) {
    struct TCase {
        // Enters one kind of invalid input into a freshly opened dialog.
        std::function<void(QWidget&)> Enter;
        const char* Message;
    };
    const std::vector<TCase> cases = {
        {[](QWidget& d) { Type(d, "WidthFrom", "abc"); }, "Width b, from: \"abc\" is not a number."},
        {[](QWidget& d) { Type(d, "DepthTo", ""); }, "Depth h, to: type a number."},
        {[](QWidget& d) { Type(d, "WidthTo", "20"); },
         "Width b: the \"to\" value is less than the \"from\" value."},
        {[](QWidget& d) { Type(d, "SpacingStep", "0"); },
         "Stirrup spacing s: the step must be greater than zero."},
        {[](QWidget& d) { Type(d, "DepthFrom", "6"); }, "Depth h must lie between 12 and 72 in."},
        {[](QWidget& d) { Type(d, "SpacingFrom", "-1"); },
         "Stirrup spacing s must be greater than zero."},
        {[](QWidget& d) { TypeRange(d, "Width", "8", "72", "0.001"); },
         "Width b: the step gives more than 10000 values; make it larger."},
        {[](QWidget& d) { CheckOnly(d, "MainBarList", {}); }, "Check at least one main bar size."},
        {[](QWidget& d) {
             // From is raised to 6 first and then to is set to 3, leaving to below from.
             SetCount(d, "BarCountFrom", 6);
             SetCount(d, "BarCountTo", 3);
         },
         "Bars per layer: the \"to\" count is less than the \"from\" count."},
        {[](QWidget& d) { Type(d, "PriceRatio", "x"); },
         "Steel price ratio R: \"x\" is not a number."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        // Dialogs is shared by every dialog opened in this loop, so earlier cases' errors are
        // cleared first.
        Dialogs->Errors.clear();
        auto dialog = Open();
        // The spy exists before any input, so any SearchFinished this case causes would be
        // counted.
        QSignalSpy finished(dialog.get(), &TfrmFindReinforcement::SearchFinished);
        c.Enter(*dialog);
        // Said at once beside the search, and again when searching.
        EXPECT_EQ(Child<QLabel>(*dialog, "CandidateLabel")->text(), c.Message);
        QTest::mouseClick(Child<QPushButton>(*dialog, "SearchButton"), Qt::LeftButton);
        // Exactly one error, the same message, is reported through Dialogs when Search is clicked.
        EXPECT_EQ(Dialogs->Errors, QStringList{c.Message});
        EXPECT_FALSE(dialog->Searching());
        // Lets a queued SearchFinished be delivered before the count is checked, so a finish sent
        // through the event queue would not slip past the check.
        QCoreApplication::processEvents();
        EXPECT_EQ(finished.count(), 0);
        EXPECT_EQ(dialog->Result().Candidates, 0u);
        EXPECT_EQ(Child<QTableWidget>(*dialog, "ResultsTable")->rowCount(), 0);
    }
}

// --- The search -------------------------------------------------------------------------

TEST_F(FindReinforcementTest, ListsTheEnginesDesignsByCost) {
    auto dialog = Open();
    SetSmallSpace(*dialog);
    // This is the 54 worked out at SetSmallSpace.
    EXPECT_EQ(Child<QLabel>(*dialog, "CandidateLabel")->text(), "54 candidates");
    QTest::mouseClick(Child<QPushButton>(*dialog, "SearchButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitForSearch(*dialog));

    // The reference result is taken after the dialog's search, from the same space the dialog
    // reads.
    const TFinderResult expected = EngineResult(*dialog, 20);
    const TFinderResult& r = dialog->Result();
    EXPECT_FALSE(r.Cancelled);
    EXPECT_EQ(r.Candidates, 54u);
    EXPECT_EQ(r.Passing, expected.Passing);
    ASSERT_GT(expected.Passing, 0u);
    // Some candidates must pass and some must fail for this check to show that the search filters
    // its candidates.
    ASSERT_LT(expected.Passing, 54u); // some fail: the search sorts out
    ASSERT_EQ(r.Designs.size(), expected.Designs.size());
    EXPECT_EQ(Child<QLabel>(*dialog, "StatusLabel")->text(),
              QStringLiteral("Passing: %1 of 54 candidates").arg(expected.Passing));
    // A search that ran to the end leaves the progress bar at its maximum.
    EXPECT_EQ(Child<QProgressBar>(*dialog, "ProgressBar")->value(),
              Child<QProgressBar>(*dialog, "ProgressBar")->maximum());

    auto* table = Child<QTableWidget>(*dialog, "ResultsTable");
    ASSERT_EQ(table->rowCount(), int(expected.Designs.size()));
    const QChar point = LocaleSeparators().Decimal;
    for (int row = 0; row < table->rowCount(); ++row) {
        SCOPED_TRACE(row);
        const TFinderDesign& d = expected.Designs[size_t(row)];
        // RowDesign must give, for each row in cost order, the engine's design of the same rank.
        EXPECT_EQ(dialog->RowDesign(row).Candidate, d.Candidate);
        EXPECT_EQ(table->item(row, colCost)->text(), FormatValue(d.Cost, 1, point));
        EXPECT_EQ(table->item(row, colWidth)->text(), "24");
        // Depth is shown through QString::number, so 20 appears as "20" with no decimals.
        EXPECT_EQ(table->item(row, colDepth)->text(), QString::number(double(d.BeamDepth)));
        EXPECT_EQ(table->item(row, colBars)->text(), BarsText(d));
        EXPECT_EQ(table->item(row, colStirrups)->text(), StirrupsText(d));
        EXPECT_EQ(table->item(row, colSkin)->text(), SkinText(d));
        EXPECT_EQ(table->item(row, colUtilisation)->text(),
                  FormatValue(d.MaxUtilization, 1, point));
        // The expected governing text inserts a space after "Moment" in the engine's check name.
        const QString governing = QString::fromStdString(d.GoverningCheck)
                                      .replace(QStringLiteral("Moment"), QStringLiteral("Moment "));
        EXPECT_EQ(table->item(row, colGoverning)->text(), governing);
        EXPECT_FALSE(table->item(row, colCost)->flags() & Qt::ItemIsEditable);
    }
}

TEST_F(FindReinforcementTest, SortsByAnyColumnByItsValue) {
    auto dialog = Open();
    // With counts 2 to 10 there are 9 counts, so 3 × 2 × 9 × 1 × 3 = 162 candidates.
    SetSmallSpace(*dialog, 10);
    QTest::mouseClick(Child<QPushButton>(*dialog, "SearchButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitForSearch(*dialog));
    auto* table = Child<QTableWidget>(*dialog, "ResultsTable");
    // At least three rows are needed for the pairwise order checks below to mean something.
    ASSERT_GE(table->rowCount(), 3);

    const TGBData& record = Record;
    auto area = [&record](int32_t size) { return double(record.GetBar(size).Area); };
    struct TColumn {
        int Column;
        // A null key makes the check compare the cells' texts instead.
        std::function<double(const TFinderDesign&)> Key; // none: the text
    };
    const std::vector<TColumn> columns = {
        // Cost: the search's ranking, which takes costs to a millionth.
        {colCost,
         [&dialog](const TFinderDesign& d) {
             // The key is the design's rank in the search result. Two designs whose costs round to
             // the same one-decimal text must still keep the engine's order.
             const std::vector<TFinderDesign>& ranked = dialog->Result().Designs;
             return double(std::find_if(ranked.begin(), ranked.end(),
                                        [&d](const TFinderDesign& e) {
                                            return e.Candidate == d.Candidate;
                                        }) -
                           ranked.begin());
         }},
        {colDepth, [](const TFinderDesign& d) { return double(d.BeamDepth); }},
        {colBars, [&](const TFinderDesign& d) { return 2.0 * d.TopBarCount * area(d.TopBarSize); }},
        {colStirrups,
         [&](const TFinderDesign& d) { return area(d.StirrupBarSize) / double(d.StirrupSpacing); }},
        {colUtilisation, [](const TFinderDesign& d) { return double(d.MaxUtilization); }},
        {colGoverning, nullptr},
    };
    QHeaderView* header = table->horizontalHeader();
    for (const TColumn& c : columns) {
        for (int click = 0; click < 2; ++click) {
            SCOPED_TRACE(testing::Message() << "column " << c.Column << ", click " << click);
            // The click lands at the middle of the column's header section. Two clicks per column
            // cover both orders, and the order is read from the sort indicator rather than
            // assumed.
            const QPoint at(header->sectionViewportPosition(c.Column) +
                                header->sectionSize(c.Column) / 2,
                            header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
            ASSERT_EQ(header->sortIndicatorSection(), c.Column);
            const bool ascending = header->sortIndicatorOrder() == Qt::AscendingOrder;
            for (int row = 1; row < table->rowCount(); ++row) {
                const TFinderDesign& a = dialog->RowDesign(row - 1);
                const TFinderDesign& b = dialog->RowDesign(row);
                if (c.Key) {
                    if (ascending)
                        EXPECT_LE(c.Key(a), c.Key(b)) << "row " << row;
                    else
                        EXPECT_GE(c.Key(a), c.Key(b)) << "row " << row;
                } else {
                    // The text column is checked with the same locale-aware comparison a user's
                    // sort order would follow.
                    const int order = table->item(row - 1, c.Column)
                                          ->text()
                                          .localeAwareCompare(table->item(row, c.Column)->text());
                    EXPECT_TRUE(ascending ? order <= 0 : order >= 0) << "row " << row;
                }
                // Every row still shows its own design.
                EXPECT_EQ(table->item(row, colBars)->text(), BarsText(b));
                EXPECT_EQ(table->item(row, colStirrups)->text(), StirrupsText(b));
            }
        }
    }
}

TEST_F(FindReinforcementTest, CancelOrClosingStopsALongSearchAtOnce) {
    struct TCase {
        const char* Name;
        std::function<void(TfrmFindReinforcement&)> Stop;
        bool StaysOpen;
    };
    const std::vector<TCase> cases = {
        {"Cancel",
         [](TfrmFindReinforcement& d) {
             QTest::mouseClick(Child<QPushButton>(d, "CancelButton"), Qt::LeftButton);
         },
         true},
        {"closing the dialog", [](TfrmFindReinforcement& d) { d.close(); }, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dialog = Open();
        SetLargeSpace(*dialog);
        // Count is 64-bit; the space holds more than 10^8 candidates.
        const uint64_t candidates = dialog->Space().Count();
        ASSERT_GT(candidates, 100000000u);
        auto* search = Child<QPushButton>(*dialog, "SearchButton");
        auto* cancel = Child<QPushButton>(*dialog, "CancelButton");
        QSignalSpy finished(dialog.get(), &TfrmFindReinforcement::SearchFinished);
        bool whileSearching = false;
        // With the dialog as context, the timer is dropped if the dialog is destroyed. It fires
        // during finished.wait's event loop, which can only happen while the search runs in its
        // own thread and leaves the GUI thread free.
        QTimer::singleShot(100, dialog.get(), [&] {
            // Records whether the buttons showed a running search at the moment of stopping:
            // Cancel enabled and Search disabled.
            whileSearching = dialog->Searching() && cancel->isEnabled() && !search->isEnabled();
            c.Stop(*dialog);
        });
        QTest::mouseClick(search, Qt::LeftButton);
        // Searching must already be true on return from the click, before the timer fires 100 ms
        // later.
        ASSERT_TRUE(dialog->Searching());
        ASSERT_TRUE(finished.wait(120000));

        EXPECT_TRUE(whileSearching);
        EXPECT_FALSE(dialog->Searching()); // the thread has been joined
        EXPECT_TRUE(dialog->Result().Cancelled);
        // A stopped search has examined fewer candidates than the space holds.
        EXPECT_LT(dialog->Result().Candidates, candidates);
        EXPECT_TRUE(Child<QLabel>(*dialog, "StatusLabel")->text().startsWith("Cancelled"));
        EXPECT_FALSE(cancel->isEnabled());
        EXPECT_TRUE(search->isEnabled());
        // Cancel leaves the dialog open, while closing hides it; the search ends the same way in
        // both cases.
        EXPECT_EQ(dialog->isVisible(), c.StaysOpen);
        EXPECT_TRUE(Dialogs->Errors.isEmpty());
        EXPECT_TRUE(Dialogs->InternalErrors.isEmpty());
    }

    // A dialog destroyed in the middle of a search stops it and waits for its
    // thread (a thread left running would end the program).
    auto dialog = Open();
    SetLargeSpace(*dialog);
    // Starts the search directly and destroys the dialog at once, with no wait, while the search
    // thread is running.
    dialog->Search();
    ASSERT_TRUE(dialog->Searching());
    dialog.reset();
}

// --- Apply -----------------------------------------------------------------------------

TEST_F(FindReinforcementTest, ApplyAndDoubleClickGiveTheRowsDesign) {
    struct TCase {
        const char* Name;
        bool DoubleClick;
    };
    // Both cases go through the same search and pick the same kind of row; only the gesture
    // differs.
    for (const TCase c : {TCase{"Apply", false}, TCase{"double click", true}}) {
        SCOPED_TRACE(c.Name);
        auto dialog = Open();
        std::vector<TFinderDesign> applied;
        // Records every design the dialog hands back, so the test can check that exactly one
        // arrives.
        dialog->Apply = [&applied](const TFinderDesign& d) { applied.push_back(d); };
        SetSmallSpace(*dialog, 10);
        QTest::mouseClick(Child<QPushButton>(*dialog, "SearchButton"), Qt::LeftButton);
        ASSERT_TRUE(WaitForSearch(*dialog));
        const TFinderResult expected = EngineResult(*dialog, 20);
        auto* table = Child<QTableWidget>(*dialog, "ResultsTable");
        auto* apply = Child<QPushButton>(*dialog, "ApplyButton");
        // Apply stays disabled until a row is selected.
        EXPECT_FALSE(apply->isEnabled());

        // Sorted otherwise, a row no longer shows the design of its place in
        // the ranking; pick such a row.
        table->sortByColumn(colUtilisation, Qt::DescendingOrder);
        int row = -1, design = -1;
        // Finds the first row whose shown design differs from its rank, so a dialog that returned
        // the design by row position would fail the check.
        for (int r = 0; r < table->rowCount() && row < 0; ++r) {
            const int shown = ShownDesign(table, r, expected);
            // Each row must match some design of the engine's result.
            ASSERT_GE(shown, 0) << "row " << r;
            if (shown != r) row = r, design = shown;
        }
        // If sorting by utilisation left every row at its rank, no such row exists and the case
        // fails here.
        ASSERT_GE(row, 0);

        QTableWidgetItem* item = table->item(row, colStirrups);
        // Scrolling first puts the cell inside the viewport, so visualItemRect gives a point the
        // click can reach.
        table->scrollToItem(item);
        const QPoint at = table->visualItemRect(item).center();
        if (c.DoubleClick) {
            // A double click: the first click, then the second as the double click.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
            // A single click only selects the row: Apply becomes enabled, the dialog stays open
            // and nothing has been applied yet.
            EXPECT_TRUE(apply->isEnabled());
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_TRUE(applied.empty());
            QTest::mouseClick(apply, Qt::LeftButton);
        }
        ASSERT_EQ(applied.size(), 1u);
        // The applied design is compared with the design the row shows, not with the design at
        // that rank.
        EXPECT_EQ(applied[0].Candidate, expected.Designs[size_t(design)].Candidate);
        EXPECT_EQ(applied[0].TopBarSize, expected.Designs[size_t(design)].TopBarSize);
        EXPECT_EQ(applied[0].StirrupSpacing, expected.Designs[size_t(design)].StirrupSpacing);
        // Handing back a design accepts the dialog and hides it.
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->isVisible());
    }
}

} // namespace
