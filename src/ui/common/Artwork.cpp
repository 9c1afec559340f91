/*
 * Renders an SVG resource into a transparent pixmap sized in device pixels, so the picture stays
 * sharp at any pixel ratio.
 */
#include "ui/common/Artwork.h"

#include <cmath>

#include <QPainter>
#include <QSvgRenderer>

QPixmap ArtworkPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio) {
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // Rounded up: 15 logical pixels at ratio 1.25 give 19 device pixels.
    QPixmap pixmap(QSize(int(std::ceil(size.width() * dpr)), int(std::ceil(size.height() * dpr))));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return pixmap;
}
