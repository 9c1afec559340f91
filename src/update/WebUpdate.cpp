/*
 * The update component: it reads an information page over HTTP or HTTPS, takes its META tags,
 * compares the published version with the running one, then downloads, checks, unpacks and starts
 * the update. CheckForUpdate drives one check in order: GetInfo (HttpGet, Transfer, ParseInfo,
 * following redirections), IsNewerVersion, OnUpdateAvailable, ShowInfo, Download, RunUpdate. Every
 * step reports through the On... handlers, mostly by way of the Do... wrappers. The steps share
 * the Page... fields filled by ParseInfo, along with PageSecure, Success, Total and Downloaded,
 * LocalFileName, InplaceUtilFile and ExtractFolder. Transfer runs a local event loop, so each
 * fetch returns only when it is over.
 */
#include "update/WebUpdate.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

#include "project/PlatformServices.h"

namespace {

// Bytes read from the network between two progress reports.
constexpr qint64 BlockSize = 8192;

// The scheme is compared case-insensitively, so "HTTPS" counts too; every trust decision below
// rests on this test.
bool IsHttps(const QUrl& url) {
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

// The text between position `from` and the next double quote.
QString UpToQuote(const QString& line, qsizetype from) {
    // A position outside the line gives an empty string, and a missing closing quote gives the
    // rest of the line.
    if (from < 0 || from >= line.size()) return QString();
    const qsizetype end = line.indexOf(QLatin1Char('"'), from);
    return end < 0 ? line.mid(from) : line.mid(from, end - from);
}

// The last part of an address or path, after its last "/".
QString LastPart(const QString& address) {
    // With no "/", lastIndexOf gives -1, so the whole text is returned; "a/b/setup.exe" gives
    // "setup.exe", and a trailing "/" gives an empty string.
    return address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
}

// A parameter in double quotes, inner quotes doubled.
QString Quoted(const QString& s) {
    // For example, a"b becomes "a""b", so a folder name holding a quote stays a single parameter.
    QString inner = s;
    inner.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Upper- and lower-case digits are both accepted; Verified lowercases the page's value before
// comparing it with toHex, whose output is lowercase.
bool IsSha256Text(const QString& s) {
    static const QString hex = QStringLiteral("0123456789abcdefABCDEF");
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](QChar c) { return hex.contains(c); });
}

// An open or read failure gives an empty result, which can never equal a 64-digit value.
QByteArray FileSha256(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) return QByteArray();
    return hash.result().toHex();
}

} // namespace

