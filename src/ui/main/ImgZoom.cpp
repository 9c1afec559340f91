#include "ui/main/ImgZoom.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

void ZoomPicture(QWidget* owner, const QPixmap& picture) {
    QDialog window(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    window.setObjectName(QStringLiteral("frmImgZoom"));
    window.setWindowTitle(QStringLiteral("Image"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* image = new QLabel(&window);
    image->setObjectName(QStringLiteral("Image1"));
    image->setPixmap(picture);
    layout->addWidget(image);
    window.setFixedSize(picture.deviceIndependentSize().toSize());
    if (owner) window.move(owner->geometry().center() - window.rect().center());
    window.exec();
}
