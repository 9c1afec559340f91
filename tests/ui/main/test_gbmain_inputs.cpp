// The inputs page and the recalculation after every committed change.

#include <QDateEdit>
#include <QStatusBar>

#include "ui/common/HintWindow.h"
#include "ui/main/MainWindowFixture.h"

namespace {

TEST_F(MainWindowTest, TypingThenTabRecalculates) {
    const QString before = Text("Edit_R1");
    Type("Edit_4", "30");
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(Window->Data->BeamWidth, 24);
    EXPECT_EQ(Text("Edit_R1"), before);
    QTest::keyClick(Edit("Edit_4"), Qt::Key_Tab);
    EXPECT_EQ(Window->Data->BeamWidth, 30);
    EXPECT_EQ(Text("Edit_4"), "30.0");
    EXPECT_NE(Text("Edit_R1"), before);
    EXPECT_EQ(QApplication::focusWidget(), Edit("Edit_5"));
}

TEST_F(MainWindowTest, CountsAreRoundedAndClamped) {
    const struct {
        const char* Field;
        const char* Typed;
        int32_t TGBData::*Member;
        int32_t Value;
        const char* Shown;
    } cases[] = {
        {"Edit_9", "2.5", &TGBData::TopBarCount, 2, "2"}, // a half to the even neighbour
        {"Edit_9", "3.5", &TGBData::TopBarCount, 4, "4"},
        {"Edit_9", "1", &TGBData::TopBarCount, 2, "2"},   // at least two bars
        {"Edit_13", "5", &TGBData::SkinBarCount, 4, "4"}, // pairs of skin bars
        {"Edit_13", "1", &TGBData::SkinBarCount, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Field << " " << c.Typed);
        Enter(c.Field, QString::fromLatin1(c.Typed));
        EXPECT_EQ((*Window->Data).*c.Member, c.Value);
        EXPECT_EQ(Text(c.Field), c.Shown);
    }
    EXPECT_EQ(Window->Data->BottomBarCount, Window->Data->TopBarCount);
}

TEST_F(MainWindowTest, KeyFilterKeepsNumberCharactersOnly) {
    Type("Edit_14", "1a2-.3.x4");
    EXPECT_EQ(Text("Edit_14"), "12-.34");
    // Pasted text passes no filter; the thousands separator is dropped on reading.
    Edit("Edit_14")->setText("1,250");
    QTest::keyClick(Edit("Edit_14"), Qt::Key_Tab);
    EXPECT_EQ(Window->Data->Mux, 1250);
    EXPECT_EQ(Text("Edit_14"), "1250.00");
}

TEST_F(MainWindowTest, EnterMovesOnAndRecalculates) {
    const QString before = Text("Edit_R15");
    Type("Edit_17", "20");
    QTest::keyClick(Edit("Edit_17"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Edit("Edit_4"));
    EXPECT_EQ(Window->Data->BeamLength, 20);
    EXPECT_NE(Text("Edit_R15"), before);
}

TEST_F(MainWindowTest, ComboChangesRecalculateAtOnce) {
    Child<QComboBox>("CB_1")->setFocus();
    const QString before = Text("Edit_R14");
    Select("CB_1", "#8");
    EXPECT_EQ(Window->Data->TopBarSize, 8);
    EXPECT_EQ(Window->Data->BottomBarSize, 8);
    EXPECT_NE(Text("Edit_R14"), before);
    EXPECT_TRUE(Window->Modified);
}

TEST_F(MainWindowTest, HeaderTextsAreLimitedToWhatAFileHolds) {
    QLineEdit* e = Edit("Edit28");
    e->setFocus();
    for (const QChar c : QStringLiteral("Büro Ω")) { // typed one character at a time
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
    }
    EXPECT_EQ(Text("Edit28"), QStringLiteral("Büro ")); // no Greek omega in a project file
    EXPECT_EQ(Edit("Edit28")->maxLength(), 255);
}

TEST_F(MainWindowTest, UnitsRoundTripAndNotes) {
    auto* notes = Child<QLabel>("Label35");
    auto* diagram = Child<QLabel>("Image1");
    EXPECT_TRUE(notes->isVisible());
    const int heightWithNotes = diagram->height();

    Child<QComboBox>("ComboBox1")->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_TRUE(SIUnits);
    EXPECT_EQ(Window->Data->Units, 1);
    EXPECT_EQ(Text("Edit_4"), "610");
    EXPECT_EQ(Window->Data->BeamWidth, 610.0L / 25.4L);
    EXPECT_EQ(Text("Edit_17"), "2.438");
    EXPECT_EQ(Child<QLabel>("Label5")->text(), "mm");
    EXPECT_EQ(Child<QLabel>("Label25")->text(), "kN");
    EXPECT_EQ(Child<QLabel>("Label48")->text(), "mm");
    EXPECT_EQ(Child<QLabel>("Label48Exponent")->text(), "2");
    EXPECT_EQ(Child<QLabel>("Label50")->text(), "e, mm");
    EXPECT_EQ(Child<QLabel>("Label82")->text(), "Sp. btw. longit. bars < 305 mm");
    EXPECT_FALSE(notes->isVisible());
    EXPECT_GT(diagram->height(), heightWithNotes);

    Child<QComboBox>("ComboBox1")->setCurrentIndex(0);
    QApplication::processEvents();
    EXPECT_FALSE(SIUnits);
    EXPECT_EQ(Text("Edit_4"), "24.0");
    EXPECT_EQ(Window->Data->BeamWidth, 24);
    EXPECT_EQ(Child<QLabel>("Label5")->text(), "in");
    EXPECT_TRUE(notes->isVisible());
}

TEST_F(MainWindowTest, RebarStandardKeepsBarsByDesignation) {
    auto* bars = Child<QComboBox>("CB_1");
    Select("ComboBox3", "Europe");
    EXPECT_EQ(bars->count(), 12);
    EXPECT_EQ(bars->currentText(), "6M"); // no "#6" in Europe: the first bar
    EXPECT_EQ(Window->Data->TopBarSize, 6);
    EXPECT_EQ(Window->Data->RebarStandard, rsEurope);

    Select("CB_1", "10M");
    Select("ComboBox3", "Canada");
    EXPECT_EQ(bars->count(), 8);
    EXPECT_EQ(bars->currentText(), "10M"); // now the 11.3 mm bar
    EXPECT_EQ(Window->Data->TopBarSize, 10);
    EXPECT_EQ(Window->Data->GetBar(10).Dia, 0.44488188976378);

    Select("CB_1", "15M");
    Select("ComboBox3", "Europe");
    EXPECT_EQ(bars->currentText(), "6M");
    EXPECT_EQ(Window->Data->TopBarSize, 6);
}

TEST_F(MainWindowTest, HelpTextShowsBelowTheAxialLoadUntilAFieldIsLeft) {
    auto* hint = Child<QLabel>("HintWindow");
    EXPECT_FALSE(hint->isVisible());
    Child<QToolButton>("SpeedButton2")->click();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().startsWith("This is +ve for Axial Compression Load"));
    QLineEdit* pu = Edit("Edit_3");
    EXPECT_EQ(hint->pos(), pu->mapToGlobal(QPoint(0, pu->height())));
    EXPECT_LE(hint->width(), 300);
    Enter("Edit_1", "16");
    EXPECT_FALSE(hint->isVisible());
}

} // namespace

