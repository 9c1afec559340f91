// Find Reinforcement from the Tools menu, and what Apply does to the inputs.

#include <QMenu>
#include <QMenuBar>

#include "MainWindowFixture.h"
#include "engine/Finder.h"

TEST_F(MainWindowTest, FindReinforcementOpensFromTheToolsMenu) {
    auto* tools = Window->findChild<QMenu*>(QStringLiteral("Tools1"));
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->actions().size(), 1);
    EXPECT_EQ(tools->actions()[0]->text(), QStringLiteral("&Find Reinforcement..."));
    QString opened;
    WhenModal([&](QWidget* w) { opened = w->objectName(); });
    tools->actions()[0]->trigger();
    EXPECT_EQ(opened, QStringLiteral("frmFindReinforcement"));
    EXPECT_FALSE(Window->Modified); // looking changes nothing
}

TEST_F(MainWindowTest, ApplyPutsTheDesignIntoTheInputs) {
    TFinderDesign d;
    d.BeamWidth = 20;
    d.BeamDepth = 30;
    d.TopBarSize = 7;
    d.TopBarCount = 3;
    d.StirrupBarSize = 3;
    d.StirrupSpacing = 5.5L;
    d.SkinBarSize = 5;
    d.SkinBarCount = 2;
    EXPECT_FALSE(Window->Modified);
    Window->ApplyFoundDesign(d);
    EXPECT_TRUE(Window->Modified);
    EXPECT_EQ(Text("Edit_4"), QStringLiteral("20.0"));
    EXPECT_EQ(Text("Edit_5"), QStringLiteral("30.0"));
    EXPECT_EQ(Text("Edit_9"), QStringLiteral("3"));
    EXPECT_EQ(Text("Edit_11"), QStringLiteral("5.5"));
    EXPECT_EQ(Text("Edit_13"), QStringLiteral("2"));
    EXPECT_EQ(Child<QComboBox>("CB_1")->currentText(), QStringLiteral("#7"));
    EXPECT_EQ(Child<QComboBox>("CB_3")->currentText(), QStringLiteral("#3"));
    const TGBData& r = *Window->Data;
    EXPECT_EQ(r.BottomBarSize, 7);
    EXPECT_EQ(r.BottomBarCount, 3);
    EXPECT_EQ(r.SkinBarCount, 2);
    // The results are those of the design applied.
    TGBData expected;
    d.ApplyTo(expected);
    expected.Calculate();
    EXPECT_EQ(r.PhiVn, expected.PhiVn);
    // Closing asks about the unsaved change.
    Dialogs->Answers = {TAnswer::Cancel};
    Window->close();
    EXPECT_EQ(Dialogs->Questions.size(), 1);
    EXPECT_TRUE(Window->isVisible());
    Window->Modified = false;
}
