// The main window, driven as a user drives it: keys, focus, combo boxes,
// commands and answers to its questions.

#include <deque>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "project/Settings.h"
#include "support/TestSupport.h"
#include "ui/common/Globals.h"
#include "ui/main/About.h"
#include "ui/main/GBMain.h"
#include "ui/main/ResultChecks.h"
#include "ui/main/Splash.h"
#include "units/ConvertUnits.h"

namespace {

// Answers the window's questions and dialogs from queues, and records them.
class TFakeDialogs : public IUserDialogs {
public:
    std::deque<TAnswer> Answers;
    std::deque<QString> OpenFiles;
    std::deque<QString> SaveFiles;
    QStringList Questions;
    QStringList Errors;

    TAnswer AskYesNoCancel(QWidget*, const QString& question) override {
        Questions << question;
        if (Answers.empty()) return TAnswer::Cancel;
        const TAnswer a = Answers.front();
        Answers.pop_front();
        return a;
    }
    void ShowError(QWidget*, const QString& message) override { Errors << message; }
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return Next(OpenFiles);
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&,
                         const QString&) override {
        return Next(SaveFiles);
    }

private:
    static QString Next(std::deque<QString>& q) {
        if (q.empty()) return QString(); // the user cancels
        const QString s = q.front();
        q.pop_front();
        return s;
    }
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TGBData::SetExampleFolder({});
        SIUnits = false;
        Dialogs = std::make_shared<TFakeDialogs>();
        Window = std::make_unique<TfrmGBMain>(Dialogs);
        Window->show();
        QApplication::setActiveWindow(Window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void TearDown() override {
        Window.reset();
        SIUnits = false;
    }

    template <typename T = QWidget> T* Child(const char* name) {
        T* w = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit* Edit(const char* name) { return Child<QLineEdit>(name); }
    QString Text(const char* name) { return Edit(name)->text(); }

    // Replaces a field's text by typing, as a user does; the field keeps the focus.
    void Type(const char* name, const QString& text) {
        QLineEdit* e = Edit(name);
        e->setFocus(Qt::MouseFocusReason);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Types and leaves the field with Tab.
    void Enter(const char* name, const QString& text) {
        Type(name, text);
        QTest::keyClick(Edit(name), Qt::Key_Tab);
    }
    void Select(const char* combo, const QString& text) {
        auto* c = Child<QComboBox>(combo);
        const int index = c->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        c->setCurrentIndex(index);
    }

    std::shared_ptr<TFakeDialogs> Dialogs;
    std::unique_ptr<TfrmGBMain> Window;
    TTempDir Dir;
};

// --- Input panel ---------------------------------------------------------------------------

TEST_F(MainWindowTest, StartsUntitledWithTheDefaultsShown) {
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod");
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Text("Edit_4"), "24.0");
    EXPECT_EQ(Text("Edit_1"), "15.00");
    EXPECT_EQ(Text("Edit_9"), "4");
    EXPECT_EQ(Child<QComboBox>("CB_1")->currentText(), "#6");
    EXPECT_EQ(Child<QComboBox>("CB_3")->currentText(), "#4");
    EXPECT_EQ(Text("Edit_R2"), "20.04");
    EXPECT_EQ(Text("Edit_R7"), "N.A.");
    EXPECT_EQ(Child<QLabel>("Label5")->text(), "in");
    EXPECT_EQ(Child<QLabel>("Label27")->text(), "kip-ft");
    EXPECT_EQ(Child<QLabel>("Label45")->text(), "PhiPn, kip");
    EXPECT_EQ(Child<QLabel>("Label82")->text(), "Sp. between longit. bars < 12\"");
    EXPECT_EQ(Child<QLabel>("Label48")->text(), "in");
    EXPECT_EQ(Child<QLabel>("Label48Exponent")->text(), "2");
    for (const char* name : {"Edit_1", "Edit_4", "Edit_R1", "Edit_RY3"})
        EXPECT_TRUE(Edit(name)->alignment() & Qt::AlignRight) << name;
    Window->close();
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
}

// Typing only marks the project modified; leaving the field computes.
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

TEST_F(MainWindowTest, JobNumberChangesAskNothing) {
    Type("Edit27", "J-2026-7");
    QTest::keyClick(Edit("Edit27"), Qt::Key_Tab);
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Window->Data->JobNumber, ""); // leaving it computes nothing
    Window->ReadInputs();                   // the next recalculation reads it
    EXPECT_EQ(Window->Data->JobNumber, "J-2026-7");
    EXPECT_FALSE(Window->Modified);
    Window->close();
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
    EXPECT_FALSE(Window->isVisible());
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

// --- Results panel ---------------------------------------------------------------------------

TEST(ResultChecks, LimitsNaNsAndSigns) {
    TGBData r;
    r.Calculate();
    const TResultChecks base = EvaluateChecks(r);
    EXPECT_TRUE(base.Shear && base.Torsion && base.MomentX && base.MomentY);
    EXPECT_TRUE(base.StirrupSpacing && base.TorsionSteel && base.LongBarSpacing);
    EXPECT_TRUE(base.AxialX && base.AxialY && base.MomentCapacityX && base.MomentCapacityY);
    EXPECT_FALSE(base.SkinSpacingApplies);
    EXPECT_EQ(base.SteelVerdict, "Area of Tension Steel OK");
    EXPECT_EQ(base.SteelVerdictColour, QColor(0, 128, 0));

    const struct {
        const char* What;
        std::function<void(TGBData&)> Change;
        bool TResultChecks::*Check;
        bool Passes;
    } cases[] = {
        {"utilisation 100", [](TGBData& d) { d.ShearUtilization = 100; }, &TResultChecks::Shear,
         false},
        {"utilisation 99.99", [](TGBData& d) { d.ShearUtilization = 99.99L; },
         &TResultChecks::Shear, true},
        {"utilisation not computed", [](TGBData& d) { d.TorsionUtilization = NaN; },
         &TResultChecks::Torsion, false},
        {"negative utilisation", [](TGBData& d) { d.TorsionUtilization = -20; },
         &TResultChecks::Torsion, false},
        {"spacing equal to the maximum", [](TGBData& d) { d.MaxStirrupSpacing = d.StirrupSpacing; },
         &TResultChecks::StirrupSpacing, false},
        {"maximum spacing not computed", [](TGBData& d) { d.MaxStirrupSpacing = NaN; },
         &TResultChecks::StirrupSpacing, false},
        {"axial load equal to the capacity",
         [](TGBData& d) { d.Pu = d.InteractionX.Points[DesignPoint].PhiPn; },
         &TResultChecks::AxialX, true},
        {"tension beyond the capacity",
         [](TGBData& d) { d.Pu = -(d.InteractionY.Points[DesignPoint].PhiPn + 1); },
         &TResultChecks::AxialY, false},
        {"negative moment beyond the capacity",
         [](TGBData& d) { d.MuxTotal = -(d.InteractionX.Points[DesignPoint].PhiMn + 1); },
         &TResultChecks::MomentCapacityX, false},
        {"capacity not computed",
         [](TGBData& d) { d.InteractionY.Points[DesignPoint].PhiMn = NaN; },
         &TResultChecks::MomentCapacityY, false},
        {"spacing 11.9 in", [](TGBData& d) { d.LongBarSpacing = 11.9L; },
         &TResultChecks::LongBarSpacing, true},
        {"spacing 12.0 in", [](TGBData& d) { d.LongBarSpacing = 12; },
         &TResultChecks::LongBarSpacing, false},
        {"torsion steel equal to all main bars",
         [](TGBData& d) { d.AlRequired = 8 * static_cast<long double>(0.44); },
         &TResultChecks::TorsionSteel, false},
        {"torsion steel just below all main bars", [](TGBData& d) { d.AlRequired = 3.5L; },
         &TResultChecks::TorsionSteel, true},
        {"torsion steel not computed", [](TGBData& d) { d.AlRequired = NaN; },
         &TResultChecks::TorsionSteel, false},
    };
    for (const auto& c : cases) {
        TGBData d = r;
        c.Change(d);
        EXPECT_EQ(EvaluateChecks(d).*c.Check, c.Passes) << c.What;
    }

    TGBData skin = r;
    skin.MaxSkinSpacing = 7.5L;
    skin.SkinSpacing = 7.5L;
    EXPECT_TRUE(EvaluateChecks(skin).SkinSpacingApplies);
    EXPECT_FALSE(EvaluateChecks(skin).SkinSpacing);

    TGBData both = r; // below the minimum and above the maximum
    both.AsMin = 2;
    both.AsMax = 1;
    EXPECT_EQ(EvaluateChecks(both).SteelVerdict, "Area of Tension Steel less than minumum");
    EXPECT_EQ(EvaluateChecks(both).SteelVerdictColour, QColor(255, 0, 0));
    TGBData over = r;
    over.AsMax = 1;
    EXPECT_EQ(EvaluateChecks(over).SteelVerdict, "Area of Tension Steel greater than maximum");
}

TEST(ResultFields, SIFormatsOfThePanel) {
    SIUnits = true;
    EXPECT_EQ(FieldText(11.9L, 49, QLatin1Char('.')), "302.3");
    EXPECT_EQ(FieldText(12.0L, 49, QLatin1Char('.')), "304.8");
    EXPECT_EQ(FieldText(100.0L, 45, QLatin1Char('.')), "135.58");
    EXPECT_EQ(FieldText(10.0L, 47, QLatin1Char('.')), "254.0");
    SIUnits = false;
}

TEST_F(MainWindowTest, PanelShowsPicturesAndVerdict) {
    auto* skinMark = Child<QLabel>("Image6");
    EXPECT_TRUE(skinMark->isHidden()); // no skin bars: no maximum skin spacing
    Enter("Edit_13", "2");
    EXPECT_FALSE(skinMark->isHidden());
    EXPECT_EQ(ControlTag(skinMark), 0);
    EXPECT_EQ(Text("Edit_R7"), "7.50");
    Enter("Edit_13", "0");
    EXPECT_TRUE(skinMark->isHidden());
    EXPECT_EQ(Text("Edit_R7"), "N.A.");

    auto* verdict = Child<QLabel>("Label92");
    EXPECT_EQ(verdict->text(), "Area of Tension Steel OK");
    EXPECT_EQ(verdict->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    Enter("Edit_9", "2");
    EXPECT_EQ(verdict->text(), "Area of Tension Steel less than minumum");
    EXPECT_EQ(verdict->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // Large shear: the shear check fails, others stay.
    Enter("Edit_1", "200");
    EXPECT_EQ(ControlTag(Child<QLabel>("Image2")), 1);
    EXPECT_EQ(ControlTag(Child<QLabel>("Image3")), 1); // negative torsion capacity
    EXPECT_EQ(ControlTag(Child<QLabel>("Image7")), 0);
}

// --- Commands
// ----------------------------------------------------------------------------------------

TEST_F(MainWindowTest, NewAsksAboutUnsavedChanges) {
    Enter("Edit_1", "20");
    ASSERT_TRUE(Window->Modified);

    Dialogs->Answers = {TAnswer::Cancel};
    Window->ANewExecute();
    EXPECT_EQ(Dialogs->Questions.back(), "File is not saved. Do you want to save it now?");
    EXPECT_EQ(Window->Data->Vux, 20);
    EXPECT_TRUE(Window->Modified);

    Dialogs->Answers = {TAnswer::Yes}; // untitled: Save As, which the user cancels
    Window->ANewExecute();
    EXPECT_EQ(Window->Data->Vux, 20);
    EXPECT_TRUE(Window->Modified);

    Dialogs->Answers = {TAnswer::No};
    Window->ANewExecute();
    EXPECT_EQ(Window->Data->Vux, 15);
    EXPECT_EQ(Text("Edit_1"), "15.00");
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod");
    EXPECT_EQ(Dialogs->Questions.size(), 3);
}

TEST_F(MainWindowTest, SaveAsSetsTheTitleAndCtrlSSavesTheFieldBeingEdited) {
    const QString file = QString::fromStdString((Dir / "beam 1.qbx").string());
    Dialogs->SaveFiles = {file};
    Window->findChild<QAction*>("ASaveAs")->trigger();
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod - beam 1.qbx");
    EXPECT_EQ(Window->FileName, file);
    EXPECT_FALSE(Window->Modified);

    Type("Edit_1", "33"); // still in the field
    QTest::keyClick(Edit("Edit_1"), Qt::Key_S, Qt::ControlModifier);
    TGBData saved;
    saved.LoadFromFile(file.toStdString());
    EXPECT_EQ(saved.Vux, 33);
    EXPECT_FALSE(Window->Modified);
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod - beam 1.qbx");
}

TEST_F(MainWindowTest, OpenLoadsAndAFailedOpenKeepsTheValues) {
    TGBData other;
    other.BeamWidth = 36;
    other.Units = 1;
    other.ProjectName = "Other";
    other.SaveToFile(Dir / "other.qbx");
    Dialogs->OpenFiles = {QString::fromStdString((Dir / "other.qbx").string())};
    Window->AOpenExecute();
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod - other.qbx");
    EXPECT_EQ(Text("Edit_4"), "914"); // SI: 36 in
    EXPECT_EQ(Text("Edit33"), "Other");
    EXPECT_TRUE(SIUnits);
    EXPECT_FALSE(Window->Modified);

    WriteBytes(Dir / "bad.qbx", std::vector<uint8_t>(100, 'x'));
    Dialogs->OpenFiles = {QString::fromStdString((Dir / "bad.qbx").string())};
    Window->AOpenExecute();
    ASSERT_EQ(Dialogs->Errors.size(), 1);
    EXPECT_EQ(Dialogs->Errors.front(), "Wrong file format");
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod");
    EXPECT_TRUE(Window->FileName.isEmpty());
    EXPECT_EQ(Text("Edit_4"), "914");
    EXPECT_EQ(Window->Data->BeamWidth, 36);
}

TEST_F(MainWindowTest, LogoIsFittedIntoItsSlotAndCleared) {
    auto* logo = Child<QLabel>("Logo");
    auto* clear = Child<QPushButton>("Button3");
    EXPECT_FALSE(clear->isEnabled());
    const int headerWidth = logo->parentWidget()->width();

    WriteBytes(Dir / "wide.jpg", MakeJpeg(400, 100, 0, 60, 140));
    Dialogs->OpenFiles = {QString::fromStdString((Dir / "wide.jpg").string())};
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(logo->width(), 173); // 292 would exceed the slot
    EXPECT_EQ(logo->height(), 73);
    EXPECT_EQ(logo->x(), headerWidth - 173 - 4);
    EXPECT_TRUE(Window->Modified);
    EXPECT_TRUE(clear->isEnabled());
    ASSERT_TRUE(Window->Data->Logo);
    EXPECT_EQ(Window->Data->Logo->Width(), 400);

    WriteBytes(Dir / "square.jpg", MakeJpeg(100, 100, 200, 0, 0));
    Dialogs->OpenFiles = {QString::fromStdString((Dir / "square.jpg").string())};
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(logo->width(), 73);
    EXPECT_EQ(logo->x(), headerWidth - 73 - 4 - 50); // centred in the slot

    WriteBytes(Dir / "text.jpg", {'n', 'o'});
    Dialogs->OpenFiles = {QString::fromStdString((Dir / "text.jpg").string())};
    Child<QPushButton>("Button1")->click();
    EXPECT_EQ(Dialogs->Errors.size(), 1);
    EXPECT_EQ(Window->Data->Logo->Width(), 100); // unchanged

    clear->click();
    EXPECT_FALSE(Window->Data->Logo);
    EXPECT_EQ(logo->width(), 0);
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_TRUE(Window->Modified);
}

TEST_F(MainWindowTest, AutomaticUpdatePreferenceIsStoredAtOnce) {
    auto* action = Window->findChild<QAction*>("AAutoUpdate");
    EXPECT_TRUE(action->isChecked());
    action->trigger();
    EXPECT_FALSE(action->isChecked());
    EXPECT_FALSE(ReadAutoUpdates());
    action->trigger();
    EXPECT_TRUE(ReadAutoUpdates());
}

} // namespace

namespace {

TEST(SmallWindows, AboutShowsTheProgramVersion) {
    TfrmGBAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(390, 263));
    auto* version = about.findChild<QLabel*>("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version ") + BUILD_VERSION);
}

TEST(SmallWindows, SplashClosesOnAClickOrAfterTwoSeconds) {
    QPointer<TfrmSplash> clicked = new TfrmSplash;
    clicked->show();
    QTest::mouseClick(clicked, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());

    QPointer<TfrmSplash> timed = new TfrmSplash;
    timed->show();
    EXPECT_EQ(timed->size(), QSize(367, 416));
    QTest::qWait(1500);
    EXPECT_FALSE(timed.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return timed.isNull(); }, 2000));
}

} // namespace
