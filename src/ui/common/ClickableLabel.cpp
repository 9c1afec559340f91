/*
 * Adds a clicked signal to QLabel, and a helper that styles such a label as a link.
 */
#include "ui/common/ClickableLabel.h"

#include <QMouseEvent>

void TClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label, after dragging off it, emits nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TClickableLabel* MakeLink(QWidget* parent, const QString& text, const QString& name) {
    auto* link = new TClickableLabel(text, parent);
    link->setObjectName(name);
    link->setStyleSheet(QStringLiteral("color: #0000FF; text-decoration: underline;"));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}
