#include "ui/common/AppSetup.h"

#include <QApplication>
#include <QIcon>

#include "engine/GBClasses.h"
#include "project/Folders.h"
#include "project/Product.h"
#include "ui/common/Artwork.h"

void SetUpApplication() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(MakerName));
    QCoreApplication::setApplicationName(QString::fromUtf8(ProductName));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ArtworkPixmap(QStringLiteral(":/artwork/app.svg"), QSize(size, size)));
    QApplication::setWindowIcon(icon);
    TGBData::SetExampleFolder(ProgramFolder().toStdString());
}
