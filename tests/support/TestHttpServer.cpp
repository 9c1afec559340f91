#include "support/TestHttpServer.h"

#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QProcess>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtDebug>

namespace {

// A request head larger than this is refused: no test needs one, and a
// runaway client must not fill the memory.
constexpr qsizetype MaxHeadBytes = 64 * 1024;
// The pause between the last byte of an answer and the end of the connection.
constexpr int LingerMs = 5;

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 304:
        return "Not Modified";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 410:
        return "Gone";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

// The configuration plus the certificate as a CA. Adding a CA turns off
// Qt's loading of the system's CA certificates on demand, so when the list
// is still empty (the system's are loaded on demand) they are put in first.
QSslConfiguration WithCa(QSslConfiguration configuration, const QSslCertificate& certificate) {
    QList<QSslCertificate> cas = configuration.caCertificates();
    if (cas.isEmpty()) cas = QSslConfiguration::systemCaCertificates();
    if (!certificate.isNull() && !cas.contains(certificate)) cas.append(certificate);
    configuration.setCaCertificates(cas);
    return configuration;
}

// The server's own answers: a status and a short text.
TTestResponse Plain(int status, const QByteArray& body) {
    TTestResponse response;
    response.Status = status;
    response.Body = body;
    return response;
}

struct TRequest {
    bool Valid = false;
    QByteArray Method;
    QByteArray Target;
    QList<QByteArray> Headers;
};

// The request line and header lines of a complete request head (the text
// before the blank line); lines may end in CRLF or a bare LF.
TRequest ParseHead(const QByteArray& head) {
    TRequest request;
    QList<QByteArray> lines = head.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);
    if (lines.isEmpty()) return request;
    const QList<QByteArray> parts = lines.takeFirst().split(' ');
    if (parts.size() == 3 && !parts[0].isEmpty() && !parts[1].isEmpty() &&
        parts[2].startsWith("HTTP/")) {
        request.Valid = true;
        request.Method = parts[0];
        request.Target = parts[1];
        // The absolute form ("http://host:port/path") names the same resource.
        if (request.Target.startsWith("http://") || request.Target.startsWith("https://")) {
            const qsizetype slash = request.Target.indexOf('/', request.Target.indexOf("//") + 2);
            request.Target = slash < 0 ? QByteArray("/") : request.Target.mid(slash);
        }
    } else if (!parts.isEmpty()) {
        request.Target = parts.size() > 1 ? parts[1] : QByteArray();
    }
    for (const QByteArray& line : lines)
        if (!line.isEmpty()) request.Headers.append(line);
    return request;
}

// Ends the connection once every byte written has gone to the system and
// a short pause has passed. Qt's client can take the end of the connection
// for a failed request and send it again when the end comes right on the
// heels of the answer; the pause makes that rare.
void CloseWhenSent(QTcpSocket* socket) {
    auto* tls = qobject_cast<QSslSocket*>(socket);
    auto* timer = new QTimer(socket);
    timer->setInterval(LingerMs);
    QObject::connect(timer, &QTimer::timeout, socket,
                     [socket, tls, timer, quietTicks = 0]() mutable {
                         const bool sending = socket->bytesToWrite() > 0 ||
                                              (tls && tls->encryptedBytesToWrite() > 0);
                         quietTicks = sending ? 0 : quietTicks + 1;
                         if (quietTicks < 2 && socket->state() == QAbstractSocket::ConnectedState)
                             return;
                         timer->stop();
                         socket->disconnectFromHost();
                     });
    timer->start();
}

// The state of one connection, shared by the handlers connected to its
// socket; it goes when the socket does.
struct TConnection {
    QByteArray Received;
    bool Answered = false;
};

} // namespace

struct TTestHttpServer::TImpl {
    bool Tls = false;
    std::unique_ptr<QTcpServer> Server;
    QSslCertificate Certificate;
    QHash<QByteArray, TTestResponse> Routes;
    QStringList Paths;
    QList<QList<QByteArray>> Headers;

