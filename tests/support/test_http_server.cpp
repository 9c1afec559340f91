// Self-tests of the scripted HTTP and HTTPS server the network tests use:
// Qt's own client fetches from it, so what these tests see is what the
// update checker will see.

#include <memory>

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/TestHttpServer.h"

namespace {

// Far longer than anything here takes; only a broken server reaches it.
constexpr int GenerousMs = 15000;

// Everything a test checks about one GET, gathered while the reply runs and read off it after it
// finished or was aborted.
struct TFetch {
    QByteArray Body;
    int Status = 0;
    QNetworkReply::NetworkError Error = QNetworkReply::NoError;
    // Counts readyRead signals: a body sent in paused chunks should raise it several times, while
    // one that arrives at once may raise it only once.
    int ReadyReads = 0;
    bool TimedOut = false; // our timer ran out and aborted the reply
    QList<QSslError> SslErrors;
    // Taken from reply->url(), which after a followed redirect is the redirect's target rather
    // than the requested URL.
    QUrl FinalUrl;
    QByteArray Location;
    // An invalid QVariant when the answer had no Content-Length header, which is how the body
    // cases tell Missing apart from a length of 0.
    QVariant ContentLength;
};

std::unique_ptr<QNetworkAccessManager> MakeManager() {
    auto manager = std::make_unique<QNetworkAccessManager>();
    // Without this the manager could take a proxy from the application or system settings, and the
    // loopback request would not reach the test server.
    manager->setProxy(QNetworkProxy::NoProxy);
    return manager;
}

QNetworkRequest MakeRequest(const TTestHttpServer& server, const QString& path) {
    QNetworkRequest request(QUrl(server.BaseUrl() + path));
    // Only a TLS server has a certificate, so plain requests keep Qt's default TLS settings, while
    // TLS requests trust this one server for this request only.
    if (!server.Certificate().isNull()) request.setSslConfiguration(server.ClientConfiguration());
    return request;
}

// GETs the request on a local event loop, as the update checker does; when
// the timer runs out first the reply is aborted.
TFetch Fetch(QNetworkAccessManager& manager, const QNetworkRequest& request,
             int timeoutMs = GenerousMs) {
    TFetch result;
    QNetworkReply* reply = manager.get(request);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // The timer only aborts; abort() then emits finished, which quits the loop through the
    // connection below.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        result.TimedOut = true;
        reply->abort();
    });
    // Reading on each readyRead, rather than once at the end, lets ReadyReads show how many pieces
    // the body came in.
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        ++result.ReadyReads;
        result.Body += reply->readAll();
    });
    QObject::connect(reply, &QNetworkReply::sslErrors, &loop,
                     [&](const QList<QSslError>& errors) { result.SslErrors += errors; });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    // A reply that has already finished has already emitted finished, so exec() would only end
    // when the timer fires; skipping it avoids that wait.
    if (!reply->isFinished()) loop.exec();
    // Takes the bytes that were still buffered when finished fired.
    if (reply->isOpen()) result.Body += reply->readAll(); // an aborted reply is closed
    // Status stays 0 when no status line arrived, as with an aborted reply or a failed handshake.
    result.Status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.Error = reply->error();
    result.FinalUrl = reply->url();
    result.Location = reply->rawHeader("Location");
    result.ContentLength = reply->header(QNetworkRequest::ContentLengthHeader);
    delete reply;
    return result;
}

// Runs the event loop until the condition holds or the time is up.
template <typename F> bool SpinUntil(F condition, int timeoutMs = GenerousMs) {
    QEventLoop loop;
    QTimer poll;
    // Polls every 5 ms because the conditions read state that emits no signal the loop could wait
    // on directly.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    // The loop quits at the deadline whether or not the condition holds.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    poll.start(5);
    if (!condition()) loop.exec();
    // Evaluated once more, so a condition that became true at the deadline still counts.
    return condition();
}

