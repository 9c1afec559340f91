// The program's folders, against the private home of the test main.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "project/Folders.h"
#include "project/PlatformServices.h"
#include "support/PlatformGuard.h"

namespace {

// A platform whose documents folder cannot be named.
class TNoDocuments : public TSystemPlatform {
public:
    std::optional<QString> SpecialFolderPath(TSpecialFolder folder) const override {
        if (folder == TSpecialFolder::Documents) return std::nullopt;
        return TSystemPlatform::SpecialFolderPath(folder);
    }
};

TEST(Folders, SpecialProjectAndProgramFolders) {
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
