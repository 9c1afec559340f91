// The image window: a picture at its own size in a modal window.
#pragma once

#include <QPixmap>

class QWidget;

// Shows the picture in a modal window captioned "Image", sized to the
// picture and centred on the owner; the window is gone when closed.
void ZoomPicture(QWidget* owner, const QPixmap& picture);