// Writes the pieces to a plain connection, a pause between them, and
// returns every byte the server sent until it closed the connection.
QByteArray RawExchange(quint16 port, const QList<QByteArray>& pieces, bool* closed) {
    // The first piece goes out on connected and each later one on the 40 ms timer, so the server
    // sees them in separate reads; five pieces, for example, leave at about 0, 40, 80, 120 and 160
    // ms after connecting. Pieces must hold at least one entry.
    QTcpSocket socket;
    QByteArray received;
    QEventLoop loop;
    qsizetype next = 0;
    QTimer pause;
    pause.setInterval(40);
    QObject::connect(&pause, &QTimer::timeout, &loop, [&] {
        if (next < pieces.size()) socket.write(pieces[next++]);
        // Stops after the last piece, so the timer does not keep firing until the loop ends.
        if (next >= pieces.size()) pause.stop();
    });
    QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
        socket.write(pieces[next++]);
        if (next < pieces.size()) pause.start();
    });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] { received += socket.readAll(); });
    // The loop ends when the server closes the connection or, failing that, after GenerousMs; in
    // that case closed comes back false.
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QTimer::singleShot(GenerousMs, &loop, &QEventLoop::quit);
    socket.connectToHost(QHostAddress::LocalHost, port);
    loop.exec();
    // Picks up bytes that arrived together with the close.
    received += socket.readAll();
    *closed = socket.state() == QAbstractSocket::UnconnectedState;
    return received;
}

// Letters from a 26-step cycle of i*7, shifted by one every 251 bytes, so a lost, doubled or
// reordered block of a long body changes the comparison; for example i=0 gives 'a', i=1 gives 'h'
// and i=251 gives 'q'.
QByteArray Pattern(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char('a' + (i * 7 + i / 251) % 26);
    return bytes;
}

// The other fields keep their defaults: Exact length, no extra headers, no chunking and no stall.
TTestResponse Respond(int status, QByteArray body) {
    TTestResponse response;
    response.Status = status;
    response.Body = std::move(body);
    return response;
}

} // namespace

// The HTTPS tests need a working TLS backend; on failure the message lists the backends Qt did
// find.
TEST(TestHttpServer, TlsBackendLoads) {
    ASSERT_TRUE(QSslSocket::supportsSsl())
        << QSslSocket::availableBackends().join(", ").toStdString();
    EXPECT_EQ(QSslSocket::activeBackend(), QStringLiteral("openssl"));
    EXPECT_TRUE(QSslSocket::isClassImplemented(QSsl::ImplementedClass::Socket));
}

// Two plain servers at once show that each gets its own free port; before any request the records
// are empty, and RequestHeaders gives an empty list for index 0.
TEST(TestHttpServer, ListensOnLoopbackWithAFreePort) {
    TTestHttpServer plain;
    TTestHttpServer other;
    TTestHttpServer tls(true);
    ASSERT_TRUE(plain.IsListening());
    ASSERT_TRUE(other.IsListening());
    ASSERT_TRUE(tls.IsListening());
    EXPECT_NE(plain.Port(), 0);
    EXPECT_NE(plain.Port(), other.Port());
    EXPECT_EQ(plain.BaseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(plain.Port()));
    EXPECT_EQ(tls.BaseUrl(), QStringLiteral("https://127.0.0.1:%1").arg(tls.Port()));
    EXPECT_TRUE(plain.Certificate().isNull());
    EXPECT_TRUE(plain.RequestedPaths().isEmpty());
    EXPECT_TRUE(plain.RequestHeaders(0).isEmpty());
}

// ---- What the client receives, over HTTP and over HTTPS ----

struct TBodyCase {
    // One row of the body tests, run once over HTTP and once over HTTPS; Name becomes part of the
    // test name.
    const char* Name;
    TTestResponse Response;
    QByteArray ExpectedBody;
    int ExpectedStatus;
    QNetworkReply::NetworkError ExpectedError;
    qint64 ExpectedContentLength; // -1: no Content-Length header
    bool Routed = true;           // false: the path is not routed
};

// Lets gtest print a failing parameter by its Name instead of dumping the struct's bytes.
void PrintTo(const TBodyCase& c, std::ostream* out) {
    *out << c.Name;
}

