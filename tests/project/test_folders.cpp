// The program's folders, against the private home of the test main.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "project/Folders.h"
#include "project/PlatformServices.h"
#include "support/PlatformGuard.h"
#include "support/TestSupport.h"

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

namespace {

void Touch(const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    WriteBytes(file, {});
}

QString Q(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

} // namespace

TEST(Folders, ExamplesBesideTheProgramOrInItsShareFolder) {
    TTempDir dir;
    const auto english = [](const std::filesystem::path& folder) {
        return folder / "Example English Units.qbx";
    };
    // Nothing anywhere: the program's folder.
    EXPECT_EQ(FindExampleFolder(Q(dir / "usr/bin")), Q(dir / "usr/bin") + "/");
    // Installed: ../share/ziravuzod/.
    Touch(english(dir / "usr/share/ziravuzod"));
    EXPECT_EQ(FindExampleFolder(Q(dir / "usr/bin")), Q(dir / "usr/share/ziravuzod") + "/");
    // Beside the program (a build folder) comes first.
    Touch(english(dir / "usr/bin"));
    EXPECT_EQ(FindExampleFolder(Q(dir / "usr/bin") + "/"), Q(dir / "usr/bin") + "/");
}

TEST(Folders, APackageListsItsProgram) {
    TTempDir dir;
    Touch(dir / "usr/bin/ziravuzod");
    const std::string list = "/.\n" + (dir / "usr/bin").string() + "\n" +
                             (dir / "usr/bin/ziravuzod").string() + "\n";
    WriteBytes(dir / "ziravuzod.list", std::vector<uint8_t>(list.begin(), list.end()));
    EXPECT_TRUE(PackageListsFile(Q(dir / "ziravuzod.list"), Q(dir / "usr/bin/ziravuzod")));
    EXPECT_FALSE(PackageListsFile(Q(dir / "ziravuzod.list"), Q(dir / "build/bin/ZiravUzod")));
    EXPECT_FALSE(PackageListsFile(Q(dir / "missing.list"), Q(dir / "usr/bin/ziravuzod")));
    EXPECT_FALSE(ProgramFromPackage()); // the test program belongs to no package
}