    bool MakeCertificate(QSslCertificate& certificate, QSslKey& key);
    void Accept();
    void Read(QTcpSocket* socket, TConnection& connection);
    void Answer(QTcpSocket* socket, const TTestResponse& response, bool withBody);
};

bool TTestHttpServer::TImpl::MakeCertificate(QSslCertificate& certificate, QSslKey& key) {
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        qWarning("TTestHttpServer: the openssl program is not installed");
        return false;
    }
    QTemporaryDir dir;
    if (!dir.isValid()) {
        qWarning() << "TTestHttpServer: no temporary folder:" << dir.errorString();
        return false;
    }
    const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
    const QString certificateFile = dir.filePath(QStringLiteral("certificate.pem"));
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(openssl,
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   keyFile, QStringLiteral("-out"), certificateFile, QStringLiteral("-days"),
                   QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        process.kill();
        process.waitForFinished(5000);
        qWarning() << "TTestHttpServer: openssl failed:" << process.errorString()
                   << process.readAll();
        return false;
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(
        certificateFile, QSsl::Pem, QSslCertificate::PatternSyntax::FixedString);
    QFile keyIn(keyFile);
    if (certificates.size() != 1 || !keyIn.open(QIODevice::ReadOnly)) {
        qWarning("TTestHttpServer: openssl wrote no certificate or key");
        return false;
    }
    certificate = certificates.first();
    key = QSslKey(keyIn.readAll(), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    if (certificate.isNull() || key.isNull()) {
        qWarning("TTestHttpServer: cannot load the certificate or key openssl wrote");
        return false;
    }
    return true;
}

void TTestHttpServer::TImpl::Accept() {
    while (QTcpSocket* socket = Server->nextPendingConnection()) {
        // Every socket belongs to the server, so the server's end closes it.
        socket->setParent(Server.get());
        auto connection = std::make_shared<TConnection>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, connection] { Read(socket, *connection); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes that came with the handshake or before this point.
        if (socket->bytesAvailable() > 0) Read(socket, *connection);
    }
}

void TTestHttpServer::TImpl::Read(QTcpSocket* socket, TConnection& connection) {
    const QByteArray data = socket->readAll();
    if (connection.Answered) return; // one request a connection; the rest is ignored
    connection.Received += data;

    qsizetype end = connection.Received.indexOf("\r\n\r\n");
    if (const qsizetype bare = connection.Received.indexOf("\n\n");
        bare >= 0 && (end < 0 || bare < end))
        end = bare;
    if (end < 0) {
        if (connection.Received.size() > MaxHeadBytes) {
            connection.Answered = true;
            Answer(socket, Plain(400, "Request head too large\n"), true);
        }
        return;
    }
    connection.Answered = true;
    const TRequest request = ParseHead(connection.Received.left(end));
    connection.Received.clear();
    Paths.append(QString::fromLatin1(request.Target));
    Headers.append(request.Headers);

    if (!request.Valid) {
        Answer(socket, Plain(400, "Bad request\n"), true);
        return;
    }
    const bool withBody = request.Method != "HEAD";
    const auto route = Routes.constFind(request.Target);
    if (route == Routes.cend()) {
        Answer(socket, Plain(404, "Not found\n"), withBody);
        return;
    }
    Answer(socket, *route, withBody);
}

void TTestHttpServer::TImpl::Answer(QTcpSocket* socket, const TTestResponse& response,
                                    bool withBody) {
    if (response.Stall) return; // the socket stays open until the server goes

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.Status) + ' ' +
                      ReasonPhrase(response.Status) + "\r\nConnection: close\r\n";
    switch (response.Length) {
    case TTestResponse::TLength::Exact:
        head += "Content-Length: " + QByteArray::number(response.Body.size()) + "\r\n";
        break;
    case TTestResponse::TLength::Missing:
        break;
    case TTestResponse::TLength::Announce:
        head += "Content-Length: " +
                QByteArray::number(response.AnnouncedLength < 0 ? qint64(response.Body.size())
                                                                : response.AnnouncedLength) +
                "\r\n";
        break;
    }
    for (const auto& [name, value] : response.Headers)
        head += name + ": " + value + "\r\n";
    head += "\r\n";

    const QByteArray body = withBody ? response.Body : QByteArray();
    if (response.ChunkBytes <= 0 || body.size() <= response.ChunkBytes) {
        socket->write(head + body);
        CloseWhenSent(socket);
        return;
    }

    // A slow server: the head and the first chunk now, each further chunk
    // after the pause, then the end of the connection.
    const qsizetype chunk = response.ChunkBytes;
    socket->write(head + body.left(chunk));
    auto* timer = new QTimer(socket);
    timer->setInterval(qMax(0, response.ChunkDelayMs));
    QObject::connect(timer, &QTimer::timeout, socket,
                     [socket, timer, body, chunk, sent = chunk]() mutable {
                         if (socket->state() != QAbstractSocket::ConnectedState) {
                             timer->stop(); // the client went away
                             return;
                         }
                         socket->write(body.mid(sent, chunk));
                         sent += chunk;
                         if (sent >= body.size()) {
                             timer->stop();
                             CloseWhenSent(socket);
                         }
                     });
    timer->start();
}

