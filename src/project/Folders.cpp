/*
 * Names the program's folders through the current Platform() services and adds a trailing slash to
 * every non-empty path. Only the documents and application-data identifiers map to a folder; any
 * other identifier gives an empty string. The two product folders are created on each call.
 * FindExampleFolder and PackageListsFile check files on disk rather than relying on the paths they
 * are given.
 */
#include "project/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "engine/GBClasses.h"

#include "project/PlatformServices.h"

namespace {
const QString ProductFolder = QStringLiteral("Zirav Uzod/");

QString WithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString SpecialFolder(int folderId) {
    std::optional<QString> path;
    if (folderId == CSIDL_PERSONAL)
        path = Platform().SpecialFolderPath(TSpecialFolder::Documents);
    else if (folderId == CSIDL_APPDATA)
        path = Platform().SpecialFolderPath(TSpecialFolder::AppData);
    if (!path || path->isEmpty()) return QString();
    return WithSeparator(*path);
}

QString DocumentsFolder() {
    return SpecialFolder(CSIDL_PERSONAL);
}

QString AppDataFolder() {
    const QString base = SpecialFolder(CSIDL_APPDATA);
    if (base.isEmpty()) return QString();
    const QString folder = base + ProductFolder;
    // mkpath also creates any missing parents and succeeds when the folder already exists, so
    // repeated calls are harmless.
    QDir().mkpath(folder);
    return folder;
}

QString ProjectsFolder() {
    // Not checked for empty: without a documents folder the result is the relative product folder,
    // which is created under the current working folder.
    const QString folder = DocumentsFolder() + ProductFolder;
    QDir().mkpath(folder);
    return folder;
}

QString ProgramFolder() {
    const QString folder = Platform().ProgramFolder();
    return folder.isEmpty() ? QString() : WithSeparator(folder);
}

QString FindExampleFolder(const QString& programFolder) {
    const QString beside = WithSeparator(programFolder);
    const QString english = QString::fromUtf8(TGBData::EnglishExampleName);
    if (QFileInfo::exists(beside + english)) return beside;
    // cleanPath folds the "..", so /usr/bin/ gives /usr/share/ziravuzod.
    const QString shared = QDir::cleanPath(beside + QStringLiteral("../share/ziravuzod"));
    if (QFileInfo::exists(shared + QLatin1Char('/') + english)) return WithSeparator(shared);
    return beside;
}

QString ExampleProjectsFolder() {
    return FindExampleFolder(ProgramFolder());
}

bool PackageListsFile(const QString& listFile, const QString& programFile) {
    QFile list(listFile);
    if (programFile.isEmpty() || !list.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    // Canonical paths resolve links and dots on both sides, so a listed path that reaches the
    // program through a link still matches.
    const QByteArray wanted = QFileInfo(programFile).canonicalFilePath().toUtf8();
    while (!list.atEnd()) {
        const QByteArray line = list.readLine().trimmed();
        if (!line.isEmpty() && QFileInfo(QString::fromUtf8(line)).canonicalFilePath().toUtf8() == wanted)
            return true;
    }
    return false;
}

bool ProgramFromPackage() {
    return PackageListsFile(QStringLiteral("/var/lib/dpkg/info/ziravuzod.list"),
                            Platform().ProgramFile());
}
