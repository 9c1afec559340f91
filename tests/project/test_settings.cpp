// Per-user settings, against the private home of the test main.

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "support/CleanSettings.h"
#include "support/PlatformGuard.h"

#include "project/PlatformServices.h"
#include "project/Product.h"
#include "project/Settings.h"

namespace {

// Every test starts on a clean account, with the system's services.
class SettingsTest : public ::testing::Test {
protected:
    TPlatformGuard SystemServices;
    TCleanSettings CleanAccount;
};

TEST_F(SettingsTest, CleanAccountDefaults) {
    EXPECT_TRUE(ReadAutoUpdates());
    // The settings live in the private home, never in the real one.
    QSettings s(MakerName, ProductName);
    EXPECT_TRUE(s.fileName().startsWith(QDir::homePath())) << s.fileName().toStdString();
    EXPECT_TRUE(s.fileName().endsWith("Quorvanestead/Zirav Uzod.conf"))
        << s.fileName().toStdString();
}

TEST_F(SettingsTest, AutoUpdatesIsWrittenAtOnce) {
    WriteAutoUpdates(false);
    EXPECT_TRUE(TCleanSettings::FileText().contains("AutoUpdates=0"))
        << TCleanSettings::FileText().toStdString();
    EXPECT_FALSE(ReadAutoUpdates());
    WriteAutoUpdates(true);
    EXPECT_TRUE(ReadAutoUpdates());
}

} // namespace