TTestHttpServer::TTestHttpServer(bool tls) : Impl(std::make_unique<TImpl>()) {
    Impl->Tls = tls;
    if (tls) {
        if (!QSslSocket::supportsSsl()) {
            qWarning() << "TTestHttpServer: no TLS backend; available:"
                       << QSslSocket::availableBackends();
            return;
        }
        QSslKey key;
        if (!Impl->MakeCertificate(Impl->Certificate, key)) return;
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(Impl->Certificate);
        configuration.setPrivateKey(key);
        configuration.setProtocol(QSsl::TlsV1_2OrLater);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        auto server = std::make_unique<QSslServer>();
        server->setSslConfiguration(configuration);
        Impl->Server = std::move(server);
    } else {
        Impl->Server = std::make_unique<QTcpServer>();
    }
    // QSslServer hands a socket over only once its handshake is done, and
    // says so with pendingConnectionAvailable, not newConnection; QTcpServer
    // sends both, so this one signal serves either server.
    QObject::connect(Impl->Server.get(), &QTcpServer::pendingConnectionAvailable,
                     Impl->Server.get(), [impl = Impl.get()] { impl->Accept(); });
    if (!Impl->Server->listen(QHostAddress::LocalHost, 0))
        qWarning() << "TTestHttpServer: cannot listen:" << Impl->Server->errorString();
}

TTestHttpServer::~TTestHttpServer() {
    if (!Impl->Server) return;
    Impl->Server->close();
    // The sockets still open (stalled, in a handshake or still sending) are
    // the server's children; abort them before they go, so the client sees
    // the connection end.
    for (QTcpSocket* socket : Impl->Server->findChildren<QTcpSocket*>()) {
        socket->disconnect();
        socket->abort();
    }
    Impl->Server.reset();
}

bool TTestHttpServer::IsListening() const {
    return Impl->Server && Impl->Server->isListening();
}

quint16 TTestHttpServer::Port() const {
    return IsListening() ? Impl->Server->serverPort() : 0;
}

QString TTestHttpServer::BaseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(Impl->Tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(Port());
}

void TTestHttpServer::Route(const QByteArray& path, TTestResponse response) {
    Impl->Routes.insert(path, std::move(response));
}

QStringList TTestHttpServer::RequestedPaths() const {
    return Impl->Paths;
}

QList<QByteArray> TTestHttpServer::RequestHeaders(int i) const {
    return i >= 0 && i < Impl->Headers.size() ? Impl->Headers[i] : QList<QByteArray>();
}

QSslCertificate TTestHttpServer::Certificate() const {
    return Impl->Certificate;
}

QSslConfiguration TTestHttpServer::ClientConfiguration() const {
    return WithCa(QSslConfiguration::defaultConfiguration(), Impl->Certificate);
}

void TTestHttpServer::TrustForThisProcess(const QSslCertificate& certificate) {
    QSslConfiguration::setDefaultConfiguration(
        WithCa(QSslConfiguration::defaultConfiguration(), certificate));
}
