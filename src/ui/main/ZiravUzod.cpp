// The program: splash window, then the main window and its message loop.
//
//   ziravuzod [PROJECT.qbx]

#include <QApplication>
#include <QFileInfo>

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
    // A project given to the program (a double click in the file manager).
    const QStringList args = QApplication::arguments();
    if (args.size() > 1 && !args[1].startsWith(QLatin1Char('-')))
        window.OpenProject(QFileInfo(args[1]).absoluteFilePath());
    splash->raise();
    return app.exec();
}
