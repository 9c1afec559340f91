// What the update tests share: a platform whose launcher only records what
// it was asked to start, a private temporary folder, and update pages.
#pragma once

#include <memory>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include "project/PlatformServices.h"
#include "support/PlatformGuard.h"
#include "support/TestHttpServer.h"
#include "support/TestSupport.h"

// The system's services, except that nothing is started and the temporary
// folder is the test's own.
class TRecordingPlatform : public TSystemPlatform {
public:
    struct TStart {
        QString Target;
        QString Parameters;
    };
    QString Temp;
    bool StartSucceeds = true;
    std::vector<TStart>* Starts = nullptr;

    QString TempFolder() const override { return Temp; }
    bool OpenWithDefaultHandler(const QString& target, const QString& parameters, const QString&,
                                bool) override {
        Starts->push_back({target, parameters});
        return StartSucceeds;
    }
};

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto platform = std::make_unique<TRecordingPlatform>();
        platform->Temp = QString::fromStdString(Dir.Path().string()) + QLatin1Char('/');
        platform->Starts = &Starts;
        Platform_ = platform.get();
        Guard = std::make_unique<TPlatformGuard>(std::move(platform));
    }
    void TearDown() override { Guard.reset(); }

    // An update page naming the product and a version, and any further tags.
    static QByteArray Page(const QString& version, const QStringList& more = {}) {
        QByteArray page = "<html><head>\r\n"
                          "<META NAME=\"mxProduct\" CONTENT=\"Zirav Uzod\">\r\n"
                          "<META NAME=\"mxVersion\" CONTENT=\"" +
                          version.toUtf8() + "\">\r\n";
        for (const QString& line : more)
            page += line.toUtf8() + "\r\n";
        return page + "</head><body>Zirav Uzod updates</body></html>\r\n";
    }
    static QString Tag(const QString& name, const QString& value) {
        return QStringLiteral("<META NAME=\"%1\" CONTENT=\"%2\">").arg(name, value);
    }
    static TTestResponse Ok(const QByteArray& body) {
        TTestResponse r;
        r.Body = body;
        return r;
    }

    // An https server this process trusts, whose page offers `version` with
    // its program at /setup.exe. Null, with the test failed, without TLS.
    std::unique_ptr<TTestHttpServer> SecureUpdate(const QString& version,
                                                  const QByteArray& program = "MZ the update") {
        auto server = std::make_unique<TTestHttpServer>(true);
        if (!server->IsListening()) {
            ADD_FAILURE() << "no TLS";
            return nullptr;
        }
        TTestHttpServer::TrustForThisProcess(server->Certificate());
        server->Route("/gb.html",
                      Ok(Page(version, {Tag("mxDownload", server->BaseUrl() + "/setup.exe")})));
        server->Route("/setup.exe", Ok(program));
        return server;
    }

    QString TempPath() const { return QString::fromStdString(Dir.Path().string()); }

    TTempDir Dir;
    std::vector<TRecordingPlatform::TStart> Starts;
    TRecordingPlatform* Platform_ = nullptr;
    std::unique_ptr<TPlatformGuard> Guard;
};
