// The update component against a real HTTP (and HTTPS) server on 127.0.0.1.

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include "UpdateFixture.h"
#include "support/ZipSamples.h"
#include "update/WebUpdate.h"

namespace {

// Everything a check said, in order.
struct TEvents {
    // Tests compare Log whole against an expected sequence. Actual and New keep the two versions
    // last passed to OnUpdateAvailable, and Terminated counts calls of TerminateProgram.
    QStringList Log;
    QString Actual, New;
    int Terminated = 0;
};

// A component that records its events; `canUpdate` answers the update question.
std::unique_ptr<TmxWebUpdate> Recorder(TEvents& e, const QString& url, const QString& version,
                                       bool canUpdate = true) {
    auto w = std::make_unique<TmxWebUpdate>();
    w->ProductInfo.SetURL(url);
    w->ProductInfo.Version = version;
    // These options let an accepted update be downloaded, started and followed by terminating the
    // program, so the tests can follow a check all the way to the start.
    w->Options = uoRunUpdate | uoTerminate | uoOverwrite;
    // The short stall limit makes the stalled routes below end in DownloadError within a fraction
    // of a second.
    w->StallTimeoutMs = 400;
    // Every callback captures e by reference, so e must outlive the component; each test declares
    // its TEvents before the component, so the component is destroyed first.
    w->OnDownloadError = [&e](TmxWebUpdate*) { e.Log << "DownloadError"; };
    w->OnNoUpdateFound = [&e](TmxWebUpdate*) { e.Log << "NoUpdateFound"; };
    w->OnCannotExecute = [&e](TmxWebUpdate*) { e.Log << "CannotExecute"; };
    // canUpdate is captured by value and written to can, which decides whether the check goes on
    // to download; with false only the page is fetched.
    w->OnUpdateAvailable = [&e, canUpdate](TmxWebUpdate*, const QString& a, const QString& n,
                                           bool& can) {
        e.Log << "UpdateAvailable";
        e.Actual = a;
        e.New = n;
        can = canUpdate;
    };
    w->OnBeforeDownload = [&e](TmxWebUpdate*, const QString&) { e.Log << "BeforeDownload"; };
    w->OnAfterDownload = [&e](TmxWebUpdate*, const QString&) { e.Log << "AfterDownload"; };
    // TerminateProgram is replaced by a counter so the test process itself is never ended.
    w->TerminateProgram = [&e] { ++e.Terminated; };
    return w;
}

// toHex gives lowercase hex text, the form the pages below carry in their mxSHA256 tag.
QByteArray Sha256(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Copies a file's bytes into a QByteArray so an archive built on disk can be served as a response
// body.
QByteArray ReadAll(const std::filesystem::path& file) {
    const std::vector<uint8_t> b = ReadBytes(file);
    return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
}

} // namespace

// Each case sets a current and a published version in one format. IsNewerVersion must return
// Newer, and it must fire OnNoUpdateFound exactly once whenever it returns false.
TEST(WebUpdateRules, VersionComparison) {
    struct TCase {
        TmxVersionFormat Format;
        const char* Current;
        const char* Published;
        bool Newer;
    };
    // In vfStandard parts compare as numbers: 1.2.9 -> 1.2.10 is newer (9 < 10), 2.0.0 -> 10.0.0
    // is newer, and a missing third part ranks lower, so 1.2 -> 1.2.1 is newer. vfString compares
    // text, so "1.2.10" sorts before "1.2.9" and is not newer. vfNumber reads whole numbers: 1.25
    // < 1.5, and text that is not a finite number is never newer.
    const TCase cases[] = {
        {vfStandard, "1.2.1", "1.2.1", false}, {vfStandard, "1.2.1", "1.3.0", true},
        {vfStandard, "1.2.9", "1.2.10", true}, {vfStandard, "1.2.10", "1.2.9", false},
        {vfStandard, "1.2", "1.2.1", true},    {vfStandard, "1.2.1", "1.2", false},
        {vfStandard, "1.x.5", "1.0.6", true},  // a part that is no number counts as 0
        {vfStandard, "2.0.0", "10.0.0", true}, {vfString, "1.2.9", "1.2.10", false},
        {vfString, "1.2", "1.2a", true},       {vfNumber, "1.5", "1.25", false},
        {vfNumber, "1.5", "2", true},          {vfNumber, "1.5", "two", false},
        {vfNumber, "1.5", "inf", false},
    };
    for (const TCase& c : cases) {
        // A fresh component and a fresh counter per case keep one case's OnNoUpdateFound count out
        // of the next.
        TmxWebUpdate w;
        int noUpdate = 0;
        w.OnNoUpdateFound = [&](TmxWebUpdate*) { ++noUpdate; };
        w.ProductInfo.VersionFormat = c.Format;
        w.ProductInfo.Version = QString::fromLatin1(c.Current);
        w.PageVersion = QString::fromLatin1(c.Published);
        EXPECT_EQ(w.IsNewerVersion(), c.Newer) << c.Current << " -> " << c.Published;
        EXPECT_EQ(noUpdate, c.Newer ? 0 : 1);
    }
}

TEST(WebUpdateRules, PageTagsAndAddresses) {
    TmxWebUpdate w;
    w.PageLines = {
        QStringLiteral("<meta name=\"mxProduct\" content=\"Zirav Uzod\">"), // keywords in any case
        QStringLiteral("<META NAME=\"MXVERSION\" CONTENT=\"9.9.9\">"),      // tag names exactly
        QStringLiteral("<META NAME=\"mxVersion\" CONTENT=\"1.0.0\">"),
        QStringLiteral("<META NAME=\"mxVersion\" CONTENT=\"1.2.0\">"),      // the later one wins
        QStringLiteral("<META NAME=\"mxDownload\">"),                       // no content
        QStringLiteral("<META NAME=\"mxVerDate\" CONTENT=\"20261130\">"),
        QStringLiteral("<META NAME=\"mxClientSideName\" CONTENT=\"update.zip\">"),
        QStringLiteral("mxRunParameters CONTENT=\"/S\""),                   // no META NAME: ignored
    };
    // ParseInfo reads only lines in the META NAME form. A tag without CONTENT leaves its field
    // empty.
    w.ParseInfo();
    EXPECT_EQ(w.PageProductName, QStringLiteral("Zirav Uzod"));
    EXPECT_EQ(w.PageVersion, QStringLiteral("1.2.0"));
    EXPECT_EQ(w.PageDownload, QString());
    EXPECT_EQ(w.PageClientFileName, QStringLiteral("update.zip"));
    EXPECT_EQ(w.PageRunParameters, QString());
    // mxVerDate is read as yyyymmdd and stored as a day count from DaysFromDate.
    EXPECT_EQ(w.PageVerDate, DaysFromDate(QDate(2026, 11, 30)));
    // Month 13, 29 February in the non-leap year 2025, nine digits and seven digits are each
    // rejected, and each leaves PageVerDate at 0.
    for (const char* date : {"20261331", "20250229", "100000101", "2026113"}) {
        w.PageLines = {QStringLiteral("<META NAME=\"mxVerDate\" CONTENT=\"%1\">").arg(date)};
        w.ParseInfo();
        EXPECT_EQ(w.PageVerDate, 0) << date;
    }
    EXPECT_EQ(w.PageProductName, QString()); // cleared before each page

    struct TAddress {
        const char* Given;
        const char* Stored;
    };
    for (const TAddress& a : {TAddress{"www.example.org/updates/x.html",
                                       "http://www.example.org/updates/x.html"},
                              TAddress{"HTTP://a/b", "HTTP://a/b"},
                              TAddress{"https://a:8443/b", "https://a:8443/b"}}) {
        w.ProductInfo.SetURL(QString::fromLatin1(a.Given));
        EXPECT_EQ(w.ProductInfo.URL(), QString::fromLatin1(a.Stored));
    }
}

TEST_F(UpdateTest, SameOrOlderVersionsDownloadNothing) {
    TTestHttpServer server;
    ASSERT_TRUE(server.IsListening());
    // With published 1.2.1 the current version is also 1.2.1. With published 1.2.9 the current
    // version is 1.2.10, older by the numeric rule. Neither case is newer.
    for (const char* published : {"1.2.1", "1.2.9"}) {
        server.Route("/gb.html", Ok(Page(QString::fromLatin1(published),
                                         {Tag("mxDownload", server.BaseUrl() + "/setup.exe")})));
        TEvents e;
        auto w = Recorder(e, server.BaseUrl() + "/gb.html",
                          QString::fromLatin1(published) == QLatin1String("1.2.1") ? "1.2.1"
                                                                                    : "1.2.10");
        // CheckForUpdate returns true although nothing was found; Busy is cleared once the check
        // ends.
        EXPECT_TRUE(w->CheckForUpdate());
        EXPECT_EQ(e.Log, QStringList{"NoUpdateFound"}) << published;
        EXPECT_FALSE(w->Busy);
    }
    EXPECT_FALSE(server.RequestedPaths().contains(QStringLiteral("/setup.exe")));
    // The request asks for anything, as the update component, fresh.
    const QByteArray headers = server.RequestHeaders(0).join('\n').toLower();
    EXPECT_TRUE(headers.contains("accept: */*"));
    EXPECT_TRUE(headers.contains("user-agent: tmxwebupdate"));
}

TEST_F(UpdateTest, ANewerVersionIsOfferedAndRefusingDownloadsNothing) {
    TTestHttpServer server;
    // The component is told to refuse the update, so after the offer it must request nothing
    // beyond the page.
    server.Route("/gb.html",
                 Ok(Page("1.3.0", {Tag("mxDownload", server.BaseUrl() + "/setup.exe")})));
    TEvents e;
    auto w = Recorder(e, server.BaseUrl() + "/gb.html", "1.2.1", false);
    w->CheckForUpdate();
    EXPECT_EQ(e.Log, QStringList{"UpdateAvailable"});
    EXPECT_EQ(e.Actual, QStringLiteral("1.2.1"));
    EXPECT_EQ(e.New, QStringLiteral("1.3.0"));
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/gb.html"});
}

TEST_F(UpdateTest, PagesThatAreNoUpdatePages) {
    TTestHttpServer server;
    TTestResponse noLength = Ok(Page("1.2.1"));
    // A page sent without a length is read until the connection closes and is still parsed.
    noLength.Length = TTestResponse::TLength::Missing; // a page may come without a length
    server.Route("/nolength.html", noLength);
    server.Route("/noversion.html", Ok("<META NAME=\"mxProduct\" CONTENT=\"Zirav Uzod\">"));
    server.Route("/nodownload.html", Ok(Page("1.3.0")));
    // 2 << 20 adds 2 MiB of padding, and such a page is reported as unreadable even though its
    // tags are valid.
    TTestResponse large = Ok(Page("1.3.0") + QByteArray(2 << 20, ' '));
    server.Route("/large.html", large);
    TTestResponse stall;
    stall.Stall = true;
    server.Route("/stall.html", stall);

    struct TCase {
        const char* Path;
        QStringList Log;
    };
    // A page with no version tag gives a single DownloadError. A newer version without mxDownload
    // is offered first and fails only after being accepted.
    const TCase cases[] = {
        {"/nolength.html", {"NoUpdateFound"}},
        // the component reports an unreadable page twice; the dialog speaks once
        {"/missing.html", {"DownloadError", "DownloadError"}}, // 404
        {"/noversion.html", {"DownloadError"}},
        {"/nodownload.html", {"UpdateAvailable", "DownloadError"}},
        {"/large.html", {"DownloadError", "DownloadError"}},
        {"/stall.html", {"DownloadError", "DownloadError"}},
    };
    for (const TCase& c : cases) {
        TEvents e;
        auto w = Recorder(e, server.BaseUrl() + QString::fromLatin1(c.Path), "1.2.1");
        w->CheckForUpdate();
        EXPECT_EQ(e.Log, c.Log) << c.Path;
    }
    // Nothing listens here.
    TEvents e;
    // Port 1 on loopback has no listener in this test. Only the first event is checked.
    auto w = Recorder(e, QStringLiteral("http://127.0.0.1:1/gb.html"), "1.2.1");
    w->CheckForUpdate();
    EXPECT_EQ(e.Log.first(), QStringLiteral("DownloadError"));
}

TEST_F(UpdateTest, RedirectionsAreFollowedAFewTimes) {
    TTestHttpServer server;
    const QString base = server.BaseUrl();
    // mxRedirection sends the check on to second.html; the 0.0.0 on the first page is never
    // compared.
    server.Route("/first.html", Ok(Page("0.0.0", {Tag("mxRedirection", base + "/second.html")})));
    server.Route("/second.html", Ok(Page("1.2.1")));
    TTestResponse moved;
    moved.Status = 302;
    // A 302 with a relative Location is resolved against the page address and followed like the
    // tag.
    moved.Headers = {{"Location", "/second.html"}};
    server.Route("/moved.html", moved);
    server.Route("/loop.html", Ok(Page("1.3.0", {Tag("mxRedirection", base + "/loop.html")})));

    for (const char* path : {"/first.html", "/moved.html"}) {
        TEvents e;
        auto w = Recorder(e, base + QString::fromLatin1(path), "1.2.1");
        w->CheckForUpdate();
        EXPECT_EQ(e.Log, QStringList{"NoUpdateFound"}) << path; // the second page's version
    }
    TEvents e;
    auto w = Recorder(e, base + "/loop.html", "1.2.1");
    w->CheckForUpdate();
    EXPECT_EQ(e.Log.first(), QStringLiteral("DownloadError"));
    EXPECT_FALSE(e.Log.contains(QStringLiteral("UpdateAvailable")));
    // The expected count is the first fetch plus one fetch per allowed redirection; after that the
    // check gives up with DownloadError and never offers 1.3.0.
    EXPECT_EQ(server.RequestedPaths().count(QStringLiteral("/loop.html")),
              1 + TmxWebUpdate::MaxRedirections);
}

TEST_F(UpdateTest, AnAddressWithoutSchemeIsReadOverHttp) {
    TTestHttpServer server;
    server.Route("/updates/x.html", Ok(Page("1.2.1")));
    TEvents e;
    auto w = Recorder(e, QStringLiteral("127.0.0.1:%1/updates/x.html").arg(server.Port()), "1.2.1");
    EXPECT_TRUE(w->ProductInfo.URL().startsWith(QLatin1String("http://127.0.0.1:")));
    w->CheckForUpdate();
    EXPECT_EQ(e.Log, QStringList{"NoUpdateFound"});
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/updates/x.html"});
}

TEST_F(UpdateTest, AnArchiveOverHttpsIsUnpackedAndStarted) {
    TTestHttpServer server(true);
    ASSERT_TRUE(server.IsListening()) << "no TLS";
    // The TLS server uses a certificate made for this test; TrustForThisProcess lets https
    // requests to it succeed.
    TTestHttpServer::TrustForThisProcess(server.Certificate());
    MakeZip(Dir / "source.zip", {{"readme.txt", "read me"}, {"setup.exe", "MZ installer"}});
    const QByteArray zip = ReadAll(Dir / "source.zip");
    // mxClientSideName names the saved archive, and mxRunParameters is passed to the started
    // program.
    server.Route("/gb.html", Ok(Page("1.3.0", {Tag("mxDownload", server.BaseUrl() + "/u.zip"),
                                               Tag("mxClientSideName", "update.zip"),
                                               Tag("mxRunParameters", "/quiet")})));
    server.Route("/u.zip", Ok(zip));

    TEvents e;
    auto w = Recorder(e, server.BaseUrl() + "/gb.html", "1.2.1");
    w->CheckForUpdate();
    EXPECT_EQ(e.Log, (QStringList{"UpdateAvailable", "BeforeDownload", "AfterDownload"}));
    // The archive is unpacked into TervikUpdate under the temp path, and setup.exe from it is the
    // program started.
    const QString folder = TempPath() + "/TervikUpdate/";
    EXPECT_EQ(w->ExtractFolder, folder);
    EXPECT_TRUE(QFileInfo::exists(folder + "readme.txt"));
    // Starts records the start requests the fixture's platform received instead of launching
    // anything.
    ASSERT_EQ(Starts.size(), 1u);
    EXPECT_EQ(Starts[0].Target, folder + "setup.exe");
    EXPECT_EQ(Starts[0].Parameters, QStringLiteral("/quiet"));
    EXPECT_EQ(e.Terminated, 1);
}

TEST_F(UpdateTest, NothingUnverifiedIsStarted) {
    TTestHttpServer plain;
    TTestHttpServer secure(true);
    ASSERT_TRUE(secure.IsListening()) << "no TLS";
    TTestHttpServer::TrustForThisProcess(secure.Certificate());
    const QByteArray program = "MZ the update";
    plain.Route("/setup.exe", Ok(program));
    // Over plain http, without a checksum from an https page: not even fetched.
    plain.Route("/gb.html",
                Ok(Page("1.3.0", {Tag("mxDownload", plain.BaseUrl() + "/setup.exe")})));
    // A checksum from an https page makes a plain download safe, if it matches.
    secure.Route("/good.html",
                 Ok(Page("1.3.0", {Tag("mxDownload", plain.BaseUrl() + "/setup.exe"),
                                   Tag("mxSHA256", QString::fromLatin1(Sha256(program)))})));
    secure.Route("/bad.html",
                 Ok(Page("1.3.0", {Tag("mxDownload", plain.BaseUrl() + "/setup.exe"),
                                   Tag("mxSHA256", QString::fromLatin1(Sha256("other")))})));
    // Fetched says whether setup.exe was requested from the plain server; Started says whether it
    // was then started.
    struct TCase {
        QString Page;
        bool Fetched, Started;
    };
    // From an http page with no checksum the program is never requested. From an https page it is
    // fetched, and it is started only when its SHA-256 matches the page's mxSHA256.
    for (const TCase& c : {TCase{plain.BaseUrl() + "/gb.html", false, false},
                           TCase{secure.BaseUrl() + "/bad.html", true, false},
                           TCase{secure.BaseUrl() + "/good.html", true, true}}) {
        TEvents e;
        Starts.clear();
        // The plain server serves all three cases, so only the increase in requests for setup.exe
        // is compared.
        const int before = int(plain.RequestedPaths().count(QStringLiteral("/setup.exe")));
        auto w = Recorder(e, c.Page, "1.2.1");
        w->CheckForUpdate();
        EXPECT_EQ(plain.RequestedPaths().count(QStringLiteral("/setup.exe")) - before,
                  c.Fetched ? 1 : 0)
            << c.Page.toStdString();
        EXPECT_EQ(Starts.size(), c.Started ? 1u : 0u) << c.Page.toStdString();
        EXPECT_EQ(e.Log.contains(QStringLiteral("DownloadError")), !c.Started);
        EXPECT_EQ(e.Terminated, c.Started ? 1 : 0);
        if (!c.Started) {
            // A refused program must leave no setup.exe in the temp folder.
            EXPECT_FALSE(QFileInfo::exists(TempPath() + "/setup.exe"));
        }
    }
}

TEST_F(UpdateTest, DamagedDownloadsAreNeverStarted) {
    TTestHttpServer server(true);
    ASSERT_TRUE(server.IsListening()) << "no TLS";
    TTestHttpServer::TrustForThisProcess(server.Certificate());
    // The second entry's name climbs out of the extraction folder with "..".
    MakeZip(Dir / "evil.zip", {{"setup.exe", "MZ"}, {"../evil.txt", "outside"}});
    server.Route("/evil.zip", Ok(ReadAll(Dir / "evil.zip")));
    TTestResponse shorter = Ok("MZ half");
    // The response announces 4000 bytes but sends only the shorter body.
    shorter.Length = TTestResponse::TLength::Announce;
    shorter.AnnouncedLength = 4000;
    server.Route("/short.exe", shorter);
    TTestResponse noLength = Ok("MZ whole, but who knows");
    noLength.Length = TTestResponse::TLength::Missing;
    server.Route("/nolength.exe", noLength);
    TTestResponse stall;
    stall.Stall = true;
    server.Route("/stall.exe", stall);

    // The four downloads are an archive with an escaping entry, a truncated body, a program with
    // no length and a stall. Each must end in DownloadError with nothing started and no
    // termination.
    for (const char* file : {"/evil.zip", "/short.exe", "/nolength.exe", "/stall.exe"}) {
        server.Route("/gb.html", Ok(Page("1.3.0", {Tag("mxDownload", server.BaseUrl() + file)})));
        TEvents e;
        Starts.clear();
        auto w = Recorder(e, server.BaseUrl() + "/gb.html", "1.2.1");
        w->CheckForUpdate();
        EXPECT_TRUE(Starts.empty()) << file;
        EXPECT_TRUE(e.Log.contains(QStringLiteral("DownloadError"))) << file;
        EXPECT_EQ(e.Terminated, 0);
    }
    // The escaping entry must not have been written beside or inside the test folder.
    EXPECT_FALSE(std::filesystem::exists(Dir.Path().parent_path() / "evil.txt"));
    EXPECT_FALSE(std::filesystem::exists(Dir / "evil.txt"));
}

TEST_F(UpdateTest, AProgramThatCannotStartLetsTheProgramGoOn) {
    const auto secure = SecureUpdate("1.3.0", "MZ");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;
    // The platform reports the start as failed, so CannotExecute is the last event and the program
    // is not terminated.
    Platform_->StartSucceeds = false;
    TEvents e;
    auto w = Recorder(e, server.BaseUrl() + "/gb.html", "1.2.1");
    w->CheckForUpdate();
    EXPECT_EQ(e.Log.last(), QStringLiteral("CannotExecute"));
    EXPECT_EQ(e.Terminated, 0);

    // The owner may still say no at the last moment (an unsaved project).
    Platform_->StartSucceeds = true;
    Starts.clear();
    TEvents f;
    auto v = Recorder(f, server.BaseUrl() + "/gb.html", "1.2.1");
    // OnBeforeExecute runs before the start; setting canRun to false stops the start and the
    // termination.
    v->OnBeforeExecute = [](TmxWebUpdate*, bool& canRun) { canRun = false; };
    v->CheckForUpdate();
    EXPECT_TRUE(Starts.empty());
    EXPECT_EQ(f.Terminated, 0);
}

TEST_F(UpdateTest, ProgressIsReportedBlockByBlockAndAbortStopsQuietly) {
    const auto secure = SecureUpdate("1.3.0");
    ASSERT_TRUE(secure);
    TTestHttpServer& server = *secure;
    TTestResponse slow = Ok(QByteArray(64 * 1024, 'x'));
    // The 64 KiB body arrives in 16 blocks of 4096 bytes, 20 ms apart, well inside the 400 ms
    // stall limit.
    slow.ChunkBytes = 4096;
    slow.ChunkDelayMs = 20;
    server.Route("/setup.exe", slow);

    TEvents e;
    auto w = Recorder(e, server.BaseUrl() + "/gb.html", "1.2.1");
    std::vector<std::pair<int, int>> progress;
    bool reentered = true;
    w->OnDownload = [&](TmxWebUpdate* sender, int total, int downloaded) {
        // Only calls whose total is the 64 KiB program are kept.
        if (total != 64 * 1024) return; // the page
        progress.emplace_back(total, downloaded);
        // The nested check runs while the first check is busy, so it returns false without
        // starting a second check.
        if (progress.size() == 1) reentered = sender->CheckForUpdate(); // busy: refused
        // Once 32 KiB or more have arrived, Abort ends the download, so the last reported count
        // stays below 64 KiB.
        if (downloaded >= 32 * 1024) sender->Abort();
    };
    EXPECT_TRUE(w->CheckForUpdate());
    EXPECT_FALSE(reentered);
    ASSERT_GE(progress.size(), 2u);
    EXPECT_EQ(progress.front().first, 64 * 1024);
    EXPECT_LT(progress.back().second, 64 * 1024);
    EXPECT_FALSE(e.Log.contains(QStringLiteral("DownloadError"))); // aborting is no error
    EXPECT_TRUE(Starts.empty());
    EXPECT_FALSE(w->Busy);
}
