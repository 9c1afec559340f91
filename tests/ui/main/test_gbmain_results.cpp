// The results panel: values, pictures, verdicts, and what the report reads.

#include "ui/main/MainWindowFixture.h"

namespace {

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

} // namespace
