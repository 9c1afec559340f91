// The inputs page and the recalculation after every committed change.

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
