// A scripted HTTP and HTTPS server for the network tests. It listens on
// 127.0.0.1 on a free port inside the test process and runs on the thread's
// event loop: the code under test pumps its own QEventLoop, which is enough
// to serve it. Each connection carries one request and is closed after the
// answer ("Connection: close").
//
// What Qt 6.4's QNetworkAccessManager does with it, worth knowing in tests:
// - It keeps its connection to a host and port with the TLS configuration
//   the connection was made with; a later request's own configuration does
//   not replace it. Use a fresh manager (or clearConnectionCache()) to test
//   trusted and untrusted requests against the same server.
// - When the end of the connection is what ends the body (TLength::Missing),
//   it now and then sends the same request again on a new connection, so
//   RequestedPaths() can hold it twice.
// - A body cut short (TLength::Announce beyond the body) can finish with
//   NoError over plain HTTP; compare the bytes with Content-Length.
#pragma once

#include <memory>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QStringList>

struct TTestResponse {
    int Status = 200; // 200, 301, 302, 404 ...
    QByteArray Body;
    // Extra headers, e.g. {"Location", "http://127.0.0.1:1234/x"}.
    QList<QPair<QByteArray, QByteArray>> Headers;
    // Exact: Content-Length is the body's size. Missing: no Content-Length,
    // the end of the body is the end of the connection. Announce: the
    // Content-Length sent is AnnouncedLength.
    enum class TLength { Exact, Missing, Announce } Length = TLength::Exact;
    // With Announce: the Content-Length sent (may exceed the body: the
    // connection then closes after the body); negative: the body's size.
    qint64 AnnouncedLength = -1;
    int ChunkBytes = 0;   // > 0: send the body in chunks of this size ...
    int ChunkDelayMs = 0; // ... with this pause between chunks (a slow server)
    // Accept the request, then send nothing and keep the connection open
    // until the server is destroyed.
    bool Stall = false;
};

// Owns a QTcpServer, or a QSslServer when tls is true.
class TTestHttpServer {
public:
    // Listens on 127.0.0.1, any free port. With tls, first makes a fresh
    // self-signed key and certificate with the openssl program; when that or
    // the TLS backend fails the server does not listen (see IsListening) and
    // says why with qWarning.
    explicit TTestHttpServer(bool tls = false);
    ~TTestHttpServer(); // closes every connection
    TTestHttpServer(const TTestHttpServer&) = delete;
    TTestHttpServer& operator=(const TTestHttpServer&) = delete;

    bool IsListening() const;
    quint16 Port() const;
    QString BaseUrl() const; // "http://127.0.0.1:PORT" or "https://127.0.0.1:PORT"

    // Exact match of the request target, query included; unknown paths get
    // 404. A later route for the same path replaces the earlier one.
    void Route(const QByteArray& path, TTestResponse response);

    // Every request line's path, in order.
    QStringList RequestedPaths() const;
    // The raw header lines of request i, without line ends (to check e.g.
    // "Accept: */*" and "Authorization: ..."); empty when there is no request i.
    QList<QByteArray> RequestHeaders(int i) const;

    // For TLS: the CA certificate a client must trust (self-signed for CN and
    // IP 127.0.0.1). Null for plain HTTP.
    QSslCertificate Certificate() const;
    // A client configuration that trusts Certificate():
    // QSslConfiguration::defaultConfiguration() plus it as CA.
    QSslConfiguration ClientConfiguration() const;
    // Adds the certificate to QSslConfiguration::defaultConfiguration(), so
    // every client made afterwards in this process trusts it. The system's
    // CA certificates stay trusted.
    static void TrustForThisProcess(const QSslCertificate& certificate);

private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl;
};
