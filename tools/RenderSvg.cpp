// ziravuzod-render-svg: renders an SVG picture into a square PNG, for the
// icons of the installed program.
//
//   ziravuzod-render-svg IN.svg SIZE OUT.png

#include <iostream>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

int main(int argc, char** argv) {
    // Selects the offscreen platform so the tool runs without a display, unless the caller has
    // already chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    bool ok = args.size() == 4;
    // toInt clears ok on non-numeric text. Sizes from 1 to 4096 pixels are accepted. Usage errors
    // return 1, and read or write failures return 2.
    const int size = ok ? args[2].toInt(&ok) : 0;
    if (!ok || size < 1 || size > 4096) {
        std::cerr << "Usage: ziravuzod-render-svg IN.svg SIZE OUT.png\n";
        return 1;
    }
    QSvgRenderer svg(args[1]);
    if (!svg.isValid()) {
        std::cerr << "Cannot read " << args[1].toStdString() << "\n";
        return 2;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // The transparent fill keeps any area the picture leaves uncovered transparent in the PNG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // render draws the picture scaled to the whole square image.
    svg.render(&painter);
    painter.end();
    if (!image.save(args[3], "PNG")) {
        std::cerr << "Cannot write " << args[3].toStdString() << "\n";
        return 2;
    }
    return 0;
}
