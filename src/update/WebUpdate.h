// The update component: reads the update information page of the maker's web
// site, compares the published version with the running one, asks its owner
// through events whether to go on, downloads the update (unpacking a zip
// archive), starts it and ends the program.
//
// It shows nothing itself; everything visible happens in its events. All of
// it runs on the user-interface thread: a transfer runs a local event loop,
// so the window stays responsive between received blocks.
//
// What arrives from the network is untrusted: pages are limited in size,
// redirections in number, a silent server in time, and nothing downloaded is
// started unless it is verified (it came over https, or its SHA-256 equals
// the one an information page read over https announces).
#pragma once

#include <functional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

class QIODevice;
class QNetworkAccessManager;
class QNetworkReply;

enum TmxVersionFormat { vfStandard, vfString, vfNumber };

enum TmxUpdateOption : unsigned {
    uoRunUpdate = 1u << 0, // run the downloaded file
    uoTerminate = 1u << 1, // end the program after starting it
    uoOverwrite = 1u << 2, // overwrite an existing local file
};
using TmxUpdateOptions = unsigned;

// Where the information page is and which version is running.
class TmxProductInfo {
public:
    // The page address; one given without a scheme gets "http://".
    QString URL() const { return Url; }
    void SetURL(const QString& url);
    QString Version = QStringLiteral("1.0");
    TmxVersionFormat VersionFormat = vfStandard;

private:
    QString Url;
};

// Names of the tags read from the page.
struct TmxTagInfo {
    QString ProductName = QStringLiteral("mxProduct");
    QString Version = QStringLiteral("mxVersion");
    QString Download = QStringLiteral("mxDownload");
    QString ClientFileName = QStringLiteral("mxClientSideName");
    QString RunParameters = QStringLiteral("mxRunParameters");
    QString Redirection = QStringLiteral("mxRedirection");
    QString VerDate = QStringLiteral("mxVerDate");
    QString Author = QStringLiteral("mxAuthor");
    QString Email = QStringLiteral("mxEmail");
    QString DownloadInplace = QStringLiteral("mxDownloadInplace");
    QString InplaceUtil = QStringLiteral("mxInplaceUtil");
    // The SHA-256 of the download, in hexadecimal.
    QString SHA256 = QStringLiteral("mxSHA256");
};

// Captions for an information dialog; settings only.
struct TmxInfoCaption {
    QString OkButton = QStringLiteral("&OK");
    QString CancelButton = QStringLiteral("&Cancel");
    QString CheckForUpdate = QStringLiteral("C&heck for updates in the future");
};

class TmxWebUpdate : public QObject {
    Q_OBJECT

public:
    explicit TmxWebUpdate(QObject* owner = nullptr);
    ~TmxWebUpdate() override; // aborts a running transfer

    // --- Settings ---
    TmxProductInfo ProductInfo;
    TmxTagInfo TagInfo;
    TmxInfoCaption InfoCaption;
    QString UserName;
    QString Password;
    TmxUpdateOptions Options = uoRunUpdate | uoTerminate;
    bool Inplace = false;
    // The component's own version.
    QString Version() const { return QStringLiteral("1.1"); }

    // Limits on what the network may send.
    static constexpr int MaxRedirections = 5;
    static constexpr qint64 MaxPageBytes = 1 << 20;          // 1 MiB
    static constexpr qint64 MaxDownloadBytes = 0x7FFFFFFF;   // what a 32-bit count holds
    int StallTimeoutMs = 30000; // a transfer that receives nothing this long fails

    // --- Events (all optional) ---
    using TNotifyEvent = std::function<void(TmxWebUpdate* sender)>;
    TNotifyEvent OnBeforeGetInfo, OnAfterGetInfo, OnNoUpdateFound, OnDownloadError,
        OnCannotExecute;
    std::function<void(TmxWebUpdate*, const QString& actualVersion, const QString& newVersion,
                       bool& canUpdate)>
        OnUpdateAvailable;
    std::function<void(TmxWebUpdate*, bool& showInfo, bool& checkForUpdate)> OnBeforeShowInfo;
    std::function<void(TmxWebUpdate*, bool checkForUpdate)> OnAfterShowInfo;
    std::function<void(TmxWebUpdate*, QString& fileName)> OnGetClientFileName;
    std::function<void(TmxWebUpdate*, QString& fileName, bool& overwrite)> OnClientFileExists;
    std::function<void(TmxWebUpdate*, const QString& fileName)> OnBeforeDownload,
        OnAfterDownload;
    std::function<void(TmxWebUpdate*, int total, int downloaded)> OnDownload;
    // Asked before the update is started when the program is to end after
    // it; canRun false abandons the update (an unsaved project the user does
    // not want to lose, say).
    std::function<void(TmxWebUpdate*, bool& canRun)> OnBeforeExecute;
    // Ends the program after the update has started; by default the
    // application's event loops end with exit code 0.
    std::function<void()> TerminateProgram;

    // --- Operations ---
    // Runs a whole check; false only when a check is already running.
    bool CheckForUpdate();
    // A running transfer stops at its next test.
    void Abort();

    // Whether the download the page announces could be started safely: it
    // is fetched over https, or its SHA-256 comes from a page read over https.
    bool DownloadVerifiable() const;

    // --- Run-time state ---
    bool Busy = false;
    bool Aborted = false;
    bool Success = false;
    int Total = 0;      // announced length of the current transfer
    int Downloaded = 0; // bytes received in it
    QStringList PageLines;
    QString PageProductName, PageVersion, PageDownload, PageClientFileName, PageRunParameters,
        PageRedirection, PageAuthor, PageEmail, PageDownloadInplace, PageInplaceUtil, PageSHA256;
    double PageVerDate = 0; // days since 1899-12-30; 0 when absent or invalid
    bool PageSecure = false; // every page of the last reading came over https
    QString LocalFileName;
    QString InplaceUtilFile;
    QString ExtractFolder;

    // Reads the tags of PageLines.
    void ParseInfo();
    // Whether PageVersion is newer than ProductInfo.Version; fires
    // DoNoUpdateFound when it is not.
    bool IsNewerVersion();

protected:
    virtual void DoDownload();
    virtual void DoDownloadError();
    virtual void DoBeforeDownload(const QString& fileName);
    virtual void DoAfterDownload(const QString& fileName);
    virtual void DoNoUpdateFound();
    virtual void DoAfterGetInfo();
    virtual void DoBeforeGetInfo();
    virtual void DoCannotExecute();
    virtual void ShowInfo();
    virtual QString GetLocalFileName();
    // Host (with its port, when one is given) and path of an address.
    virtual void SplitURL(const QString& url, QString& host, QString& path);

private:
    // One HTTP GET into a file (target given) or into PageLines; sets
    // Success. Redirections are followed while `redirections` allows.
    void HttpGet(const QString& address, QIODevice* target, bool lengthRequired,
                 int& redirections, QUrl* finalUrl);
    // One request of it; the reply's redirection target, if any, in `next`.
    void Transfer(const QUrl& url, QIODevice* target, QByteArray* memory, bool lengthRequired,
                  QUrl& next);
    void GetInfo();
    bool Download();
    bool Verified(const QUrl& finalUrl) const;
    QString ProgramInArchive(const QString& folder) const;
    void RunUpdate();

    QNetworkAccessManager* Network = nullptr;
    QNetworkReply* Reply = nullptr; // the transfer running now
};

// "http://" in front of an address without http:// or https:// (any case).
QString NormalizeUpdateURL(const QString& url);
