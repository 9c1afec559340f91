/*
 * Runs a modal, fixed-size dialog that checks for a newer program version through a TmxWebUpdate
 * component. The constructor connects each component callback to a member that updates the labels,
 * the progress bar and the install decision. Showing the dialog starts a 500 ms single-shot timer,
 * and its timeout starts the check. The component's callbacks then report no update, an available
 * version, download progress, errors and the run of the downloaded file. Every path that ends the
 * dialog goes through CloseDialog, which stops the timer and aborts the component.
 * ShowCheckUpdates sets Silent, CanEndProgram, Inplace and the URL before exec.
 */
#include "update/CheckUpdates.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "project/FileVersion.h"
#include "project/Folders.h"
#include "project/PlatformServices.h"
#include "project/Product.h"
#include "ui/common/Artwork.h"
#include "ui/common/ElidedLabel.h"
#include "update/WebUpdate.h"

namespace {

// Every widget is placed at fixed pixel positions computed from this client size. For example,
// CloseBtn sits at x = 465 - 20 - 90 = 355 and y = 332 - 16 - 28 = 288.
constexpr int ClientWidth = 465;
constexpr int ClientHeight = 332;

// std::nearbyint follows the current rounding mode; under the default mode halves go to even. So
// 1536 bytes (1.5 KB) becomes 2 and 2560 bytes (2.5 KB) also becomes 2.
int Nearest(double x) {
    return static_cast<int>(std::nearbyint(x));
}

void OpenMakerWebsite() {
    Platform().OpenWithDefaultHandler(QString::fromUtf8(MakerWebAddress), QString(), QString(),
                                      true);
}

} // namespace

QString UpdatePageAddress() {
    // A variable holding only whitespace trims to empty and counts as unset, so the built-in
    // address plus page path is used.
    const QString mirror = qEnvironmentVariable("ZIRAVUZOD_UPDATE_URL").trimmed();
    if (!mirror.isEmpty()) return mirror;
    return QString::fromUtf8(MakerWebAddress) + QString::fromUtf8(UpdatePagePath);
}