// Expected lengths are the byte counts of the bodies: "twelve bytes" is 12, the JSON text 19, and
// the server's own "Not found\n" 10.
std::vector<TBodyCase> BodyCases() {
    TTestResponse missing = Respond(200, "no length, ends with the connection");
    missing.Length = TTestResponse::TLength::Missing;
    TTestResponse announcedExact = Respond(200, "twelve bytes");
    // AnnouncedLength stays -1, so the Content-Length sent is the body's size, 12.
    announcedExact.Length = TTestResponse::TLength::Announce;
    TTestResponse withHeaders = Respond(200, "{\"version\":\"1.2.3\"}");
    withHeaders.Headers = {{"Content-Type", "application/json"}, {"X-Extra", "yes"}};
    // UnknownPath routes its response at /elsewhere, so the fetch of /page gets the server's
    // built-in 404 and never the routed body; Large is 3,145,745 bytes.
    return {
        {"Exact", Respond(200, "hello"), "hello", 200, QNetworkReply::NoError, 5},
        {"Empty", Respond(200, ""), "", 200, QNetworkReply::NoError, 0},
        {"Large", Respond(200, Pattern(3 * 1024 * 1024 + 17)), Pattern(3 * 1024 * 1024 + 17), 200,
         QNetworkReply::NoError, 3 * 1024 * 1024 + 17},
        {"MissingLength", missing, "no length, ends with the connection", 200,
         QNetworkReply::NoError, -1},
        {"AnnouncedDefaultsToBodySize", announcedExact, "twelve bytes", 200, QNetworkReply::NoError,
         12},
        {"ExtraHeaders", withHeaders, "{\"version\":\"1.2.3\"}", 200, QNetworkReply::NoError, 19},
        {"RoutedNotFound", Respond(404, "gone away"), "gone away", 404,
         QNetworkReply::ContentNotFoundError, 9},
        {"ServerError", Respond(503, "busy"), "busy", 503, QNetworkReply::ServiceUnavailableError,
         4},
        {"UnknownPath", Respond(200, "never sent"), "Not found\n", 404,
         QNetworkReply::ContentNotFoundError, 10, false},
    };
}

// The parameter is a pair of the TLS flag and a case; Combine with Bool() runs each of the nine
// cases over HTTP and over HTTPS.
class TBodyTest : public ::testing::TestWithParam<std::tuple<bool, TBodyCase>> {};

TEST_P(TBodyTest, ClientReceives) {
    const auto& [tls, c] = GetParam();
    TTestHttpServer server(tls);
    ASSERT_TRUE(server.IsListening());
    // Only the Routed flag decides whether /page has a route.
    server.Route(c.Routed ? "/page" : "/elsewhere", c.Response);
    auto manager = MakeManager();
    const TFetch fetch = Fetch(*manager, MakeRequest(server, "/page"));
    EXPECT_FALSE(fetch.TimedOut);
    EXPECT_TRUE(fetch.SslErrors.isEmpty());
    EXPECT_EQ(fetch.Status, c.ExpectedStatus);
    EXPECT_EQ(fetch.Error, c.ExpectedError);
    EXPECT_EQ(fetch.Body, c.ExpectedBody);
    // On failure, printing toLongLong shows the length that did arrive.
    if (c.ExpectedContentLength < 0)
        EXPECT_FALSE(fetch.ContentLength.isValid()) << fetch.ContentLength.toLongLong();
    else
        EXPECT_EQ(fetch.ContentLength.toLongLong(), c.ExpectedContentLength);
    const QStringList paths = server.RequestedPaths();
    if (c.Response.Length == TTestResponse::TLength::Missing) {
        // When only the end of the connection ends the body, Qt's client now
        // and then takes that end for a failed request and sends the same
        // request again on a new connection (both answers are the same).
        EXPECT_GE(paths.size(), 1);
        EXPECT_LE(paths.size(), 2);
        for (const QString& path : paths)
            EXPECT_EQ(path, "/page");
    } else {
        // With a length, the request must arrive exactly once.
        EXPECT_EQ(paths, QStringList{"/page"});
    }
}

