// The window placement between runs, against the private home of the test main.

#include <limits>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/CleanSettings.h"
#include "support/PlatformGuard.h"

#include "project/PlatformServices.h"
#include "project/Product.h"
#include "ui/common/WindowPlacement.h"

namespace {

// Every test starts on a clean account, with the system's services.
class PlacementTest : public ::testing::Test {
protected:
    TPlatformGuard SystemServices;
    TCleanSettings CleanAccount;
};

TEST_F(PlacementTest, CleanAccountKeepsTheWindowWhereItIs) {
    QWidget w;
    w.setGeometry(10, 20, 936, 620);
    LoadWindowPlacement(&w);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    EXPECT_EQ(w.size(), QSize(936, 620));
    EXPECT_EQ(w.windowState(), Qt::WindowNoState);
}

TEST_F(PlacementTest, PlacementRoundTrip) {
    {
        QWidget w;
        w.move(120, 90);
        w.resize(900, 640);
        SaveWindowPlacement(&w);
    }
    QSettings s(MakerName, ProductName);
    EXPECT_EQ(s.value("WinPos/Left").toInt(), 120);
    EXPECT_EQ(s.value("WinPos/Width").toInt(), 900);
    EXPECT_EQ(s.value("WinPos/WinState").toInt(), 0);
    QWidget w;
    LoadWindowPlacement(&w);
    EXPECT_EQ(w.pos(), QPoint(120, 90));
    EXPECT_EQ(w.size(), QSize(900, 640));
}

// Closing maximised keeps the last normal placement and stores the state.
TEST_F(PlacementTest, MaximisedThenRestart) {
    {
        QWidget w;
        w.move(50, 40);
        w.resize(800, 600);
        SaveWindowPlacement(&w); // an earlier close in the normal state
        w.move(300, 300);
        w.setWindowState(Qt::WindowMaximized);
        SaveWindowPlacement(&w);
    }
    QSettings s(MakerName, ProductName);
    EXPECT_EQ(s.value("WinPos/WinState").toInt(), 2);
    EXPECT_EQ(s.value("WinPos/Left").toInt(), 50);
    QWidget w;
    LoadWindowPlacement(&w);
    EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
    w.setWindowState(Qt::WindowNoState);
    EXPECT_EQ(w.pos(), QPoint(50, 40));
    EXPECT_EQ(w.size(), QSize(800, 600));
}

// A window from a removed monitor, or from values no screen can have, comes
// back on the nearest screen (without any arithmetic overflowing on the way).
TEST_F(PlacementTest, AWindowFromARemovedMonitorComesBackOnScreen) {
    const int big = std::numeric_limits<int>::max(), small = std::numeric_limits<int>::min();
    const int cases[][4] = {
        {5000, 3000, 900, 600},
        {big, big, big, big},
        {small, small, 900, 600},
        {big - 10, small + 10, big, 1},
    };
    for (const auto& c : cases) {
        QSettings s(MakerName, ProductName);
        s.setValue("WinPos/Left", c[0]);
        s.setValue("WinPos/Top", c[1]);
        s.setValue("WinPos/Width", c[2]);
        s.setValue("WinPos/Height", c[3]);
        s.sync();
        QWidget w;
        LoadWindowPlacement(&w);
        bool visible = false;
        for (const QScreen* screen : QGuiApplication::screens())
            visible |= screen->availableGeometry().intersects(w.geometry());
        EXPECT_TRUE(visible) << c[0] << "," << c[1] << " -> " << w.x() << "," << w.y();
    }
}

TEST(PlaceOnScreens, KeepsVisibleWindowsAndRescuesLostOnes) {
    const QList<QRect> one{QRect(0, 0, 1920, 1040)};
    const QList<QRect> two{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 984)};
    const struct {
        QRect Window;
        QList<QRect> Areas;
        QRect Expected;
    } cases[] = {
        {QRect(100, 100, 936, 620), one, QRect(100, 100, 936, 620)},
        {QRect(1800, 900, 936, 620), one, QRect(1800, 900, 936, 620)}, // partly visible
        {QRect(2200, 100, 936, 620), two, QRect(2200, 100, 936, 620)}, // on the second monitor
        {QRect(2200, 100, 936, 620), one, QRect(984, 100, 936, 620)},  // that monitor is gone
        {QRect(-3000, -500, 936, 620), one, QRect(0, 0, 936, 620)},
        {QRect(5000, 5000, 2500, 1500), one, QRect(0, 0, 1920, 1040)}, // shrunk to fit
        {QRect(100, 100, 936, 620), {}, QRect(100, 100, 936, 620)},    // no screens known
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceOnScreens(c.Window, c.Areas), c.Expected)
            << c.Window.x() << "," << c.Window.y();
}

} // namespace
