// The program's artwork: SVG pictures compiled into the program.
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// A picture of the program's artwork (an SVG resource such as
// ":/artwork/app.svg") at the given logical size, drawn for the device pixel
// ratio.
QPixmap ArtworkPixmap(const QString& resource, const QSize& size, qreal devicePixelRatio = 1.0);