QString NormalizeUpdateURL(const QString& url) {
    if (url.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
        url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return url;
    return QStringLiteral("http://") + url;
}

void TmxProductInfo::SetURL(const QString& url) {
    Url = NormalizeUpdateURL(url);
}

TmxWebUpdate::TmxWebUpdate(QObject* owner) : QObject(owner) {
    Network = new QNetworkAccessManager(this);
    // Manual redirects make every 3xx come back to Transfer, so HttpGet can count the hops and
    // check the scheme of each one.
    Network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

TmxWebUpdate::~TmxWebUpdate() {
    // Stops a transfer still running when the component goes away.
    Abort();
}

void TmxWebUpdate::Abort() {
    // Transfer and HttpGet check Aborted after every block; Reply is set only while Transfer runs.
    Aborted = true;
    if (Reply) Reply->abort();
}

// --- Events -----------------------------------------------------------------------------

void TmxWebUpdate::DoDownload() {
    if (OnDownload) OnDownload(this, Total, Downloaded);
}
void TmxWebUpdate::DoDownloadError() {
    if (OnDownloadError) OnDownloadError(this);
}
void TmxWebUpdate::DoBeforeDownload(const QString& fileName) {
    if (OnBeforeDownload) OnBeforeDownload(this, fileName);
}
void TmxWebUpdate::DoAfterDownload(const QString& fileName) {
    if (OnAfterDownload) OnAfterDownload(this, fileName);
}
void TmxWebUpdate::DoNoUpdateFound() {
    if (OnNoUpdateFound) OnNoUpdateFound(this);
}
void TmxWebUpdate::DoAfterGetInfo() {
    if (OnAfterGetInfo) OnAfterGetInfo(this);
}
void TmxWebUpdate::DoBeforeGetInfo() {
    if (OnBeforeGetInfo) OnBeforeGetInfo(this);
}
void TmxWebUpdate::DoCannotExecute() {
    if (OnCannotExecute) OnCannotExecute(this);
}

// The first handler can suppress the second by clearing showInfo; OnAfterShowInfo always receives
// true, whatever checkForUpdate was set to.
void TmxWebUpdate::ShowInfo() {
    bool showInfo = true;
    bool checkForUpdate = true;
    if (OnBeforeShowInfo) OnBeforeShowInfo(this, showInfo, checkForUpdate);
    if (showInfo && OnAfterShowInfo) OnAfterShowInfo(this, true);
}

QString TmxWebUpdate::GetLocalFileName() {
    // Only the file name of what the page proposes: a page must not choose
    // where on this computer the file goes.
    QString name = QFileInfo(PageClientFileName).fileName();
    if (name.isEmpty()) name = LastPart(QUrl(Inplace ? PageDownloadInplace : PageDownload).path());
    const QString temp = Platform().TempFolder();
    // An empty result makes Download report an error instead of fetching.
    if (temp.isEmpty() || name.isEmpty()) return QString();
    return temp + name;
}

void TmxWebUpdate::SplitURL(const QString& url, QString& host, QString& path) {
    QString rest = url;
    for (const QLatin1String scheme : {QLatin1String("http://"), QLatin1String("https://")})
        if (rest.startsWith(scheme, Qt::CaseInsensitive)) rest = rest.mid(scheme.size());
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    host = slash < 0 ? rest : rest.left(slash);
    path = slash < 0 ? QStringLiteral("/") : rest.mid(slash);
}

// --- The information page ----------------------------------------------------------------

void TmxWebUpdate::ParseInfo() {
    // Every field is cleared, so nothing from a page that redirected carries over; an empty
    // PageRedirection afterwards ends GetInfo's loop.
    PageRedirection.clear();
    PageVersion.clear();
    PageDownload.clear();
    PageClientFileName.clear();
    PageAuthor.clear();
    PageEmail.clear();
    PageProductName.clear();
    PageRunParameters.clear();
    PageVerDate = 0;
    PageDownloadInplace.clear();
    PageInplaceUtil.clear();
    PageSHA256.clear();
    InplaceUtilFile.clear();

    static const QString metaName = QStringLiteral("META NAME");
    static const QString content = QStringLiteral("CONTENT=");
    for (const QString& line : PageLines) {
        // The +2 skips `="`, so a tag is read only when written exactly as META NAME="tag". For
        // `<META NAME="version" CONTENT="2.1">` the tag is "version" and the value "2.1", the +1
        // skipping CONTENT's opening quote.
        const qsizetype meta = line.indexOf(metaName, 0, Qt::CaseInsensitive);
        if (meta < 0) continue;
        // name="tag" ... content="value"
        const QString tag = UpToQuote(line, meta + metaName.size() + 2);
        const qsizetype at = line.indexOf(content, 0, Qt::CaseInsensitive);
        const QString value = at < 0 ? QString() : UpToQuote(line, at + content.size() + 1);
        const TmxTagInfo& t = TagInfo;
        // Tags are compared case-sensitively with TagInfo; a repeated tag keeps the last value,
        // and unknown tags are ignored.
        if (tag == t.ProductName)
            PageProductName = value;
        else if (tag == t.Version)
            PageVersion = value;
        else if (tag == t.Download)
            PageDownload = value;
        else if (tag == t.ClientFileName)
            PageClientFileName = value;
        else if (tag == t.RunParameters)
            PageRunParameters = value;
        else if (tag == t.Redirection)
            PageRedirection = value;
        else if (tag == t.Author)
            PageAuthor = value;
        else if (tag == t.Email)
            PageEmail = value;
        else if (tag == t.DownloadInplace)
            PageDownloadInplace = value;
        else if (tag == t.InplaceUtil)
            PageInplaceUtil = value;
        else if (tag == t.SHA256)
            PageSHA256 = value.trimmed();
        else if (tag == t.VerDate) {
            // YYYYMMDD
            bool ok = false;
            // The number is split as year = n / 10000, month = (n / 100) % 100, day = n % 100;
            // anything unparsable, out of range or not a real date leaves 0.
            const int n = value.toInt(&ok);
            const int year = n / 10000;
            const QDate date(year, (n / 100) % 100, n % 100);
            PageVerDate = ok && year >= 1 && year <= 9999 && date.isValid() ? DaysFromDate(date) : 0;
        }
    }
}

// Compares ProductInfo.Version with PageVersion by the product's format and reports
// OnNoUpdateFound whenever the page is not newer.
bool TmxWebUpdate::IsNewerVersion() {
    const QString current = ProductInfo.Version;
    const QString published = PageVersion;
    bool newer = false;
    switch (ProductInfo.VersionFormat) {
    case vfString:
        // Byte order, not numeric: "1.10" sorts before "1.9" here, so no update is found.
        newer = published.toUtf8() > current.toUtf8();
        break;
    case vfNumber: {
        bool okCurrent = false, okPublished = false;
        const double c = current.trimmed().toDouble(&okCurrent);
        const double p = published.trimmed().toDouble(&okPublished);
        // "inf" and "nan" read as numbers but are none.
        newer = okCurrent && okPublished && std::isfinite(c) && std::isfinite(p) && p > c;
        break;
    }
    case vfStandard: {
        // Dot-separated integers from the left; a missing part counts as 0.
        const QStringList a = current.split(QLatin1Char('.'));
        const QStringList b = published.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            // A part that is not a number counts as 0. Running "1.9" against published "1.10": 10
            // > 9, so newer; "1.2" against "1.2.1": 1 > 0, so newer; equal versions are not newer.
            const qlonglong x = i < a.size() ? a[i].toLongLong() : 0;
            const qlonglong y = i < b.size() ? b[i].toLongLong() : 0;
            if (x != y) {
                newer = y > x;
                break;
            }
        }
        break;
    }
    }
    // This also covers unreadable numbers in vfNumber.
    if (!newer) DoNoUpdateFound();
    return newer;
}

// --- HTTP ---------------------------------------------------------------------------------

void TmxWebUpdate::Transfer(const QUrl& url, QIODevice* target, QByteArray* memory,
                            bool lengthRequired, QUrl& next) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // AlwaysNetwork makes every check fetch afresh instead of using a cached page.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("TmxWebUpdate"));
    request.setRawHeader("Accept", "*/*");
    // Basic authentication is sent when either the user name or the password is set.
    if (!UserName.isEmpty() || !Password.isEmpty())
        request.setRawHeader("Authorization",
                             "Basic " + (UserName + QLatin1Char(':') + Password).toUtf8().toBase64());

    // The loop makes the fetch synchronous. The stall timer restarts on every header change and
    // every batch of data, and aborts after StallTimeoutMs with no progress.
    QEventLoop loop;
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(StallTimeoutMs);
    bool headersRead = false;
    bool refused = false; // the answer is not what we asked for, or too large
    bool stalled = false;
    bool lengthKnown = false;

    Reply = Network->get(request);
    QNetworkReply* reply = Reply;

    // Runs once, when the status code is known. A 3xx with Location sets next, resolved against
    // the current address so relative locations work, and refuses the body. Any other non-2xx is
    // refused, and a Content-Length over MaxPageBytes (page) or MaxDownloadBytes (file) is
    // refused. Files need a length so completeness can be proven.
    auto readHeaders = [&] {
        if (headersRead) return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return; // not yet
        headersRead = true;
        const int code = status.toInt();
        if (code >= 300 && code < 400 && reply->hasRawHeader("Location")) {
            next = url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
            refused = true;
            return;
        }
        // Only a successful answer is the page or the file; an error page is not.
        if (code < 200 || code >= 300) {
            refused = true;
            return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        lengthKnown = length.isValid();
        if (lengthKnown) {
            const qint64 n = length.toLongLong();
            const qint64 limit = memory ? MaxPageBytes : MaxDownloadBytes;
            if (n < 0 || n > limit) {
                refused = true;
                return;
            }
            Total = int(n);
        } else if (lengthRequired) {
            refused = true;
        }
    };
    // Reads in BlockSize pieces and reports each through DoDownload; a handler may call Abort,
    // which is checked after every report.
    auto readBlocks = [&] {
        readHeaders();
        if (refused || Aborted) {
            reply->abort();
            return;
        }
        while (reply->bytesAvailable() > 0) {
            const QByteArray block = reply->read(BlockSize);
            if (block.isEmpty()) break;
            if (memory) {
                // The page limit holds even when no Content-Length was sent.
                if (memory->size() + block.size() > MaxPageBytes) {
                    refused = true;
                    reply->abort();
                    return;
                }
                memory->append(block);
            } else if (target->write(block) != block.size()) {
                refused = true;
                reply->abort();
                return;
            }
            Downloaded += int(block.size());
            DoDownload();
            if (Aborted) {
                reply->abort();
                return;
            }
        }
        stall.start();
    };

    // Headers can arrive before any data, so a refusal takes effect before the body is read.
    connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        readHeaders();
        if (refused) reply->abort();
        stall.start();
    });
    connect(reply, &QNetworkReply::readyRead, &loop, readBlocks);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    connect(&stall, &QTimer::timeout, &loop, [&] {
        stalled = true;
        reply->abort();
    });
    stall.start();
    // A reply that finished at once needs no loop.
    if (!reply->isFinished()) loop.exec();
    // Data that came with the end of the transfer raised no further readyRead.
    if (!refused && !Aborted && !stalled && reply->error() == QNetworkReply::NoError)
        readBlocks(); // what arrived with the end of the transfer
    // Sets headersRead for an answer that finished without earlier signals; with no status at all
    // the transfer fails below.
    readHeaders();

    Reply = nullptr;
    const bool failed =
        refused || Aborted || stalled || reply->error() != QNetworkReply::NoError || !headersRead;
    reply->deleteLater();
    // A redirection also ends with Success false; HttpGet then follows next.
    if (failed || !next.isEmpty()) {
        Success = false;
        return;
    }
    // A page succeeds with any data; a file only when it has exactly the announced length, so 999
    // of 1000 bytes fails.
    if (memory)
        Success = Downloaded != 0;
    else
        Success = lengthKnown && Total == Downloaded;
}

