// The program: splash window, then the main window and its message loop.

#include <QApplication>

#include "ui/common/AppSetup.h"
#include "ui/main/GBMain.h"
#include "ui/main/Splash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SetUpApplication();

    auto* splash = new TfrmSplash; // frees itself when it closes
    splash->show();
    app.processEvents();

    TfrmGBMain window;
    window.show();
    splash->raise();
    return app.exec();
}
