/*
 * Holds the process-wide platform services and the system implementation built on Qt and the C++
 * filesystem library. Platform() builds a TSystemPlatform on first use unless SetPlatform has
 * installed another. Replacing the services destroys the old object, so references taken from
 * Platform() must not be kept across a call to SetPlatform. Dates cross this unit as day counts
 * from DayZero, converted both ways by DateFromDays and DaysFromDate.
 */
#include "project/PlatformServices.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include "project/ZipArchive.h"

namespace {

// A function-local static, so the holder exists before any caller uses it, whatever order the
// static objects start in.
std::unique_ptr<IPlatformServices>& Current() {
    static std::unique_ptr<IPlatformServices> services;
    return services;
}

QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// The program's own file; without an application object (command-line use,
// early start) the kernel's link to the running executable.
QString RunningProgram() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? QString() : QString::fromStdString(self.string());
}

} // namespace

namespace {
// Day 0 of the day count: 2.7 drops to 2 days and gives 1900-01-01.
const QDate DayZero(1899, 12, 30);
}

QDate DateFromDays(double days) {
    // The whole days of the number, its fraction (the time of day) dropped
    // toward zero as the date part of a day count is: -1.5 is 1899-12-29.
    return std::isfinite(days) && std::fabs(days) < 1e9
               ? DayZero.addDays(static_cast<qint64>(std::trunc(days)))
               : QDate();
}

double DaysFromDate(const QDate& date) {
    // An invalid date becomes 0, which reads back as DayZero itself rather than as no date.
    return date.isValid() ? double(DayZero.daysTo(date)) : 0.0;
}

IPlatformServices& Platform() {
    auto& services = Current();
    // Also rebuilds the system services after SetPlatform(nullptr).
    if (!services) services = std::make_unique<TSystemPlatform>();
    return *services;
}

void SetPlatform(std::unique_ptr<IPlatformServices> services) {
    Current() = std::move(services);
}

TSystemPlatform::TSystemPlatform() : Locale_(QLocale::system()) {}

QChar TSystemPlatform::DecimalSeparator() const {
    const QString s = Locale_.decimalPoint();
    // A locale with no decimal point falls back to '.', and one with no group separator falls back
    // to ','. Only the first character of a longer separator is kept.
    return s.isEmpty() ? QLatin1Char('.') : s.front();
}

QChar TSystemPlatform::ThousandSeparator() const {
    const QString s = Locale_.groupSeparator();
    return s.isEmpty() ? QLatin1Char(',') : s.front();
}

QString TSystemPlatform::ShortDate(double date) const {
    return Locale_.toString(DateFromDays(date), QLocale::ShortFormat);
}

std::optional<QString> TSystemPlatform::SpecialFolderPath(TSpecialFolder folder) const {
    const QString path = QStandardPaths::writableLocation(
        folder == TSpecialFolder::Documents ? QStandardPaths::DocumentsLocation
                                            : QStandardPaths::GenericDataLocation);
    if (path.isEmpty()) return std::nullopt;
    return QDir::cleanPath(path);
}

QString TSystemPlatform::ProgramFile() const {
    return RunningProgram();
}

QString TSystemPlatform::ProgramFolder() const {
    const QString file = RunningProgram();
    return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
}

bool TSystemPlatform::OpenWithDefaultHandler(const QString& target, const QString& parameters,
                                             const QString& workFolder, bool /*shown*/) {
    // Desktop programs here have no "hidden" start: a started program shows
    // whatever windows it has.
    const QUrl url(target);
    // Only a scheme of two or more letters, other than file, goes to the URL handler. A path such
    // as C:/x, whose one-letter prefix parses as a scheme, is treated as a file.
    if (!url.scheme().isEmpty() && url.scheme().size() > 1 && !url.isLocalFile())
        return QDesktopServices::openUrl(url);
    const QString file = url.isLocalFile() ? url.toLocalFile() : target;
    const QFileInfo info(file);
    if (!info.exists()) return false;
    // Only an executable regular file is started, with parameters split as a shell would split
    // them and workFolder as its working folder. Other files and folders open in their default
    // handler, and parameters and workFolder are then unused.
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                                       workFolder);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

QString TSystemPlatform::TempFolder() const {
    const QString temp = QDir::tempPath();
    return temp.isEmpty() ? QString() : WithSeparator(temp);
}

void TSystemPlatform::DeleteFolder(const QString& folder) {
    if (folder.isEmpty()) return;
    std::error_code ec;
    // Errors go into ec and are dropped, so a folder that cannot be fully removed is left partly
    // in place without notice.
    std::filesystem::remove_all(folder.toStdString(), ec);
}

void TSystemPlatform::UnpackZip(const QString& archive, const QString& targetFolder) {
    UnpackZipArchive(archive.toStdString(), targetFolder.toStdString());
}

QSize TSystemPlatform::DesktopWorkArea() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the returned size is invalid.
    return screen ? screen->availableGeometry().size() : QSize();
}