// With no target the body goes to memory and becomes PageLines. redirections is shared by
// reference, so callers can spend one budget across several fetches.
void TmxWebUpdate::HttpGet(const QString& address, QIODevice* target, bool lengthRequired,
                           int& redirections, QUrl* finalUrl) {
    Aborted = false;
    Success = false;
    Total = 0;
    Downloaded = 0;
    QByteArray memory;
    QUrl url(NormalizeUpdateURL(address.trimmed()));
    // Stays true only while every hop is https; otherwise finalUrl comes back empty, and
    // Verified's https test fails.
    bool secure = true;
    for (;;) {
        // Only http or https with a host is fetched; anything else fails and is reported through
        // DoDownloadError.
        const bool usable = url.isValid() && !url.host().isEmpty() &&
                            (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0 ||
                             IsHttps(url));
        if (!usable) {
            Success = false;
            break;
        }
        secure = secure && IsHttps(url);
        QUrl next;
        Transfer(url, target, target ? nullptr : &memory, lengthRequired, next);
        if (next.isEmpty() || Aborted) break;
        // A redirection: start again at the new address, within the limit.
        if (redirections <= 0) {
            Success = false;
            break;
        }
        --redirections;
        url = next;
        Total = 0;
        Downloaded = 0;
        memory.clear();
        // Rewinds and empties the file before the next address, so no bytes from an earlier answer
        // stay in front.
        if (target) {
            target->seek(0);
            if (auto* file = qobject_cast<QFile*>(target)) file->resize(0);
        }
    }
    if (finalUrl) *finalUrl = secure ? url : QUrl();
    // A user abort raises no error handler.
    if (Aborted) {
        Success = false; // the user stopped it: no error to report
        return;
    }
    if (!Success) {
        DoDownloadError();
        return;
    }
    if (!target) {
        // Lines may end in CRLF, LF or CR.
        PageLines = QString::fromUtf8(memory).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    }
}

