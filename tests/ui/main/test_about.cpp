// The About box.

#include <QLabel>

#include <gtest/gtest.h>

#include "ui/main/About.h"

namespace {

TEST(SmallWindows, AboutShowsTheProgramVersion) {
    TfrmGBAbout about(nullptr);
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.size(), QSize(390, 263));
    auto* version = about.findChild<QLabel*>("Version");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("Version ") + BUILD_VERSION);
}

} // namespace
