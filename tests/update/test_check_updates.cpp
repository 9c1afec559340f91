// The update dialog: what a manual and an automatic check show and ask.

#include <functional>

#include <QApplication>
#include <QTest>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "project/Product.h"
#include "support/FakeDialogs.h"
#include "ui/common/ElidedLabel.h"
#include "update/CheckUpdates.h"
#include "update/WebUpdate.h"

namespace {

// Built on UpdateTest, so every start is recorded in Starts instead of run, and
// Platform_->StartSucceeds decides what the start reports.
class CheckUpdatesTest : public UpdateTest {
protected:
    // A dialog checking `page` for a program of version 1.2.1, shown and run
    // to its end; `terminated` counts the ends of the program it asked for.
    void Check(const QString& page, bool silent = false) {
        // Each call replaces the previous dialog, but Dialogs is kept, so recorded questions,
        // errors and warnings pile up across calls in one test; AMajorVersionIsOnlyAnnounced
        // clears Warnings between runs for this reason.
        Dialog = std::make_unique<TfrmCheckUpdates>(Dialogs);
        Dialog->Silent = silent;
        // Against 1.2.1, a page offering 1.2.1 is the latest, 1.3.0 is a minor update and 2.0.0 is
        // a major one.
        Dialog->RunningVersion = QStringLiteral("1.2.1");
        Dialog->wupd->ProductInfo.SetURL(page);
        Dialog->wupd->StallTimeoutMs = 2000;
        // A counter takes the place of ending the program, so a successful install leaves the test
        // process running and can be counted.
        Dialog->wupd->TerminateProgram = [this] { ++Terminated; };
        // CanEnd and Packaged are copied at every Check, so changing them between calls affects
        // only later checks.
        Dialog->CanEndProgram = CanEnd;
        Dialog->InstalledPackage = Packaged;
        Dialog->show();
        Dialog->Timer1->stop(); // the check runs now, not in 500 ms
        // The whole check runs inside this call and processes events while it downloads, which is
        // why the clicker timer in CancelDuringASlowDownloadAsksFirst can fire during it.
        Dialog->Timer1Timer();
    }
    QString Label(const char* name) const {
        // Requires a child QLabel with that object name.
        return Dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }

    // Shared with each dialog built from it; its Answers are used in order, one for each question
    // asked.
    std::shared_ptr<TFakeDialogs> Dialogs = std::make_shared<TFakeDialogs>();
    std::unique_ptr<TfrmCheckUpdates> Dialog;
    // When it is left empty, the installer is still started, as the second half of
    // AnUnsavedProjectCanStopTheInstaller shows.
    std::function<bool()> CanEnd; // the owner's answer before the program ends
    bool Packaged = false;        // installed with the package manager
    int Terminated = 0;
};

// Compared as whole strings, so the text must match character for character, including its \r
// sequences.
const QString InstallQuestion =
    QStringLiteral("There is new version of software available for \r\ndownload at the "
                   "QuorvaneWeb website.\r\n\r\rDo you want to install new version? Program "
                   "will be restarted.");
const QString MajorWarning =
    QStringLiteral("A new major version of the software is available at the QuorvaneWeb "
                   "website.\nPlease visit the website to obtain it.");

} // namespace

TEST_F(CheckUpdatesTest, TheLatestVersion) {
    TTestHttpServer server;
    server.Route("/gb.html", Ok(Page("1.2.1")));
    Check(server.BaseUrl() + "/gb.html");
    EXPECT_TRUE(Dialog->isVisible());
    EXPECT_EQ(Dialog->windowTitle(), QStringLiteral("Check for updates"));
    EXPECT_EQ(Label("Label5"), QStringLiteral("Current version: 1.2.1"));
    EXPECT_EQ(Label("Label6"), QStringLiteral("You have the latest version"));
    EXPECT_TRUE(Dialog->Label6->isVisible());
    EXPECT_EQ(Dialog->CloseBtn->text(), QStringLiteral("&Close"));
    // Label4 shows the address of the page that was checked.
    EXPECT_EQ(Dialog->Label4->text(), server.BaseUrl() + "/gb.html");
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
    // Closing asks nothing once the check has ended.
    QTest::mouseClick(Dialog->CloseBtn, Qt::LeftButton);
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
}

TEST_F(CheckUpdatesTest, ASilentCheckClosesWithoutAWord) {
    TTestHttpServer server;
    server.Route("/gb.html", Ok(Page("1.2.1")));
    // Both a current page and a missing one close the dialog silently; unlike a manual check, a
    // failed read reports no error.
    for (const QString& page : {server.BaseUrl() + "/gb.html", server.BaseUrl() + "/missing"}) {
        Check(page, true);
        EXPECT_FALSE(Dialog->isVisible()) << page.toStdString();
    }
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
    EXPECT_TRUE(Dialogs->Warnings.isEmpty());
}