// --- The check -----------------------------------------------------------------------------

void TmxWebUpdate::GetInfo() {
    // PageSecure ends true only if every page in the chain ended on an https address.
    PageSecure = true;
    int redirections = MaxRedirections;
    for (;;) {
        // Clearing first means a failed fetch leaves the product and version empty, which
        // CheckForUpdate treats as a bad page.
        PageVersion.clear();
        PageDownload.clear();
        PageAuthor.clear();
        PageEmail.clear();
        PageProductName.clear();
        PageRunParameters.clear();
        // The first pass reads ProductInfo.URL(), and later passes read the address the page's
        // redirection tag named.
        const QString address = PageRedirection.isEmpty() ? ProductInfo.URL() : PageRedirection;
        QUrl finalUrl;
        HttpGet(address, nullptr, false, redirections, &finalUrl);
        PageSecure = PageSecure && IsHttps(finalUrl);
        if (!Success) return;
        ParseInfo();
        if (PageRedirection.isEmpty()) return;
        // This counter also pays for the HTTP redirections, so both kinds share MaxRedirections.
        if (redirections <= 0) {
            // Pages that send us on in a circle.
            Success = false;
            DoDownloadError();
            return;
        }
        --redirections;
    }
}

// Decides before fetching. Inplace, the utility must itself come from an https address, as no hash
// covers it, and the archive needs https or a well-formed hash from a secure page; otherwise the
// download needs https or that hash.
bool TmxWebUpdate::DownloadVerifiable() const {
    const bool hashFromSecurePage = PageSecure && IsSha256Text(PageSHA256);
    if (Inplace)
        return IsHttps(QUrl(PageInplaceUtil.trimmed())) &&
               (IsHttps(QUrl(PageDownloadInplace.trimmed())) || hashFromSecurePage);
    return IsHttps(QUrl(PageDownload.trimmed())) || hashFromSecurePage;
}

