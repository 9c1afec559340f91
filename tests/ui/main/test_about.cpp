// The About box.

#include <QApplication>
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

namespace {

// The whole tagline shows, at the design's fonts and at fonts half as large
// again (a desktop at 144 dpi).
TEST(SmallWindows, AboutShowsItsWholeTaglineAtLargeFonts) {
    const QFont normal = QApplication::font();
    for (const qreal scale : {1.0, 1.5}) {
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        {
            TfrmGBAbout about(nullptr);
            about.show();
            QApplication::processEvents();
            auto* tagline = about.findChild<QLabel*>("Tagline");
            ASSERT_NE(tagline, nullptr);
            EXPECT_GE(tagline->height(), tagline->heightForWidth(tagline->width())) << scale;
            EXPECT_GE(about.width(), 390);
            EXPECT_GE(about.height(), 263);
            for (const QLabel* label : about.findChildren<QLabel*>()) {
                if (!label->wordWrap() && !label->text().isEmpty()) {
                    EXPECT_GE(label->width(), label->sizeHint().width())
                        << scale << " " << label->text().toStdString();
                }
            }
        }
        QApplication::setFont(normal);
    }
}

} // namespace
