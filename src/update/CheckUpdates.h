// The update dialog: runs one check with the update component and shows its
// progress — the address being read, the running and the published version,
// the download — and the questions and messages around installing. A silent
// check (the automatic one after the program starts) closes without a word
// when there is nothing to report.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QString>

#include "ui/common/UserDialogs.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TElidedLabel;
class TmxWebUpdate;

class TfrmCheckUpdates : public QDialog {
    Q_OBJECT

public:
    // FormCreate. The dialogs default to the real message boxes.
    explicit TfrmCheckUpdates(std::shared_ptr<IUserDialogs> dialogs = nullptr,
                              QWidget* parent = nullptr);
    ~TfrmCheckUpdates() override;

    TmxWebUpdate* wupd = nullptr;
    bool Silent = false;
    // The running version compared with the published one.
    QString RunningVersion;
    // This copy came with the system's package manager: updates come as a
    // new package, from the website, and no installer is run over it.
    bool InstalledPackage = false;
    // Asked before the program ends to let an installer run (an unsaved
    // project, say); false abandons the update. Unset: the program may end.
    std::function<bool()> CanEndProgram;

    QLabel* Label1 = nullptr; // title
    QFrame* Shape1 = nullptr; // bar under the title
    QLabel* Image1 = nullptr; // picture on the left
    QLabel* Label2 = nullptr; // status
    TElidedLabel* Label4 = nullptr; // address, later the file being downloaded
    QLabel* Label5 = nullptr; // running version
    QLabel* Label6 = nullptr; // published version, or that there is none
    QLabel* Label3 = nullptr; // download amount
    QProgressBar* mbTBXProgressBar1 = nullptr;
    QPushButton* CloseBtn = nullptr;
    QTimer* Timer1 = nullptr; // starts the check once the dialog is on screen

    void FormShow();
    void Timer1Timer();
    void CloseBtnClick();

    // Handlers of the component's events.
    void wupdBeforeGetInfo();
    void wupdDownload(int total, int downloaded);
    void wupdDownloadError();
    void wupdNoUpdateFound();
    void wupdUpdateAvailable(const QString& actualVersion, const QString& newVersion,
                             bool& canUpdate);
    void wupdAfterShowInfo(bool checkForUpdate);
    void wupdGetClientFileName(QString& fileName);
    void wupdBeforeDownload(const QString& fileName);
    void wupdAfterDownload(const QString& fileName);
    void wupdCannotExecute();
    void wupdBeforeExecute(bool& canRun);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override; // FormClose
    void reject() override;                       // Escape and the window's close button

private:
    // Closes the dialog from the check's own handlers.
    void CloseDialog();

    std::shared_ptr<IUserDialogs> Dialogs;
};

// Runs a check in a modal update dialog. `canEndProgram` is asked before the
// program ends for an installer.
void ShowCheckUpdates(QWidget* owner, bool silent, const QString& url, bool inplace,
                      std::shared_ptr<IUserDialogs> dialogs = nullptr,
                      std::function<bool()> canEndProgram = nullptr);

// The address of the update information page: the maker's, unless the
// environment variable ZIRAVUZOD_UPDATE_URL names another (a company's own
// mirror).
QString UpdatePageAddress();