// Test names come out like "HttpExact" or "HttpsUnknownPath".
INSTANTIATE_TEST_SUITE_P(TestHttpServer, TBodyTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(BodyCases())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Https" : "Http") +
                                    std::get<1>(info.param).Name;
                         });

// A body cut short: Content-Length promises more than comes before the
// connection closes. Qt 6.4 over plain HTTP often finishes such a reply
// with NoError, so the client must compare what it got with what was
// announced; the server only sends exactly the body and then closes.
class TShortBodyTest : public ::testing::TestWithParam<bool> {};

TEST_P(TShortBodyTest, ClientSeesFewerBytesThanAnnounced) {
    TTestHttpServer server(GetParam());
    ASSERT_TRUE(server.IsListening());
    // Several sizes, from an empty body up to 300000 bytes, all announced as 1000000.
    for (const int size : {0, 10, 4000, 300000}) {
        SCOPED_TRACE(size);
        TTestResponse response = Respond(200, Pattern(size));
        response.Length = TTestResponse::TLength::Announce;
        response.AnnouncedLength = 1000000;
        // A path per size keeps the routes apart on the one server.
        const QByteArray path = "/download/" + QByteArray::number(size);
        server.Route(path, response);
        // A new manager for each size keeps a connection from an earlier round from being reused.
        auto manager = MakeManager();
        const TFetch fetch = Fetch(*manager, MakeRequest(server, QString::fromLatin1(path)));
        EXPECT_FALSE(fetch.TimedOut);
        EXPECT_EQ(fetch.Status, 200);
        EXPECT_EQ(fetch.ContentLength.toLongLong(), 1000000);
        // The client must get exactly the bytes that were sent; only comparing their count with
        // ContentLength reveals the shortfall.
        EXPECT_EQ(fetch.Body, Pattern(size));
        EXPECT_TRUE(fetch.Error == QNetworkReply::NoError ||
                    fetch.Error == QNetworkReply::RemoteHostClosedError)
            << fetch.Error;
    }
}

INSTANTIATE_TEST_SUITE_P(TestHttpServer, TShortBodyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

// ---- Redirects ----

class TRedirectTest : public ::testing::TestWithParam<int> {};

// The first fetch uses ManualRedirectPolicy, so the reply is the redirect itself; the second uses
// the manager's default policy, which follows the Location.
TEST_P(TRedirectTest, FollowedOrSeen) {
    const int status = GetParam();
    TTestHttpServer server;
    TTestResponse redirect = Respond(status, "");
    // An absolute Location with a query checks that the query survives the redirect and still
    // matches its exact route.
    redirect.Headers = {{"Location", (server.BaseUrl() + "/new?x=1").toLatin1()}};
    server.Route("/old", redirect);
    server.Route("/new?x=1", Respond(200, "moved here"));
    auto manager = MakeManager();

    QNetworkRequest manual = MakeRequest(server, "/old");
    manual.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                        QNetworkRequest::ManualRedirectPolicy);
    const TFetch seen = Fetch(*manager, manual);
    EXPECT_EQ(seen.Status, status);
    EXPECT_EQ(seen.Location, (server.BaseUrl() + "/new?x=1").toLatin1());
    EXPECT_TRUE(seen.Body.isEmpty());

    const TFetch followed = Fetch(*manager, MakeRequest(server, "/old"));
    EXPECT_EQ(followed.Error, QNetworkReply::NoError);
    EXPECT_EQ(followed.Status, 200);
    EXPECT_EQ(followed.Body, "moved here");
    EXPECT_EQ(followed.FinalUrl, QUrl(server.BaseUrl() + "/new?x=1"));
    // Three requests: /old from the manual fetch, then /old and its target from the followed one.
    EXPECT_EQ(server.RequestedPaths(), (QStringList{"/old", "/old", "/new?x=1"}));
}

INSTANTIATE_TEST_SUITE_P(TestHttpServer, TRedirectTest, ::testing::Values(301, 302, 307, 308));

// ---- A server that does not answer, or answers slowly ----

