// The program: splash window, then the main window and its message loop.

#include <QApplication>
#include <QIcon>

#include "Folders.h"
#include "GBClasses.h"
#include "GBMain.h"
#include "Globals.h"
#include "Product.h"
#include "Splash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvanestead"));
    QCoreApplication::setApplicationName(QString::fromUtf8(ProductName));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ArtworkPixmap(QStringLiteral(":/artwork/app.svg"), QSize(size, size)));
    QApplication::setWindowIcon(icon);

    // The example projects beside the program supply the defaults of New.
    TGBData::SetExampleFolder(ProgramFolder().toStdString());

    auto* splash = new TfrmSplash; // frees itself when it closes
    splash->show();
    app.processEvents();

    TfrmGBMain window;
    window.show();
    splash->raise();
    return app.exec();
}