TEST_F(CheckUpdatesTest, AnUnreadablePageIsReportedOnce) {
    TTestHttpServer server;
    Check(server.BaseUrl() + "/missing.html");
    // Compared as a whole list, so a second report of the same error would fail the test.
    EXPECT_EQ(Dialogs->Errors, QStringList{"Error accessing data from the web!"});
    EXPECT_TRUE(Dialog->isVisible());
}

TEST_F(CheckUpdatesTest, AMajorVersionIsOnlyAnnounced) {
    TTestHttpServer server;
    // A two-digit major number also counts as a major update.
    for (const char* version : {"2.0.0", "10.0.0"}) {
        server.Route("/gb.html", Ok(Page(QString::fromLatin1(version),
                                         {Tag("mxDownload", server.BaseUrl() + "/setup.exe")})));
        Dialogs->Warnings.clear();
        Check(server.BaseUrl() + "/gb.html");
        EXPECT_EQ(Dialogs->Warnings, QStringList{MajorWarning}) << version;
        // The label names the offered version even though nothing is offered for install.
        EXPECT_EQ(Label("Label6"), QStringLiteral("New version: ") + version);
        EXPECT_FALSE(Dialog->isVisible());
    }
    EXPECT_TRUE(Dialogs->Questions.isEmpty());
    EXPECT_FALSE(server.RequestedPaths().contains(QStringLiteral("/setup.exe")));
}

TEST_F(CheckUpdatesTest, AMinorVersionAsksToInstall) {
    // SecureUpdate returns null, with the test already failed, when TLS is not available; the
    // ASSERT then stops the test.
    const auto secure = SecureUpdate("1.3.0", "MZ the update");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;

    // No: nothing is downloaded and the dialog closes.
    Dialogs->Answers = {TAnswer::No};
    Check(server.BaseUrl() + "/gb.html");
    EXPECT_EQ(Dialogs->Questions, QStringList{InstallQuestion});
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_FALSE(server.RequestedPaths().contains(QStringLiteral("/setup.exe")));

    // Yes: downloaded into the Update folder of the application data, started,
    // and the program ends, after its owner agreed.
    Dialogs->Answers = {TAnswer::Yes};
    int asked = 0;
    // The comma expression counts the call and then agrees; asked == 1 shows that the owner was
    // asked once.
    CanEnd = [&] { return ++asked, true; };
    Check(server.BaseUrl() + "/gb.html");
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_TRUE(Starts[0].Target.endsWith(QLatin1String("/Update/setup.exe")))
        << Starts[0].Target.toStdString();
    EXPECT_EQ(Terminated, 1);
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(CheckUpdatesTest, AnUnsavedProjectCanStopTheInstaller) {
    const auto secure = SecureUpdate("1.3.0", "MZ the update");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;
    Dialogs->Answers = {TAnswer::Yes};
    CanEnd = [] { return false; }; // the user cancelled saving the project
    Check(server.BaseUrl() + "/gb.html");
    // When the owner refuses, nothing is started and the program does not end.
    EXPECT_TRUE(Starts.empty());
    EXPECT_EQ(Terminated, 0);
    EXPECT_FALSE(Dialog->isVisible());

    // An installer that cannot start: said so, and the program goes on.
    CanEnd = nullptr;
    // The recording launcher now reports that the start failed.
    Platform_->StartSucceeds = false;
    Dialogs->Answers = {TAnswer::Yes};
    Check(server.BaseUrl() + "/gb.html");
    // Errors holds only this message, so the earlier run raised none.
    EXPECT_EQ(Dialogs->Errors, QStringList{"Error executing downloaded file!"});
    EXPECT_EQ(Terminated, 0);
}

TEST_F(CheckUpdatesTest, AnUpdateThatCannotBeVerifiedSendsToTheWebsite) {
    // A plain server without TLS: the update is not downloaded, and the user is sent to the
    // website instead.
    TTestHttpServer server;
    server.Route("/gb.html",
                 Ok(Page("1.3.0", {Tag("mxDownload", server.BaseUrl() + "/setup.exe")})));
    Dialogs->Answers = {TAnswer::Yes};
    Check(server.BaseUrl() + "/gb.html");
    ASSERT_EQ(Dialogs->Questions.size(), 1);
    EXPECT_TRUE(Dialogs->Questions[0].contains(QLatin1String("cannot be downloaded safely")));
    ASSERT_EQ(Starts.size(), 1u);
    // The website is opened through the platform launcher, so it shows up as a recorded start.
    EXPECT_EQ(Starts[0].Target, QString::fromUtf8(MakerWebAddress));
    EXPECT_FALSE(server.RequestedPaths().contains(QStringLiteral("/setup.exe")));
    EXPECT_FALSE(Dialog->isVisible());
    EXPECT_EQ(Terminated, 0);
}

TEST_F(CheckUpdatesTest, APackagedCopyIsUpdatedFromTheWebsite) {
    const auto secure = SecureUpdate("1.3.0");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;
    Dialogs->Answers = {TAnswer::Yes};
    // Built only to read the default of InstalledPackage; Check replaces this dialog.
    Dialog = std::make_unique<TfrmCheckUpdates>(Dialogs);
    EXPECT_FALSE(Dialog->InstalledPackage); // the test program is no package's
    Packaged = true;
    Check(server.BaseUrl() + "/gb.html");
    ASSERT_EQ(Dialogs->Questions.size(), 1);
    EXPECT_TRUE(Dialogs->Questions[0].contains(QLatin1String("package manager")));
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Target, QString::fromUtf8(MakerWebAddress));
    EXPECT_FALSE(server.RequestedPaths().contains(QStringLiteral("/setup.exe")));
    EXPECT_EQ(Terminated, 0);
}