TEST(TestHttpServer, StallKeepsTheClientWaitingUntilItGivesUp) {
    TTestHttpServer server;
    TTestResponse stall;
    stall.Stall = true;
    server.Route("/info", stall);
    server.Route("/after", Respond(200, "still serving"));
    auto manager = MakeManager();

    // 300 ms is enough for the request to reach the server and far less than GenerousMs.
    const TFetch fetch = Fetch(*manager, MakeRequest(server, "/info"), 300);
    EXPECT_TRUE(fetch.TimedOut);
    // Aborting on the timer gives OperationCanceledError and status 0, since no status line
    // arrived.
    EXPECT_EQ(fetch.Error, QNetworkReply::OperationCanceledError);
    EXPECT_TRUE(fetch.Body.isEmpty());
    EXPECT_EQ(fetch.Status, 0);
    EXPECT_EQ(server.RequestedPaths(), QStringList{"/info"}); // the request did arrive

    // The same server keeps serving other connections while one of them is stalled.
    const TFetch after = Fetch(*manager, MakeRequest(server, "/after"));
    EXPECT_EQ(after.Body, "still serving");
}

TEST(TestHttpServer, DestroyingTheServerClosesAStalledConnection) {
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        auto server = std::make_unique<TTestHttpServer>(tls);
        ASSERT_TRUE(server->IsListening());
        TTestResponse stall;
        stall.Stall = true;
        server->Route("/info", stall);
        auto manager = MakeManager();
        QNetworkReply* reply = manager->get(MakeRequest(*server, "/info"));
        // Waiting until the server has recorded the request makes sure destruction hits a
        // connection that is already stalled, not one still connecting.
        ASSERT_TRUE(SpinUntil([&] { return server->RequestedPaths().size() == 1; }));
        EXPECT_FALSE(reply->isFinished());
        server.reset();
        ASSERT_TRUE(SpinUntil([&] { return reply->isFinished(); }));
        // Qt sends the request again on a new connection when one closes
        // before any byte of the answer; with the server gone that one is
        // refused.
        EXPECT_TRUE(reply->error() == QNetworkReply::ConnectionRefusedError ||
                    reply->error() == QNetworkReply::RemoteHostClosedError)
            << reply->error();
        // No answer bytes were ever sent, so nothing may be buffered.
        EXPECT_EQ(reply->bytesAvailable(), 0);
        delete reply;
    }
}

TEST(TestHttpServer, DestroyingTheServerClosesConnectionsInEveryState) {
    // Idle before the request, halfway through a TLS handshake, or part way
    // through a slow body: each connection ends with the server.
    for (const bool tls : {false, true}) {
        SCOPED_TRACE(tls ? "https" : "http");
        auto server = std::make_unique<TTestHttpServer>(tls);
        ASSERT_TRUE(server->IsListening());
        // 10000 bytes in 100-byte chunks, 50 ms apart, take about five seconds, long enough for
        // the server to be destroyed part way through.
        TTestResponse slow = Respond(200, Pattern(10000));
        slow.ChunkBytes = 100;
        slow.ChunkDelayMs = 50;
        server->Route("/slow", slow);

        QTcpSocket idle; // plain TCP: a TLS server waits for its handshake
        idle.connectToHost(QHostAddress::LocalHost, server->Port());
        auto manager = MakeManager();
        QNetworkReply* reply = manager->get(MakeRequest(*server, "/slow"));
        QByteArray body;
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { body += reply->readAll(); });
        // 300 bytes means at least three chunks have arrived, so the reply is mid-body when the
        // server goes.
        ASSERT_TRUE(SpinUntil(
            [&] { return idle.state() == QAbstractSocket::ConnectedState && body.size() >= 300; }));

        server.reset();
        ASSERT_TRUE(SpinUntil([&] {
            return idle.state() == QAbstractSocket::UnconnectedState && reply->isFinished();
        }));
        // Fewer than all 10000 bytes together with an error show that the body was cut off rather
        // than finished.
        EXPECT_LT(body.size(), 10000);
        EXPECT_NE(reply->error(), QNetworkReply::NoError);
        delete reply;
    }
}

