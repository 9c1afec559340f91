// The splash window.

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/main/Splash.h"

namespace {

TEST(SmallWindows, SplashClosesOnAClickOrAfterTwoSeconds) {
    QPointer<TfrmSplash> clicked = new TfrmSplash;
    clicked->show();
    QTest::mouseClick(clicked, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(clicked.isNull());

    QPointer<TfrmSplash> timed = new TfrmSplash;
    timed->show();
    EXPECT_EQ(timed->size(), QSize(367, 416));
    QTest::qWait(1500);
    EXPECT_FALSE(timed.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return timed.isNull(); }, 2000));
}

} // namespace
