/*
 * Applies the product's font, names, icon and example-project folder to a freshly created
 * QApplication, with ProductFont choosing the face and size used everywhere.
 */
#include "ui/common/AppSetup.h"

#include <algorithm>

#include <QApplication>
#include <QFontDatabase>
#include <QIcon>

#include "engine/GBClasses.h"
#include "project/Folders.h"
#include "project/Product.h"
#include "ui/common/Artwork.h"

QFont ProductFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // One point below the desktop size but never under 8: a 9-point desktop gives 8, and an
    // 8-point one stays 8.
    font.setPointSizeF(std::max(8.0, font.pointSizeF() - 1.0));
    return font;
}

void SetUpApplication() {
    QApplication::setFont(ProductFont());
    QCoreApplication::setOrganizationName(QString::fromUtf8(MakerName));
    QCoreApplication::setApplicationName(QString::fromUtf8(ProductName));
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(ArtworkPixmap(QStringLiteral(":/artwork/app.svg"), QSize(size, size)));
    QApplication::setWindowIcon(icon);
    TGBData::SetExampleFolder(ExampleProjectsFolder().toStdString());
}
