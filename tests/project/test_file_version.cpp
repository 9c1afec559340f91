// The version record embedded in every program file, and its reader.

#include <QString>

#include <gtest/gtest.h>

#include "engine/Errors.h"
#include "project/FileVersion.h"
#include "support/TestSupport.h"

namespace {

TEST(FileVersion, VersionRecordOfProgramFiles) {
    const TFileVersion v = GetFileVersion(CALC_PROGRAM);
    const QString text = QStringLiteral("%1.%2.%3").arg(v.Major).arg(v.Minor).arg(v.Release);
    EXPECT_EQ(text, BUILD_VERSION);
    EXPECT_FALSE(v.Prerelease);
    EXPECT_EQ(ProgramVersion(), BUILD_VERSION); // the test program carries the record too

    TTempDir dir;
    WriteBytes(dir / "plain.txt", {'h', 'i'});
    const QString plain = QString::fromStdString((dir / "plain.txt").string());
    for (const QString& file : {plain, QStringLiteral("/bin/sh"), plain + "-missing"}) {
        try {
            GetFileVersion(file);
            ADD_FAILURE() << file.toStdString();
        } catch (const EGBError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Can't get file version information for " + file.toStdString());
        }
    }
}

} // namespace
