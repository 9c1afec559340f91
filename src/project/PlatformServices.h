// The operating-system services that several parts of the program use: the
// user's number and date settings, special folders, the program's own file,
// opening a file or web address with its default handler, the temporary
// folder, folder deletion, zip unpacking and the desktop work area.
//
// Everything goes through one small interface so that the window and the
// update component can be tested with a fake (SetPlatform).
#pragma once

#include <memory>
#include <optional>

#include <QChar>
#include <QDate>
#include <QLocale>
#include <QSize>
#include <QString>

#include "engine/Errors.h"

// A platform operation that failed; the message is for the user.
class EPlatformError : public EGBError {
public:
    using EGBError::EGBError;
};

enum class TSpecialFolder {
    Documents, // the user's documents folder
    AppData,   // the per-user application-data folder
};

class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;

    // Locale: number separators and the short date format.
    virtual QChar DecimalSeparator() const = 0;
    virtual QChar ThousandSeparator() const = 0;
    // A date given as days since 1899-12-30, in the locale's short format.
    virtual QString ShortDate(double date) const = 0;

    // An absolute path without a trailing separator, or nothing.
    virtual std::optional<QString> SpecialFolderPath(TSpecialFolder folder) const = 0;

    // Full path of the running program file, and its folder.
    virtual QString ProgramFile() const = 0;
    virtual QString ProgramFolder() const = 0;

    // Opens a file or a web address with its default handler ("open"). An
    // executable file is started with the parameters in the working folder.
    // Returns false when nothing could be started (a missing file, say).
    virtual bool OpenWithDefaultHandler(const QString& target, const QString& parameters,
                                        const QString& workFolder, bool shown) = 0;

    // The temporary folder, ending in a separator; empty when there is none.
    virtual QString TempFolder() const = 0;
    // Removes a folder and everything in it, without questions or messages.
    virtual void DeleteFolder(const QString& folder) = 0;
    // Unpacks every item of a zip archive into the target folder; throws
    // EPlatformError for a damaged or unsafe archive.
    virtual void UnpackZip(const QString& archive, const QString& targetFolder) = 0;

    // Width and height of the desktop area not covered by task bars.
    virtual QSize DesktopWorkArea() const = 0;
};

// The services of this computer, through Qt and libzip.
class TSystemPlatform : public IPlatformServices {
public:
    TSystemPlatform();

    // The locale whose separators and date format are used (the system's
    // unless a test sets another).
    void SetLocale(const QLocale& locale) { Locale_ = locale; }
    const QLocale& Locale() const { return Locale_; }

    QChar DecimalSeparator() const override;
    QChar ThousandSeparator() const override;
    QString ShortDate(double date) const override;
    std::optional<QString> SpecialFolderPath(TSpecialFolder folder) const override;
    QString ProgramFile() const override;
    QString ProgramFolder() const override;
    bool OpenWithDefaultHandler(const QString& target, const QString& parameters,
                                const QString& workFolder, bool shown) override;
    QString TempFolder() const override;
    void DeleteFolder(const QString& folder) override;
    void UnpackZip(const QString& archive, const QString& targetFolder) override;
    QSize DesktopWorkArea() const override;

private:
    QLocale Locale_;
};

// Dates of the design record: days since 1899-12-30, whole days.
QDate DateFromDays(double days);
double DaysFromDate(const QDate& date);

// The services in use: the system's unless replaced.
IPlatformServices& Platform();
// Replaces the services (tests); nullptr goes back to the system's.
void SetPlatform(std::unique_ptr<IPlatformServices> services);