// Whether a downloaded file may be started: fetched over https all the way
// (finalUrl is then an https address), or matching the SHA-256 an https page
// announced. An announced SHA-256 is always checked.
bool TmxWebUpdate::Verified(const QUrl& finalUrl) const {
    if (!PageSHA256.isEmpty()) {
        // A hash announced on a plain http page, for a file fetched over plain http as well,
        // proves nothing and is refused.
        if (!PageSecure && !IsHttps(finalUrl)) return false;
        return IsSha256Text(PageSHA256) &&
               FileSha256(LocalFileName) == PageSHA256.toLower().toLatin1();
    }
    return IsHttps(finalUrl);
}

// Looks only at the folder's top-level files, in name order: the first ".exe" (any case) wins,
// then the first executable, ".AppImage", ".sh" or ".deb" file. With none, RunUpdate cannot start
// anything and reports OnCannotExecute.
QString TmxWebUpdate::ProgramInArchive(const QString& folder) const {
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& f : files)
        if (f.fileName().endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
            return f.absoluteFilePath();
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        if (f.isExecutable() || name.endsWith(QLatin1String(".AppImage")) ||
            name.endsWith(QLatin1String(".sh")) || name.endsWith(QLatin1String(".deb")))
            return f.absoluteFilePath();
    }
    return QString();
}

bool TmxWebUpdate::Download() {
    LocalFileName = GetLocalFileName();
    // The handler may replace the file name chosen from the page.
    if (OnGetClientFileName) OnGetClientFileName(this, LocalFileName);
    Success = false;
    // Nothing is fetched that could not be started safely afterwards.
    if (!DownloadVerifiable() || LocalFileName.isEmpty()) {
        DoDownloadError();
        return false;
    }
    if (QFileInfo::exists(LocalFileName)) {
        // Overwriting follows uoOverwrite unless OnClientFileExists decides otherwise.
        bool overwrite = (Options & uoOverwrite) != 0;
        if (OnClientFileExists) OnClientFileExists(this, LocalFileName, overwrite);
        if (!overwrite) {
            DoDownloadError();
            return false;
        }
    }
    DoBeforeDownload(LocalFileName);

    // Each fetch truncates its file, has its own redirection budget and deletes a partial file on
    // failure.
    auto fetch = [this](const QString& address, const QString& fileName, QUrl& finalUrl) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            Success = false;
            DoDownloadError();
            return;
        }
        int redirections = MaxRedirections;
        HttpGet(address, &file, true, redirections, &finalUrl);
        file.close();
        if (!Success) QFile::remove(fileName);
    };
    QUrl finalUrl;
    if (Inplace) {
        // The utility goes next to the package, named after the last part of its address.
        InplaceUtilFile = QFileInfo(LocalFileName).absolutePath() + QLatin1Char('/') +
                          QFileInfo(LastPart(PageInplaceUtil)).fileName();
        QUrl utilUrl;
        fetch(PageInplaceUtil, InplaceUtilFile, utilUrl);
        // The utility must have arrived over https on every hop; only then is the package fetched.
        if (Success && !IsHttps(utilUrl)) {
            Success = false;
            DoDownloadError();
        }
        if (Success) fetch(PageDownloadInplace, LocalFileName, finalUrl);
    } else {
        fetch(PageDownload, LocalFileName, finalUrl);
    }
    // Checks only the package: by its final address, or by the announced SHA-256.
    if (Success && !Verified(finalUrl)) {
        QFile::remove(LocalFileName);
        Success = false;
        DoDownloadError();
    }

    ExtractFolder.clear();
    if (Success && QFileInfo(LocalFileName).suffix().toLower() == QLatin1String("zip")) {
        // The folder is emptied first, so files from an earlier update cannot mix in; afterwards
        // LocalFileName points to the program inside.
        ExtractFolder = QFileInfo(LocalFileName).absolutePath() + QStringLiteral("/TervikUpdate/");
        Platform().DeleteFolder(ExtractFolder);
        QDir().mkpath(ExtractFolder);
        try {
            Platform().UnpackZip(LocalFileName, ExtractFolder);
            LocalFileName = ProgramInArchive(ExtractFolder);
        } catch (const EPlatformError&) {
            // A damaged archive, or one that would write outside its folder.
            Platform().DeleteFolder(ExtractFolder);
            LocalFileName.clear();
            Success = false;
            DoDownloadError();
        }
    }
    // The handler receives the final name, which is empty after a failed unpack or when no program
    // was found.
    DoAfterDownload(LocalFileName);
    return Success;
}