TEST_F(CheckUpdatesTest, DownloadProgressCounter) {
    TfrmCheckUpdates dialog(Dialogs);
    // Calls the download handlers directly, with no network.
    dialog.wupdBeforeDownload(QStringLiteral("/tmp/Update/setup.exe"));
    EXPECT_EQ(dialog.Label2->text(), QStringLiteral("Downloading..."));
    EXPECT_EQ(dialog.Label4->toolTip(), QStringLiteral("/tmp/Update/setup.exe"));
    dialog.wupdDownload(1536000, 512000);
    // Arguments are total and received bytes: 512000 / 1024 = 500 and 1536000 / 1024 = 1500, and
    // 512000 × 100 / 1536000 = 33.3, shown as 33.
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("500 / 1500 KB"));
    EXPECT_EQ(dialog.mbTBXProgressBar1->value(), 33);
    dialog.wupdDownload(0, 1536); // no length known: the bar stays
    // 1536 / 1024 = 1.5 is shown as 2 KB.
    EXPECT_EQ(dialog.Label3->text(), QStringLiteral("2 / 0 KB"));
    EXPECT_EQ(dialog.mbTBXProgressBar1->value(), 33);
    // An empty path hides both the counter and the bar.
    dialog.wupdAfterDownload(QString());
    EXPECT_TRUE(dialog.Label3->isHidden());
    EXPECT_TRUE(dialog.mbTBXProgressBar1->isHidden());
}

TEST_F(CheckUpdatesTest, CancelDuringASlowDownloadAsksFirst) {
    const auto secure = SecureUpdate("1.3.0");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;
    // 200 KB sent in 8 KB chunks 30 ms apart makes 25 chunks over about 750 ms, long enough for
    // the 60 ms clicker to click twice during the download.
    TTestResponse slow = Ok(QByteArray(200 * 1024, 'x'));
    slow.ChunkBytes = 8192;
    slow.ChunkDelayMs = 30;
    server.Route("/setup.exe", slow);

    // Install: Yes; the first Cancel: No (the download goes on); the second: Yes.
    Dialogs->Answers = {TAnswer::Yes, TAnswer::No, TAnswer::Yes};
    int clicks = 0;
    QTimer clicker;
    clicker.setInterval(60);
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // Clicks only while the progress bar shows, which is during the download, and at most
        // twice.
        if (Dialog && Dialog->mbTBXProgressBar1->isVisible() && clicks < 2) {
            ++clicks;
            QTest::mouseClick(Dialog->CloseBtn, Qt::LeftButton);
        }
    });
    clicker.start();
    Check(server.BaseUrl() + "/gb.html");
    clicker.stop();
    EXPECT_EQ(clicks, 2);
    // The answers are used in order: Yes to installing, No to the first abort so the download goes
    // on, and Yes to the second.
    EXPECT_EQ(Dialogs->Questions,
              (QStringList{InstallQuestion, "Are you sure you want to abort downloading?",
                           "Are you sure you want to abort downloading?"}));
    EXPECT_TRUE(Dialogs->Errors.isEmpty()); // stopping is no error
    EXPECT_TRUE(Starts.empty());
    EXPECT_FALSE(Dialog->isVisible());
    // After the abort the downloader is no longer busy, and nothing was started.
    EXPECT_FALSE(Dialog->wupd->Busy);
}