// A null dialogs pointer is replaced by TQtDialogs, so Dialogs is never null afterwards. The
// running version and the package flag are read once here and used for the whole check.
TfrmCheckUpdates::TfrmCheckUpdates(std::shared_ptr<IUserDialogs> dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      Dialogs(dialogs ? std::move(dialogs) : std::make_shared<TQtDialogs>()) {
    setObjectName(QStringLiteral("frmCheckUpdates"));
    setWindowTitle(QStringLiteral("Check for updates"));
    setFixedSize(ClientWidth, ClientHeight);
    RunningVersion = ProgramVersion();
    InstalledPackage = ProgramFromPackage();

    Label1 = new QLabel(QStringLiteral("Check for updates"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont title = Label1->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.6);
    Label1->setFont(title);
    Label1->setStyleSheet(QStringLiteral("color: #800000;"));
    Label1->setGeometry(16, 12, ClientWidth - 32, 30);

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("background-color: #000080;"));
    Shape1->setGeometry(16, 44, ClientWidth - 32, 3);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ArtworkPixmap(QStringLiteral(":/artwork/app.svg"), QSize(96, 96),
                                    devicePixelRatioF()));
    Image1->setGeometry(20, 70, 96, 96);

    // Text labels start at column 136, right of the 96-pixel image at x = 20. Their width of 465 -
    // 136 - 20 = 309 leaves a 20-pixel right margin.
    auto label = [this](const char* name, const QString& text, bool bold, int y) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
        l->setGeometry(136, y, ClientWidth - 136 - 20, 20);
        return l;
    };
    Label2 = label("Label2", QStringLiteral("Checking..."), true, 70);
    // The elided label shows first the product URL and later the name of the downloaded file.
    Label4 = new TElidedLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(136, 94, ClientWidth - 136 - 20, 20);
    Label5 = label("Label5", QStringLiteral("Current version:"), true, 130);
    Label6 = label("Label6", QStringLiteral("New version:"), true, 154);
    Label6->hide();

    mbTBXProgressBar1 = new QProgressBar(this);
    mbTBXProgressBar1->setObjectName(QStringLiteral("mbTBXProgressBar1"));
    mbTBXProgressBar1->setRange(0, 100);
    mbTBXProgressBar1->setValue(0);
    mbTBXProgressBar1->setTextVisible(false);
    mbTBXProgressBar1->setGeometry(136, 196, ClientWidth - 136 - 20, 18);
    // The progress bar and the size readout stay hidden until wupdBeforeDownload shows them.
    mbTBXProgressBar1->hide();
    Label3 = label("Label3", QStringLiteral("0 / 0 KB"), false, 218);
    Label3->hide();

    CloseBtn = new QPushButton(QStringLiteral("&Cancel"), this);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setGeometry(ClientWidth - 20 - 90, ClientHeight - 16 - 28, 90, 28);
    connect(CloseBtn, &QPushButton::clicked, this, &TfrmCheckUpdates::CloseBtnClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Because the timer is started from FormShow, the check begins half a second after the dialog
    // appears, not during construction.
    Timer1->setSingleShot(true);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &TfrmCheckUpdates::Timer1Timer);

    // The component and its events.
    wupd = new TmxWebUpdate(this);
    wupd->setObjectName(QStringLiteral("wupd"));
    wupd->Options = uoRunUpdate | uoTerminate | uoOverwrite;
    // Each lambda captures this, and the destructor aborts the component before the dialog's
    // children, wupd among them, are deleted.
    wupd->OnBeforeGetInfo = [this](TmxWebUpdate*) { wupdBeforeGetInfo(); };
    wupd->OnDownload = [this](TmxWebUpdate*, int total, int downloaded) {
        wupdDownload(total, downloaded);
    };
    wupd->OnDownloadError = [this](TmxWebUpdate*) { wupdDownloadError(); };
    wupd->OnNoUpdateFound = [this](TmxWebUpdate*) { wupdNoUpdateFound(); };
    wupd->OnUpdateAvailable = [this](TmxWebUpdate*, const QString& actual,
                                     const QString& newVersion, bool& canUpdate) {
        wupdUpdateAvailable(actual, newVersion, canUpdate);
    };
    wupd->OnAfterShowInfo = [this](TmxWebUpdate*, bool check) { wupdAfterShowInfo(check); };
    wupd->OnGetClientFileName = [this](TmxWebUpdate*, QString& name) {
        wupdGetClientFileName(name);
    };
    wupd->OnBeforeDownload = [this](TmxWebUpdate*, const QString& name) {
        wupdBeforeDownload(name);
    };
    wupd->OnAfterDownload = [this](TmxWebUpdate*, const QString& name) {
        wupdAfterDownload(name);
    };
    wupd->OnCannotExecute = [this](TmxWebUpdate*) { wupdCannotExecute(); };
    wupd->OnBeforeExecute = [this](TmxWebUpdate*, bool& canRun) { wupdBeforeExecute(canRun); };
}

TfrmCheckUpdates::~TfrmCheckUpdates() {
    wupd->Abort();
}

// --- The dialog's own events ---------------------------------------------------------------

void TfrmCheckUpdates::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // FormShow runs on every show event, not only the first.
    FormShow();
}

void TfrmCheckUpdates::FormShow() {
    Label4->SetFullText(wupd->ProductInfo.URL());
    Label5->setText(QStringLiteral("Current version: %1").arg(RunningVersion));
    // The guard keeps a second show from starting another check while one is pending on the timer
    // or already running in the component.
    if (!Timer1->isActive() && !wupd->Busy) Timer1->start();
}

void TfrmCheckUpdates::Timer1Timer() {
    Timer1->stop();
    // The running version is put into ProductInfo just before the check, so it is what
    // CheckForUpdate compares against.
    wupd->ProductInfo.Version = RunningVersion;
    wupd->CheckForUpdate();
}