void TmxWebUpdate::RunUpdate() {
    // Nothing runs without uoRunUpdate; with uoTerminate, OnBeforeExecute may cancel before the
    // program is ended.
    if (!(Options & uoRunUpdate)) return;
    if (Options & uoTerminate) {
        bool canRun = true;
        if (OnBeforeExecute) OnBeforeExecute(this, canRun);
        if (!canRun) return;
    }
    bool started = false;
    if (Inplace) {
        // The utility gets three quoted parameters: the unpacked folder, the program folder and
        // the program's file name, replacing whatever the page set.
        PageRunParameters = Quoted(ExtractFolder) + QLatin1Char(' ') +
                            Quoted(Platform().ProgramFolder()) + QLatin1Char(' ') +
                            Quoted(QFileInfo(Platform().ProgramFile()).fileName());
        started = !InplaceUtilFile.isEmpty() &&
                  Platform().OpenWithDefaultHandler(InplaceUtilFile, PageRunParameters, QString(),
                                                    false);
    } else {
        started = !LocalFileName.isEmpty() &&
                  Platform().OpenWithDefaultHandler(LocalFileName, PageRunParameters, QString(),
                                                    true);
    }
    if (!started) {
        // The program goes on: it ends only for an update that runs.
        DoCannotExecute();
        return;
    }
    // Ends through TerminateProgram when set, otherwise leaves the event loop with code 0.
    if (Options & uoTerminate) {
        if (TerminateProgram)
            TerminateProgram();
        else
            QCoreApplication::exit(0);
    }
}

// Returns false only while another check runs; every other outcome returns true, with the result
// in Success and the handlers.
bool TmxWebUpdate::CheckForUpdate() {
    if (Busy) return false;
    Busy = true;
    // Clearing this makes GetInfo start at ProductInfo.URL() and not at a page left over from an
    // earlier check.
    PageRedirection.clear();
    DoBeforeGetInfo();
    GetInfo();
    DoAfterGetInfo();
    // A page without the product and its version is no update page (an
    // unreadable page is reported here a second time).
    if ((PageProductName.isEmpty() || PageVersion.isEmpty()) && !Aborted) {
        DoDownloadError();
        Success = false;
    }
    // IsNewerVersion runs only after a good page, so "no update" is never reported for a failed
    // fetch.
    if (!Success || !IsNewerVersion()) {
        Busy = false;
        return true;
    }
    bool canUpdate = true;
    if (OnUpdateAvailable) OnUpdateAvailable(this, ProductInfo.Version, PageVersion, canUpdate);
    // An abort during OnUpdateAvailable also stops the check before anything is downloaded.
    if (!canUpdate || Aborted) {
        Busy = false;
        return true;
    }
    ShowInfo();
    if (!Download()) {
        Busy = false;
        return true;
    }
    RunUpdate();
    Busy = false;
    return true;
}