class TSlowTest : public ::testing::TestWithParam<bool> {};

TEST_P(TSlowTest, ChunksArriveInSeveralReads) {
    TTestHttpServer server(GetParam());
    ASSERT_TRUE(server.IsListening());
    // 5123 bytes in 1000-byte chunks make six writes, five full ones and one of 123, with 40 ms
    // pauses between them.
    TTestResponse slow = Respond(200, Pattern(5 * 1000 + 123));
    slow.ChunkBytes = 1000;
    slow.ChunkDelayMs = 40;
    server.Route("/download", slow);
    auto manager = MakeManager();
    const TFetch fetch = Fetch(*manager, MakeRequest(server, "/download"));
    EXPECT_EQ(fetch.Error, QNetworkReply::NoError);
    EXPECT_EQ(fetch.Body, Pattern(5 * 1000 + 123));
    EXPECT_EQ(fetch.ContentLength.toLongLong(), 5 * 1000 + 123);
    // The pauses should split the body into at least three readyRead signals; the bound is below
    // six to allow some chunks to be merged.
    EXPECT_GE(fetch.ReadyReads, 3);
}

TEST_P(TSlowTest, ChunksWithoutLengthOrPause) {
    TTestHttpServer server(GetParam());
    ASSERT_TRUE(server.IsListening());
    // With no length and no pauses, 100000 bytes in 7000-byte chunks make fourteen full chunks and
    // one of 2000, and the close marks the end.
    TTestResponse slow = Respond(200, Pattern(100000));
    slow.Length = TTestResponse::TLength::Missing;
    slow.ChunkBytes = 7000;
    server.Route("/download", slow);
    auto manager = MakeManager();
    const TFetch fetch = Fetch(*manager, MakeRequest(server, "/download"));
    EXPECT_EQ(fetch.Error, QNetworkReply::NoError);
    EXPECT_EQ(fetch.Body, Pattern(100000));
}