void TfrmCheckUpdates::CloseBtnClick() {
    // The question is asked only while a transfer runs, and its default answer is no. Answering no
    // returns without closing, so the transfer goes on.
    if (wupd->Busy &&
        !Dialogs->AskYesNo(this, QStringLiteral("Are you sure you want to abort downloading?"),
                           false))
        return;
    // Stopped by the user: that is no error to report.
    wupd->OnDownloadError = nullptr;
    CloseDialog();
}

void TfrmCheckUpdates::reject() {
    // The Escape key and other reject paths go through the same confirmation. Returning without
    // done() keeps the dialog open.
    CloseBtnClick();
}

void TfrmCheckUpdates::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event); // asks through reject() while a transfer runs
    // An ignored event means the user chose to keep the transfer, so Abort runs only when the
    // window really closes.
    if (event->isAccepted()) wupd->Abort();
}

void TfrmCheckUpdates::CloseDialog() {
    // Stopping the timer keeps a pending check from starting after the dialog has ended.
    // done(Rejected) ends exec in ShowCheckUpdates, which does not use the result.
    Timer1->stop();
    wupd->Abort();
    done(QDialog::Rejected);
}

// --- The component's events ---------------------------------------------------------------

void TfrmCheckUpdates::wupdBeforeGetInfo() {}

void TfrmCheckUpdates::wupdDownload(int total, int downloaded) {
    Label3->setText(QStringLiteral("%1 / %2 KB")
                        .arg(Nearest(downloaded / 1024.0))
                        .arg(Nearest(total / 1024.0)));
    // A total of zero would divide by zero, so the bar is left unchanged. For example, total
    // 2048000 and downloaded 512000 show "500 / 2000 KB" and 25 on the bar.
    if (total != 0)
        mbTBXProgressBar1->setValue(Nearest(double(downloaded) / double(total) * 100.0));
    repaint();
    // Repainting and processing events inside the callback keep the labels current and let clicks
    // such as Cancel be handled while the transfer is in progress.
    QApplication::processEvents();
}

void TfrmCheckUpdates::wupdDownloadError() {
    // One check reports at most one error.
    wupd->OnDownloadError = nullptr;
    // In silent mode a failed check closes without a message. Otherwise the error is shown and the
    // dialog stays open.
    if (Silent)
        CloseDialog();
    else
        Dialogs->ShowError(this, QStringLiteral("Error accessing data from the web!"));
}

void TfrmCheckUpdates::wupdNoUpdateFound() {
    // Only a visible check reports the result; the dialog stays open with its button caption
    // changed to Close.
    if (Silent) {
        CloseDialog();
        return;
    }
    Label6->setText(QStringLiteral("You have the latest version"));
    Label6->show();
    CloseBtn->setText(QStringLiteral("&Close"));
}