namespace {

// No field hides the sign or the leading digits of its value.
TEST_F(MainWindowTest, LongValuesShowTheirStartAndTheWholeValueAsATip) {
    Enter("Edit_14", "-123456789");
    EXPECT_EQ(Text("Edit_14"), "-123456789.00");
    EXPECT_EQ(Edit("Edit_14")->cursorPosition(), 0);
    QLineEdit* utilisation = Edit("Edit_R15");
    const QString text = utilisation->text();
    ASSERT_EQ(text.size(), 11) << text.toStdString(); // some 78 million per cent
    ASSERT_GT(utilisation->fontMetrics().horizontalAdvance(text),
              utilisation->contentsRect().width());
    EXPECT_EQ(utilisation->cursorPosition(), 0); // the start is what shows
    EXPECT_EQ(utilisation->toolTip(), text);
    EXPECT_TRUE(Edit("Edit_R1")->toolTip().isEmpty()); // a capacity that fits
}

// A size with no match in the new standard selects the first item, and the
// status bar says so.
TEST_F(MainWindowTest, RebarStandardChangeNotesBarsWithoutMatch) {
    Select("ComboBox3", "Europe");
    EXPECT_EQ(Window->statusBar()->currentMessage(),
              "Top and Bottom Bars: #6 has no match in Europe; 6M selected. Stirrups: #4 has no "
              "match in Europe; 6M selected. Skin Reinf.: #6 has no match in Europe; 6M selected.");
    Select("CB_1", "16M");
    Select("CB_3", "10M");
    Select("CB_5", "10M");
    Select("ComboBox3", "Canada");
    EXPECT_EQ(Window->statusBar()->currentMessage(),
              "Top and Bottom Bars: 16M has no match in Canada; 10M selected.");
    Select("ComboBox3", "Britain"); // B10 and 10M are different designations
    EXPECT_TRUE(Window->statusBar()->currentMessage().startsWith("Top and Bottom Bars: 10M"));
}

// Tab leaves the date in one step and goes on in the focus order.
TEST_F(MainWindowTest, TabLeavesTheDateInOneStep) {
    auto* date = Child<QDateEdit>("DateTimePicker1");
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>("Button1"));
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Edit("Edit27"));
    date->setFocus(Qt::TabFocusReason);
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>("Button1"));
}

