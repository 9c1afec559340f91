// Platform services: launching, folders, locale and dates.

#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

#include "project/PlatformServices.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

TEST(Platform, LaunchingSomethingMissingReportsFailure) {
    TTempDir dir;
    EXPECT_FALSE(Platform().OpenWithDefaultHandler(
        QString::fromStdString((dir / "missing.exe").string()), QString(), QString(), true));
}

TEST(Platform, FoldersAndDeletion) {
    const QString temp = Platform().TempFolder();
    EXPECT_TRUE(temp.endsWith('/'));
    EXPECT_TRUE(QDir(temp).exists());

    TTempDir dir;
    fs::create_directories(dir / "update" / "a" / "b");
    WriteBytes(dir / "update" / "a" / "b" / "f.bin", {1, 2, 3});
    Platform().DeleteFolder(QString::fromStdString((dir / "update").string()));
    EXPECT_FALSE(fs::exists(dir / "update"));
    Platform().DeleteFolder(QString::fromStdString((dir / "update").string())); // silent

    EXPECT_TRUE(Platform().ProgramFile().endsWith("/test_project"));
    EXPECT_FALSE(Platform().DesktopWorkArea().isEmpty());
}

TEST(Platform, LocaleSeparatorsAndShortDate) {
    TSystemPlatform german;
    german.SetLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(german.ThousandSeparator(), QLatin1Char('.'));
    TSystemPlatform us;
    us.SetLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(us.ThousandSeparator(), QLatin1Char(','));
    // Day 46368 after 1899-12-30 is 2026-12-12.
    EXPECT_EQ(us.ShortDate(46368), QLocale(QLocale::English, QLocale::UnitedStates)
                                       .toString(QDate(2026, 12, 12), QLocale::ShortFormat));
    EXPECT_EQ(german.ShortDate(46368), "12.12.26");
}

// Day numbers of the design record: whole days since 1899-12-30, a fraction
// (a time of day) dropped toward zero on either side of day zero.
TEST(Platform, DatesOfDayNumbers) {
    const struct {
        double Days;
        QDate Date;
    } cases[] = {
        {0, QDate(1899, 12, 30)},
        {46368.75, QDate(2026, 12, 12)},
        {-1, QDate(1899, 12, 29)},
        {-1.5, QDate(1899, 12, 29)},
        {-0.5, QDate(1899, 12, 30)},
        {-2.999, QDate(1899, 12, 28)},
        {1e300, QDate()},
        {std::numeric_limits<double>::quiet_NaN(), QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateFromDays(c.Days), c.Date) << c.Days;
    EXPECT_EQ(DaysFromDate(QDate(2026, 12, 12)), 46368);
    EXPECT_EQ(DaysFromDate(QDate()), 0);
}

} // namespace
