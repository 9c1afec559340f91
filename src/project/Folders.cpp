#include "project/Folders.h"

#include <QDir>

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
    QDir().mkpath(folder);
    return folder;
}

QString ProjectsFolder() {
    const QString folder = DocumentsFolder() + ProductFolder;
    QDir().mkpath(folder);
    return folder;
}

QString ProgramFolder() {
    const QString folder = Platform().ProgramFolder();
    return folder.isEmpty() ? QString() : WithSeparator(folder);
}
