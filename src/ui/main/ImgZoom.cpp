#include "ui/main/ImgZoom.h"

#include <algorithm>

#include <QDialog>
#include <QLabel>
#include <QScreen>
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
    if (owner) {
        // Centred on the owner, but never beyond the screen's edges: a picture
        // as large as the work area would otherwise start off screen.
        QPoint at = owner->geometry().center() - window.rect().center();
        if (const QScreen* screen = owner->screen()) {
            const QRect area = screen->availableGeometry();
            at.setX(std::max(area.left(), std::min(at.x(), area.right() + 1 - window.width())));
            at.setY(std::max(area.top(), std::min(at.y(), area.bottom() + 1 - window.height())));
        }
        window.move(at);
    }
    window.exec();
}