INSTANTIATE_TEST_SUITE_P(TestHttpServer, TSlowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Https" : "Http"; });

// ---- What the server records ----

TEST(TestHttpServer, RecordsPathsAndHeadersInOrder) {
    TTestHttpServer server;
    // The route key includes the query, so only this exact target matches it.
    server.Route("/info?lang=uz&v=1", Respond(200, "info"));
    server.Route("/download/file.bin", Respond(200, "file"));
    auto manager = MakeManager();

    struct TStep {
        QString Path;
        QByteArray ExpectedBody;
    };
    const std::vector<TStep> steps = {
        {"/info?lang=uz&v=1", "info"},
        {"/info?lang=en&v=1", "Not found\n"}, // the query is part of the match
        {"/download/file.bin", "file"},
        {"/info", "Not found\n"},
    };
    for (const TStep& step : steps) {
        QNetworkRequest request = MakeRequest(server, step.Path);
        // Set on every request, so each recorded header list can be checked for them.
        request.setRawHeader("Accept", "*/*");
        request.setRawHeader("Authorization", "Basic dXNlcjpwYXNz");
        EXPECT_EQ(Fetch(*manager, request).Body, step.ExpectedBody) << step.Path.toStdString();
    }

    QStringList expected;
    for (const TStep& step : steps)
        expected << step.Path;
    // The 404 answers are recorded too: every request line reaches RequestedPaths.
    EXPECT_EQ(server.RequestedPaths(), expected);
    for (int i = 0; i < int(steps.size()); ++i) {
        const QList<QByteArray> headers = server.RequestHeaders(i);
        EXPECT_TRUE(headers.contains("Accept: */*")) << i;
        EXPECT_TRUE(headers.contains("Authorization: Basic dXNlcjpwYXNz")) << i;
        // Qt's client adds the Host header with the port.
        EXPECT_TRUE(headers.contains("Host: 127.0.0.1:" + QByteArray::number(server.Port()))) << i;
        // The server strips line ends, so no recorded line keeps a '\r'.
        for (const QByteArray& line : headers)
            EXPECT_FALSE(line.endsWith('\r')) << i;
    }
    // Out-of-range indexes on either side give an empty list.
    EXPECT_TRUE(server.RequestHeaders(int(steps.size())).isEmpty());
    EXPECT_TRUE(server.RequestHeaders(-1).isEmpty());
}

// ---- Requests as bytes on the wire ----

struct TRawCase {
    const char* Name;
    QList<QByteArray> Pieces; // written with a pause between them
    QByteArray ExpectedResponse;
    QString ExpectedPath;
};

void PrintTo(const TRawCase& c, std::ostream* out) {
    *out << c.Name;
}

// The exact bytes the server writes for Respond(200, "hello"): the status line, Connection: close,
// Content-Length, a blank line and the body; the Redirect case shows that extra headers follow
// Content-Length.
const QByteArray HelloResponse =
    "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 5\r\n\r\nhello";

class TRawTest : public ::testing::TestWithParam<TRawCase> {};

TEST_P(TRawTest, ExactResponse) {
    const TRawCase& c = GetParam();
    TTestHttpServer server;
    server.Route("/a", Respond(200, "hello"));
    TTestResponse moved = Respond(302, "");
    moved.Headers = {{"Location", "http://127.0.0.1:1/b"}};
    server.Route("/moved", moved);
    // closed shows that the server, not the GenerousMs limit, ended each exchange.
    bool closed = false;
    EXPECT_EQ(RawExchange(server.Port(), c.Pieces, &closed), c.ExpectedResponse);
    EXPECT_TRUE(closed);
    // Exactly one request line is recorded per raw exchange.
    EXPECT_EQ(server.RequestedPaths(), QStringList{c.ExpectedPath});
}

// Http10 sends no Host line; SplitAcrossReads spreads the method and even the blank line's CRLF
// over five writes; BareLineFeeds ends lines with LF alone; AbsoluteForm has its full URL reduced
// to the path "/a"; Head gets the headers with Content-Length 5 but no body; Redirect's Location
// port is never contacted, since the raw socket follows nothing; Malformed gets a 400 with the
// 12-byte "Bad request\n" and records an empty path, so RequestedPaths holds one empty string.
INSTANTIATE_TEST_SUITE_P(
    TestHttpServer, TRawTest,
    ::testing::Values(
        TRawCase{"Http10", {"GET /a HTTP/1.0\r\n\r\n"}, HelloResponse, "/a"},
        TRawCase{"Http11", {"GET /a HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"}, HelloResponse, "/a"},
        TRawCase{"SplitAcrossReads",
                 {"GE", "T /a HTTP/1.1\r\nHo", "st: 127.0.0.1\r\n", "\r", "\n"},
                 HelloResponse,
                 "/a"},
        TRawCase{"BareLineFeeds", {"GET /a HTTP/1.0\nHost: x\n\n"}, HelloResponse, "/a"},
        TRawCase{"AbsoluteForm", {"GET http://127.0.0.1/a HTTP/1.1\r\n\r\n"}, HelloResponse, "/a"},
        TRawCase{"Head",
                 {"HEAD /a HTTP/1.1\r\n\r\n"},
                 "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 5\r\n\r\n",
                 "/a"},
        TRawCase{"Redirect",
                 {"GET /moved HTTP/1.0\r\n\r\n"},
                 "HTTP/1.1 302 Found\r\nConnection: close\r\nContent-Length: 0\r\n"
                 "Location: http://127.0.0.1:1/b\r\n\r\n",
                 "/moved"},
        TRawCase{
            "NotFound",
            {"GET /nothing HTTP/1.1\r\n\r\n"},
            "HTTP/1.1 404 Not Found\r\nConnection: close\r\nContent-Length: 10\r\n\r\nNot found\n",
            "/nothing"},
        TRawCase{"Malformed",
                 {"NONSENSE\r\n\r\n"},
                 "HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 12\r\n\r\nBad "
                 "request\n",
                 ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// ---- HTTPS trust ----

TEST(TestHttpServer, CertificateIsSelfSignedForLoopback) {
    TTestHttpServer server(true);
    ASSERT_TRUE(server.IsListening());
    const QSslCertificate certificate = server.Certificate();
    ASSERT_FALSE(certificate.isNull());
    EXPECT_TRUE(certificate.isSelfSigned());
    EXPECT_EQ(certificate.subjectInfo(QSslCertificate::CommonName), QStringList{"127.0.0.1"});
    EXPECT_TRUE(
        certificate.subjectAlternativeNames().values(QSsl::IpAddressEntry).contains("127.0.0.1"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // An effective date at most a minute ahead allows for clock differences, and the expiry must
    // be more than a day away.
    EXPECT_LE(certificate.effectiveDate(), now.addSecs(60));
    EXPECT_GT(certificate.expiryDate(), now.addDays(1));
    // A fresh key each time.
    TTestHttpServer other(true);
    // A second server makes its own key and certificate.
    EXPECT_NE(other.Certificate(), certificate);
}

TEST(TestHttpServer, HttpsWithoutTrustFails) {
    TTestHttpServer server(true);
    ASSERT_TRUE(server.IsListening());
    server.Route("/info", Respond(200, "secret"));
    auto manager = MakeManager();
    // A bare request with no TLS configuration trusts only Qt's defaults, so the self-signed
    // certificate is rejected.
    const TFetch fetch = Fetch(*manager, QNetworkRequest(QUrl(server.BaseUrl() + "/info")));
    EXPECT_FALSE(fetch.TimedOut);
    EXPECT_EQ(fetch.Error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_FALSE(fetch.SslErrors.isEmpty());
    EXPECT_TRUE(fetch.Body.isEmpty());
    EXPECT_EQ(fetch.Status, 0);
    // The handshake fails before any request line is sent, so none is recorded.
    EXPECT_TRUE(server.RequestedPaths().isEmpty());
    // The server is still well after a failed handshake. A new manager:
    // Qt keeps the connection to a host and port with the TLS configuration
    // it was made with, and a request's own configuration does not replace it.
    auto fresh = MakeManager();
    const TFetch trusted = Fetch(*fresh, MakeRequest(server, "/info"));
    EXPECT_EQ(trusted.Body, "secret");
}

TEST(TestHttpServer, HttpsWithTrustWorks) {
    TTestHttpServer server(true);
    ASSERT_TRUE(server.IsListening());
    server.Route("/info", Respond(200, "public"));
    auto manager = MakeManager();

    // Trust for one request only.
    const TFetch one = Fetch(*manager, MakeRequest(server, "/info"));
    EXPECT_EQ(one.Error, QNetworkReply::NoError);
    EXPECT_TRUE(one.SslErrors.isEmpty());
    EXPECT_EQ(one.Body, "public");

    // Trust for the whole process: a plain request works, and the system's
    // CA certificates are still trusted beside the new one.
    const qsizetype systemCas = QSslConfiguration::systemCaCertificates().size();
    // This changes the process-wide default configuration, which stays changed for later tests in
    // the same process.
    TTestHttpServer::TrustForThisProcess(server.Certificate());
    const QList<QSslCertificate> cas = QSslConfiguration::defaultConfiguration().caCertificates();
    EXPECT_TRUE(cas.contains(server.Certificate()));
    EXPECT_GE(cas.size(), systemCas + 1);
    // A new manager, so the plain request opens its own connection with the default configuration
    // instead of reusing the earlier one.
    auto fresh = MakeManager();
    const TFetch all = Fetch(*fresh, QNetworkRequest(QUrl(server.BaseUrl() + "/info")));
    EXPECT_EQ(all.Error, QNetworkReply::NoError);
    EXPECT_TRUE(all.SslErrors.isEmpty());
    EXPECT_EQ(all.Body, "public");

    // Trusting one server's certificate does not trust another's.
    TTestHttpServer other(true);
    other.Route("/info", Respond(200, "other"));
    const TFetch untrusted = Fetch(*fresh, QNetworkRequest(QUrl(other.BaseUrl() + "/info")));
    EXPECT_EQ(untrusted.Error, QNetworkReply::SslHandshakeFailedError);
    EXPECT_TRUE(untrusted.Body.isEmpty());
}
