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

// Where the example projects are for a program in `programFolder`: beside
// it (a program run from its build folder), or else in ../share/ziravuzod/
// (an installed program); the program's folder when neither has them. With
// a trailing separator.
QString FindExampleFolder(const QString& programFolder);
// The same for the running program.
QString ExampleProjectsFolder();

// Whether the running program was installed by the system's package manager
// (its file is listed among the files of the installed ziravuzod package):
// such a copy is updated by a new package, not by running an installer.
bool ProgramFromPackage();
// The rule itself: `programFile` is one of the lines of the package's file
// list `listFile`.
bool PackageListsFile(const QString& listFile, const QString& programFile);