void TfrmCheckUpdates::wupdUpdateAvailable(const QString& /*actualVersion*/,
                                           const QString& newVersion, bool& canUpdate) {
    Label6->setText(QStringLiteral("New version: %1").arg(newVersion));
    Label6->show();
    // The major version is taken as the first two characters. "5.3" against "4.9" compares "5."
    // with "4." and refuses the update. This test comes before the package and download tests, so
    // it applies to every copy.
    if (newVersion.left(2) != RunningVersion.left(2)) {
        // A new major version is not installed over this one.
        Dialogs->ShowWarning(
            this, QStringLiteral("A new major version of the software is available at the "
                                 "QuorvaneWeb website.\nPlease visit the website to obtain it."));
        canUpdate = false;
        CloseDialog();
        return;
    }
    // For a package-manager copy the download is always refused; the user can only be sent to the
    // website.
    if (InstalledPackage) {
        canUpdate = false;
        if (Dialogs->AskYesNo(
                this,
                QStringLiteral("A new version of the software (%1) is available at the "
                               "QuorvaneWeb website.\nThis copy was installed with the system's "
                               "package manager, which installs its updates as well.\nDo you "
                               "want to open the website to obtain the new package?")
                    .arg(newVersion),
                false))
            OpenMakerWebsite();
        CloseDialog();
        return;
    }
    if (!wupd->DownloadVerifiable()) {
        // The update could not be told apart from a forged one: it is not
        // fetched, the user may get it from the website instead.
        canUpdate = false;
        if (Dialogs->AskYesNo(
                this,
                QStringLiteral("A new version of the software (%1) is available at the "
                               "QuorvaneWeb website, but it cannot be downloaded safely from "
                               "here.\nDo you want to open the website to obtain it?")
                    .arg(newVersion),
                false))
            OpenMakerWebsite();
        CloseDialog();
        return;
    }
    // Installing is the default answer. Yes leaves the dialog open while the component goes on to
    // download; no closes it.
    canUpdate = Dialogs->AskYesNo(
        this,
        QStringLiteral("There is new version of software available for \r\ndownload at the "
                       "QuorvaneWeb website.\r\n\r\rDo you want to install new version? Program "
                       "will be restarted."),
        true);
    if (!canUpdate) CloseDialog();
}

void TfrmCheckUpdates::wupdAfterShowInfo(bool checkForUpdate) {
    // A false flag closes the dialog; true leaves it open for the steps that follow.
    if (!checkForUpdate) CloseDialog();
}

void TfrmCheckUpdates::wupdGetClientFileName(QString& fileName) {
    // Downloads go to the Update folder of the program's application data.
    const QString appData = AppDataFolder();
    // With no application data folder the proposed file name stays unchanged.
    if (appData.isEmpty()) return;
    const QString folder = appData + QStringLiteral("Update/");
    QDir().mkpath(folder);
    // Only the proposed name's file part is kept, placed in the Update folder.
    fileName = folder + QFileInfo(fileName).fileName();
}

void TfrmCheckUpdates::wupdBeforeDownload(const QString& fileName) {
    // This switches the dialog from checking to downloading and restarts the bar at 0 for the new
    // file.
    Label2->setText(QStringLiteral("Downloading..."));
    Label4->SetFullText(fileName);
    Label4->setToolTip(fileName);
    mbTBXProgressBar1->setValue(0);
    Label3->show();
    mbTBXProgressBar1->show();
}

void TfrmCheckUpdates::wupdAfterDownload(const QString& /*fileName*/) {
    Label3->hide();
    mbTBXProgressBar1->hide();
}

void TfrmCheckUpdates::wupdCannotExecute() {
    Dialogs->ShowError(this, QStringLiteral("Error executing downloaded file!"));
}

void TfrmCheckUpdates::wupdBeforeExecute(bool& canRun) {
    // An unset CanEndProgram means the program may end. A false answer refuses the run and closes
    // the dialog.
    canRun = !CanEndProgram || CanEndProgram();
    if (!canRun) CloseDialog();
}

void ShowCheckUpdates(QWidget* owner, bool silent, const QString& url, bool inplace,
                      std::shared_ptr<IUserDialogs> dialogs,
                      std::function<bool()> canEndProgram) {
    // The dialog lives on the stack for the length of exec. Each setting below is made before
    // exec, so the show event and the callbacks already see them.
    TfrmCheckUpdates dialog(std::move(dialogs), owner);
    dialog.Silent = silent;
    dialog.CanEndProgram = std::move(canEndProgram);
    dialog.wupd->Inplace = inplace;
    dialog.wupd->ProductInfo.SetURL(url);
    // The dialog's center is moved onto the owner window's center. For an owner at (100, 100)
    // sized 800 x 600, the center is (499, 399); minus (232, 165) for a 465 x 332 dialog, that
    // moves it to (267, 234).
    if (owner) dialog.move(owner->window()->geometry().center() - dialog.rect().center());
    dialog.exec();
}
