// main() of the Qt tests: a headless application whose home, configuration
// and data folders are a private temporary folder, so no test ever touches
// the real user's settings or documents.

#include <QApplication>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

int main(int argc, char** argv) {
    static TTempDir home;
    const QByteArray root = QByteArray::fromStdString(home.Path().string());
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    std::filesystem::create_directories(home.Path() / "runtime");
    std::filesystem::permissions(home.Path() / "runtime", std::filesystem::perms::owner_all);

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
