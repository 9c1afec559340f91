// Per-user settings and folders, against the private home of the test main.

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include "support/PlatformGuard.h"

#include "project/Folders.h"
#include "project/PlatformServices.h"
#include "project/Product.h"
#include "project/Settings.h"

namespace {

// Every test starts on a clean account.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        QSettings s(MakerName, ProductName);
        s.clear();
        s.sync();
    }
    TPlatformGuard SystemServices;
    static QString SettingsText() {
        QSettings s(MakerName, ProductName);
        QFile f(s.fileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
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
    EXPECT_TRUE(SettingsText().contains("AutoUpdates=0")) << SettingsText().toStdString();
    EXPECT_FALSE(ReadAutoUpdates());
    WriteAutoUpdates(true);
    EXPECT_TRUE(ReadAutoUpdates());
}

// A platform whose documents folder cannot be named.
class TNoDocuments : public TSystemPlatform {
public:
    std::optional<QString> SpecialFolderPath(TSpecialFolder folder) const override {
        if (folder == TSpecialFolder::Documents) return std::nullopt;
        return TSystemPlatform::SpecialFolderPath(folder);
    }
};

TEST_F(SettingsTest, Folders) {
    const QString docs = DocumentsFolder();
    ASSERT_FALSE(docs.isEmpty());
    EXPECT_TRUE(docs.endsWith('/'));
    EXPECT_TRUE(docs.startsWith(QDir::homePath()));
    const QString projects = ProjectsFolder();
    EXPECT_EQ(projects, docs + "Zirav Uzod/");
    EXPECT_TRUE(QDir(projects).exists());

    const QString appData = AppDataFolder();
    EXPECT_TRUE(appData.endsWith("/Zirav Uzod/"));
    EXPECT_TRUE(QDir(appData).exists());

    EXPECT_TRUE(ProgramFolder().endsWith('/'));
    EXPECT_TRUE(QFile::exists(ProgramFolder() + "test_project"));

    const TPlatformGuard noDocuments(std::make_unique<TNoDocuments>());
    EXPECT_EQ(SpecialFolder(CSIDL_PERSONAL), "");
    const QString relative = ProjectsFolder();
    EXPECT_EQ(relative, "Zirav Uzod/");
    QDir().rmdir(relative);
}

} // namespace
