// The update check of the Help menu and the automatic one after the start:
// short forwarders to the update dialog.

#include <QAction>
#include <QTimer>

#include "ui/main/GBMain.h"
#include "update/CheckUpdates.h"

void TfrmGBMain::ACheckUpdatesExecute() {
    ShowCheckUpdates(this, false, UpdatePageAddress(), false, Dialogs,
                     [this] { return CheckSaved(); });
}

void TfrmGBMain::Timer1Timer() {
    // Once per start, one second after the window is first shown.
    Timer1->stop();
    if (AAutoUpdate->isChecked())
        ShowCheckUpdates(this, true, UpdatePageAddress(), false, Dialogs,
                         [this] { return CheckSaved(); });
}