// The help text is laid out up to 300 pixels wide, breaks between words only,
// and goes when the window moves, loses the focus or a modal window opens.
TEST_F(MainWindowTest, HelpTextWrapsAtWordsAndClosesWithTheWindow) {
    auto* hint = Child<THintWindow>("HintWindow");
    auto* help = Child<QToolButton>("SpeedButton2");
    help->click();
    ASSERT_TRUE(hint->isVisible());
    EXPECT_LE(hint->width(), 300);
    EXPECT_GT(hint->width(), 200); // not the narrow width of a wrapped label
    ASSERT_GE(hint->Lines().size(), 2);
    EXPECT_EQ(hint->Lines().join(' '), hint->text());
    for (const QString& line : hint->Lines()) {
        EXPECT_FALSE(line.endsWith('-')) << line.toStdString();
        EXPECT_FALSE(line.startsWith(QLatin1String("ve "))) << line.toStdString();
    }

    Window->move(Window->pos() + QPoint(10, 10));
    QApplication::processEvents();
    EXPECT_FALSE(hint->isVisible());

    help->click();
    ASSERT_TRUE(hint->isVisible());
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(Window.get(), &deactivate);
    EXPECT_FALSE(hint->isVisible());

    help->click();
    ASSERT_TRUE(hint->isVisible());
    QEvent blocked(QEvent::WindowBlocked); // what a modal window opening sends
    QApplication::sendEvent(Window.get(), &blocked);
    EXPECT_FALSE(hint->isVisible());
}

// Every input field is as wide as the Rebar Standard list, which shows its
// longest item whole.
TEST_F(MainWindowTest, FieldsShareOneWidth) {
    auto* standard = Child<QComboBox>("ComboBox3");
    for (const char* name : {"Edit_1", "Edit_4", "Edit_13", "ComboBox1", "CB_1", "CB_5"})
        EXPECT_EQ(Child<QWidget>(name)->width(), standard->width()) << name;
    EXPECT_GE(standard->width(), standard->sizeHint().width());
}

} // namespace
