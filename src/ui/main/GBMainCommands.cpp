// The commands of the menus and the toolbar, the logo of the header, the
// pictures and the links that open other windows.

#include <cmath>

#include <QAction>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "project/PlatformServices.h"
#include "project/Product.h"
#include "project/Settings.h"
#include "ui/common/Artwork.h"
#include "ui/common/ClickableLabel.h"
#include "ui/main/About.h"
#include "ui/main/GBMain.h"
#include "ui/main/ImgZoom.h"
#include "units/ConvertUnits.h"

namespace {

const QString ProjectFilter =
    QStringLiteral("Quorvanestead Zirav Uzod files (*.qbx);;All Files (*.*)");
const QString LogoFilter = QStringLiteral("JPEG files (*.jpg *.jpeg)");
const QString NotSavedQuestion = QStringLiteral("File is not saved. Do you want to save it now?");

// One command of the menus and the toolbar.
struct TActionRow {
    QAction* TfrmGBMain::*Action;
    const char* Name;
    const char* Caption;
    const char* Hint;
    QKeyCombination Shortcut; // none: Qt::Key_unknown
    const char* Icon;         // artwork name; nullptr for none
    void (TfrmGBMain::*Handler)();
};

} // namespace

void TfrmGBMain::CreateActions() {
    const TActionRow rows[] = {
        {&TfrmGBMain::ANew, "ANew", "&New", "New project", Qt::CTRL | Qt::Key_N, "new",
         &TfrmGBMain::ANewExecute},
        {&TfrmGBMain::AOpen, "AOpen", "&Open", "Open saved project", Qt::CTRL | Qt::Key_O, "open",
         &TfrmGBMain::AOpenExecute},
        {&TfrmGBMain::ASave, "ASave", "&Save", "Save project", Qt::CTRL | Qt::Key_S, "save",
         &TfrmGBMain::ASaveExecute},
        {&TfrmGBMain::ASaveAs, "ASaveAs", "Save &As...", "Save project as", Qt::Key_unknown,
         nullptr, &TfrmGBMain::ASaveAsExecute},
        {&TfrmGBMain::APrint, "APrint", "&Print", "Print project", Qt::CTRL | Qt::Key_P, "print",
         &TfrmGBMain::APrintExecute},
        {&TfrmGBMain::AExportPdf, "AExportPdf", "&Export PDF...", "Write the report as a PDF file",
         Qt::CTRL | Qt::Key_E, nullptr, &TfrmGBMain::AExportPdfExecute},
        {&TfrmGBMain::AExit, "AExit", "E&xit", "Exit application", Qt::Key_unknown, nullptr,
         &TfrmGBMain::AExitExecute},
        {&TfrmGBMain::AAbout, "AAbout", "&About", "About program", Qt::Key_unknown, nullptr,
         &TfrmGBMain::AAboutExecute},
        {&TfrmGBMain::AWeb, "AWeb", "&Website", "Go to website", Qt::Key_unknown, "website",
         &TfrmGBMain::AWebExecute},
        {&TfrmGBMain::AAutoUpdate, "AAutoUpdate", "A&utomatically Check for Updates", "",
         Qt::Key_unknown, nullptr, &TfrmGBMain::AAutoUpdateExecute},
        {&TfrmGBMain::ACheckUpdates, "ACheckUpdates", "&Check for Updates Now", "", Qt::Key_unknown,
         nullptr, &TfrmGBMain::ACheckUpdatesExecute},
        {&TfrmGBMain::AFindReinforcement, "AFindReinforcement", "&Find Reinforcement...",
         "Search the cheapest reinforcement that passes", Qt::CTRL | Qt::Key_F, nullptr,
         &TfrmGBMain::AFindReinforcementExecute},
    };
    for (const TActionRow& row : rows) {
        auto* action = new QAction(QString::fromUtf8(row.Caption), this);
        this->*row.Action = action;
        action->setObjectName(QString::fromLatin1(row.Name));
        action->setToolTip(QString::fromUtf8(row.Hint));
        action->setStatusTip(QString::fromUtf8(row.Hint));
        if (row.Shortcut.key() != Qt::Key_unknown) action->setShortcut(QKeySequence(row.Shortcut));
        if (row.Icon) {
            QIcon icon;
            const QString file =
                QStringLiteral(":/artwork/%1.svg").arg(QString::fromLatin1(row.Icon));
            for (int size : {16, 24, 32, 48})
                icon.addPixmap(ArtworkPixmap(file, QSize(size, size)));
            action->setIcon(icon);
        }
        const auto handler = row.Handler;
        connect(action, &QAction::triggered, this, [this, action, handler] {
            RunCommand([this, action, handler] {
                ActionList1Execute(action);
                (this->*handler)();
            });
        });
    }
    AAutoUpdate->setCheckable(true);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addActions({ANew, AOpen, ASave, ASaveAs});
    file->addSeparator();
    file->addActions({APrint, AExportPdf});
    file->addSeparator();
    file->addAction(AExit);
    QMenu* tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("Tools1"));
    tools->addAction(AFindReinforcement);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addActions({AAbout, AWeb});
    help->addSeparator();
    help->addActions({AAutoUpdate, ACheckUpdates});

    QToolBar* toolBar = addToolBar(QStringLiteral("Toolbar"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({ANew, AOpen, ASave});
    toolBar->addSeparator();
    toolBar->addAction(APrint);
    toolBar->addSeparator();
    toolBar->addAction(AWeb);
}

void TfrmGBMain::RunCommand(const std::function<void()>& command) {
    try {
        command();
    } catch (const EGBError& e) {
        ReportError(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        Dialogs->ShowInternalError(this, QString::fromUtf8(e.what()));
    } catch (...) {
        Dialogs->ShowInternalError(this, QStringLiteral("An unknown error occurred."));
    }
}

void TfrmGBMain::ReportError(const QString& message) {
    Dialogs->ShowError(this, message);
}

void TfrmGBMain::ActionList1Execute(QAction* action) {
    // Save and Print first read the field being edited and recalculate, so
    // the file or the report holds what the user sees; the search starts
    // from it too.
    if (action == ASave || action == ASaveAs || action == APrint || action == AExportPdf ||
        action == AFindReinforcement)
        ComboBox1Exit(focusWidget());
}

bool TfrmGBMain::CheckSaved() {
    if (Modified) {
        switch (Dialogs->AskYesNoCancel(this, NotSavedQuestion)) {
        case TAnswer::Yes:
            ASaveExecute();
            break;
        case TAnswer::No:
            SetModified(false);
            break;
        case TAnswer::Cancel:
            break;
        }
    }
    return !Modified;
}

void TfrmGBMain::ANewExecute() {
    if (!CheckSaved()) return;
    Data->SetDefaults();
    FileName.clear();
    Edit28->clear();
    LogoPicture.reset();
    ShowLogoPicture();
    LayoutLogo();
    Edit33->clear();
    Edit27->clear();
    Edit29->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    SIUnits = Data->Units == 1;
    SetUnits();
    FillBarCombos();
    DisplayDesign();
    ReadInputs();
    SetModified(false);
    FocusFirstInput();
    SetTitle();
}

void TfrmGBMain::AOpenExecute() {
    if (!CheckSaved()) return;
    const QString proposed =
        FileName.isEmpty() ? ProjectsFolder + QStringLiteral("*.qbx") : FileName;
    const QString chosen =
        Dialogs->OpenFileName(this, QStringLiteral("Open"), proposed, ProjectFilter);
    if (chosen.isEmpty()) return;
    OpenProject(chosen);
}

void TfrmGBMain::OpenProject(const QString& fileName) {
    FileName = fileName;
    bool opened = false;
    RunCommand([this, &opened] {
        Data->LoadFromFile(FileName.toStdString());
        SIUnits = Data->Units == 1;
        SetUnits();
        FillBarCombos();
        DisplayDesign();
        SetModified(false);
        opened = true;
    });
    // After a failure the panel keeps the previous values, untitled.
    if (!opened) FileName.clear();
    FocusFirstInput();
    SetTitle();
}

bool TfrmGBMain::SaveTo(const QString& fileName) {
    // A failed save is reported and leaves the project modified.
    try {
        Data->SaveToFile(fileName.toStdString());
    } catch (const EGBError& e) {
        ReportError(QString::fromUtf8(e.what()));
        return false;
    }
    SetModified(false);
    return true;
}

void TfrmGBMain::ASaveExecute() {
    if (FileName.isEmpty()) {
        ASaveAsExecute();
        return;
    }
    SaveTo(FileName);
}

void TfrmGBMain::ASaveAsExecute() {
    const QString proposed =
        FileName.isEmpty() ? ProjectsFolder + QStringLiteral("*.qbx") : FileName;
    const QString chosen = Dialogs->SaveFileName(this, QStringLiteral("Save"), proposed,
                                                 ProjectFilter, QStringLiteral("qbx"));
    if (chosen.isEmpty()) return;
    // The project takes the new name only when it was saved under it.
    if (!SaveTo(chosen)) return;
    FileName = chosen;
    SetTitle();
}

void TfrmGBMain::AExitExecute() {
    close();
}

void TfrmGBMain::AAboutExecute() {
    ShowAbout(this);
}

void TfrmGBMain::AWebExecute() {
    if (!Platform().OpenWithDefaultHandler(QString::fromUtf8(MakerWebAddress), QString(), QString(),
                                           true))
        ReportError(QStringLiteral("Cannot open ") + QString::fromUtf8(MakerWebAddress));
}

void TfrmGBMain::AAutoUpdateExecute() {
    WriteAutoUpdates(AAutoUpdate->isChecked());
}

// --- Logo, pictures and links
// ----------------------------------------------------------------------

void TfrmGBMain::ShowLogoPicture() {
    if (LogoPicture) {
        try {
            Logo->setPixmap(QPixmap::fromImage(JpegToImage(*LogoPicture)));
            return;
        } catch (const std::exception&) {
            // A logo that decoded when it was loaded decodes again; should it
            // not, the slot stays empty rather than the window failing.
        }
    }
    Logo->clear();
}

void TfrmGBMain::LayoutLogo() {
    QWidget* header = Logo->parentWidget();
    int width = 0, height = LogoHeight;
    if (LogoPicture) LogoBoxSize(LogoPicture->Width(), LogoPicture->Height(), width, height);
    const int left = header->width() - width - LogoRightMargin - (LogoSlotWidth - width) / 2;
    Logo->setGeometry(left, (header->height() - height) / 2, width, height);
    Logo->setVisible(width > 0);
}

void TfrmGBMain::Button1Click() {
    const QString chosen = Dialogs->OpenFileName(
        this, QStringLiteral("Open"), ProjectsFolder + QStringLiteral("*.jpg"), LogoFilter);
    if (chosen.isEmpty()) return;
    Data->LoadLogoFromFile(chosen.toStdString()); // an error leaves the logo as it was
    LogoPicture = *Data->Logo;
    ShowLogoPicture();
    LayoutLogo();
    SetModified(true);
}

void TfrmGBMain::Button3Click() {
    Data->SetLogo(nullptr);
    LogoPicture.reset();
    ShowLogoPicture();
    LayoutLogo();
    SetModified(true);
}

void TfrmGBMain::SpeedButton3Click() {
    const QSize size(560, 360);
    ZoomPicture(this,
                ArtworkPixmap(QStringLiteral(":/artwork/loading.svg"), size, devicePixelRatioF()));
}

