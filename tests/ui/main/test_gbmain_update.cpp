// The Help menu's update check and the automatic one after the start.

#include <QLabel>

#include "MainWindowFixture.h"
#include "project/Settings.h"
#include "support/TestHttpServer.h"

namespace {

// Points the update check at a local page for the life of the guard.
class TUpdatePageGuard {
public:
    explicit TUpdatePageGuard(const QString& url) {
        qputenv("ZIRAVUZOD_UPDATE_URL", url.toUtf8());
    }
    ~TUpdatePageGuard() { qunsetenv("ZIRAVUZOD_UPDATE_URL"); }
};

QByteArray LatestPage() {
    return "<META NAME=\"mxProduct\" CONTENT=\"Zirav Uzod\">\n"
           "<META NAME=\"mxVersion\" CONTENT=\"" +
           ProgramVersion().toUtf8() + "\">\n";
}

} // namespace

TEST_F(MainWindowTest, CheckForUpdatesNowShowsTheOutcome) {
    TTestHttpServer server;
    TTestResponse page;
    page.Body = LatestPage();
    server.Route("/gb.html", page);
    TUpdatePageGuard mirror(server.BaseUrl() + "/gb.html");

    QString outcome;
    WhenModal([&](QWidget* w) {
        EXPECT_EQ(w->objectName(), QStringLiteral("frmCheckUpdates"));
        // The check starts half a second after the dialog shows.
        QTest::qWait(1500);
        outcome = w->findChild<QLabel*>(QStringLiteral("Label6"))->text();
    });
    Window->findChild<QAction*>("ACheckUpdates")->trigger();
    EXPECT_EQ(outcome, QStringLiteral("You have the latest version"));
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/gb.html"});
}

TEST_F(MainWindowTest, TheAutomaticCheckRunsOnceWhenSwitchedOn) {
    TTestHttpServer server;
    TTestResponse page;
    page.Body = LatestPage();
    server.Route("/gb.html", page);
    TUpdatePageGuard mirror(server.BaseUrl() + "/gb.html");

    // Switched off (the fixture's setting): no check.
    Window->Timer1Timer();
    EXPECT_TRUE(server.RequestedPaths().isEmpty());

    // Switched on: a silent check that closes by itself when there is nothing new.
    Window->findChild<QAction*>("AAutoUpdate")->trigger();
    EXPECT_TRUE(ReadAutoUpdates());
    Window->Timer1Timer();
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/gb.html"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
}
