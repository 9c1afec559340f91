// The program's folders: where project dialogs start, where downloaded
// updates go, and the program's own folder with the example projects.
#pragma once

#include <QString>

// Shell folder identifiers the program asks for.
inline constexpr int CSIDL_PERSONAL = 5; // the user's documents folder
inline constexpr int CSIDL_APPDATA = 26; // the per-user application-data folder

// The folder's path with a trailing separator, or empty when it cannot be named.
QString SpecialFolder(int folderId);
QString DocumentsFolder();
// Application-data folder + "Zirav Uzod/", created; empty when the folder
// cannot be named.
QString AppDataFolder();
// Documents folder + "Zirav Uzod/" with every missing folder created; the
// relative "Zirav Uzod/" when the documents folder cannot be named.
QString ProjectsFolder();
// Folder of the running program, with a trailing separator.
QString ProgramFolder();
