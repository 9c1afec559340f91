/*
 * Keeps the whole text in QLabel and shortens it only when painting, so text() and the tooltip
 * keep the full text.
 */
#include "ui/common/ElidedLabel.h"

#include <QPainter>

void TElidedLabel::SetFullText(const QString& text) {
    setText(text);
    setToolTip(text);
}

QSize TElidedLabel::minimumSizeHint() const {
    // Any width will do: the text is shortened to fit.
    return QSize(fontMetrics().horizontalAdvance(QStringLiteral("...")),
                 QLabel::sizeHint().height());
}

void TElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    const QRect area = contentsRect();
    // Elides against the current contents width on each paint, so resizing shows more or less of
    // the text.
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideRight, area.width()));
}
