// The commands of the menus and the toolbar, and the logo of the header.

#include "ui/main/MainWindowFixture.h"

namespace {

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

} // namespace

namespace {

// A failed Save As leaves the project as it was: its name, its title and
// its unsaved changes.
TEST_F(MainWindowTest, FailedSaveAsKeepsTheTitleAndTheChanges) {
    const QString file = QString::fromStdString((Dir / "beam.qbx").string());
    Dialogs->SaveFiles = {file};
    Window->ASaveAsExecute();
    ASSERT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod - beam.qbx");

    Enter("Edit_1", "21");
    ASSERT_TRUE(Window->Modified);
    Dialogs->SaveFiles = {QString::fromStdString((Dir / "no-such-folder" / "other.qbx").string())};
    Window->findChild<QAction*>("ASaveAs")->trigger();
    ASSERT_EQ(Dialogs->Errors.size(), 1);
    EXPECT_TRUE(Dialogs->Errors.front().startsWith("Cannot create file"))
        << Dialogs->Errors.front().toStdString();
    EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod - beam.qbx");
    EXPECT_EQ(Window->FileName, file);
    EXPECT_TRUE(Window->Modified);
}

// Opening a folder or a device is refused with a message; nothing aborts and
// the design on show stays.
TEST_F(MainWindowTest, OpeningWhatIsNoFileSaysWhatItIs) {
    Enter("Edit_4", "30");
    Window->Modified = false;
    const struct {
        QString File;
        const char* Says;
    } cases[] = {
        {QString::fromStdString(Dir.Path().string()), "It is a folder"},
        {QStringLiteral("/dev/zero"), "It is a device"},
    };
    for (const auto& c : cases) {
        Dialogs->OpenFiles = {c.File};
        Window->findChild<QAction*>("AOpen")->trigger();
        ASSERT_FALSE(Dialogs->Errors.isEmpty());
        EXPECT_TRUE(Dialogs->Errors.back().contains(QLatin1String(c.Says)))
            << Dialogs->Errors.back().toStdString();
        EXPECT_EQ(Window->windowTitle(), "Quorvanestead Zirav Uzod");
        EXPECT_EQ(Window->Data->BeamWidth, 30);
    }
    EXPECT_TRUE(Dialogs->InternalErrors.isEmpty());
}

// Dialogs that fail in a way that is none of ours.
class TBrokenDialogs : public TFakeDialogs {
public:
    QString OpenFileName(QWidget*, const QString&, const QString&, const QString&) override {
        std::vector<int> none;
        return QString::number(none.at(3)); // throws std::out_of_range
    }
};

// Every command runs inside one guard: an error that is none of ours shows
// as "Internal error" with its text under the details, and the window goes on.
TEST_F(MainWindowTest, CommandsReportInternalErrors) {
    auto broken = std::make_shared<TBrokenDialogs>();
    Window = std::make_unique<TfrmGBMain>(broken);
    Window->findChild<QAction*>("AOpen")->trigger();
    ASSERT_EQ(broken->InternalErrors.size(), 1);
    EXPECT_TRUE(broken->InternalErrors.front().contains("_M_range_check"));
    EXPECT_TRUE(broken->Errors.isEmpty());
    Child<QPushButton>("Button1")->click(); // the logo dialog fails the same way
    EXPECT_EQ(broken->InternalErrors.size(), 2);
    EXPECT_EQ(Window->Data->BeamWidth, 24);
}

} // namespace
