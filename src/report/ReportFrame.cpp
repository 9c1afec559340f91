/*
 * Connects the canvas to real devices. RenderReport opens a painter on any paged device, wires the
 * print, footer and picture handlers into a TReportCanvas, and ends the painter whether or not
 * printing throws. WriteReportPdf wraps it for PDF output. The footer, picture decoder,
 * page-status text and default paper are the parts the report's handlers and dialogs draw on.
 */
#include "report/ReportFrame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QBuffer>
#include <QSaveFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include "engine/Errors.h"
#include "engine/JpegImage.h"
#include "project/FileVersion.h"
#include "project/Product.h"

QString PageStatus(const char* text, int page) {
    // Every %p in the text becomes the page number: "Page %p" with page 3 gives "Page 3".
    return QString::fromLatin1(text).replace(QStringLiteral("%p"), QString::number(page));
}

void PrintReportFooter(TReportCanvas& c) {
    c.SetFont(QStringLiteral("Arial"), FooterPoints);
    // The bottom margin is swapped for FooterBottom so PrintFooter places the line there, and it
    // is restored at the end for the page's own layout.
    const double bottom = c.BottomMargin();
    c.SetBottomMargin(FooterBottom);
    // The rule runs along the top of the footer line, so the text sits just below it.
    const double rule = c.PageHeight() - FooterBottom - c.LineHeight();
    c.MoveTo(c.SectionLeft(), rule);
    c.LineTo(c.SectionRight(), rule);
    c.PrintFooter(QStringLiteral("  ") + QString::fromLatin1(MakerWebAddress), TJustify::Left);
    c.PrintFooter(QString::number(c.CurrentPage()) + QStringLiteral("  "), TJustify::Right);
    c.SetBold(true);
    c.PrintFooter(QStringLiteral("Zirav Uzod v") + ProgramVersion(), TJustify::Center);
    c.SetBold(false);
    c.SetBottomMargin(bottom);
}

void DecodeReportImage(const QByteArray& stream, const QString& type, QImage& bitmap) {
    if (type == QLatin1String("JPG")) {
        const TJpegImage jpeg = TJpegImage::FromBytes(
            std::vector<uint8_t>(reinterpret_cast<const uint8_t*>(stream.constData()),
                                 reinterpret_cast<const uint8_t*>(stream.constData()) +
                                     stream.size()));
        const std::vector<uint8_t> rgb = jpeg.DecodeRGB();
        QImage decoded(jpeg.Width(), jpeg.Height(), QImage::Format_RGB888);
        // QImage rows can be padded, so the packed RGB data is copied one row at a time; a width
        // of 5 gives 15 bytes per source row.
        const size_t row = size_t(jpeg.Width()) * 3;
        for (int y = 0; y < jpeg.Height(); ++y)
            std::memcpy(decoded.scanLine(y), rgb.data() + size_t(y) * row, row);
        bitmap = decoded;
    } else if (type == QLatin1String("BMP")) {
        QImage decoded;
        if (!decoded.loadFromData(stream, "BMP") || decoded.isNull())
            throw EGBError("The picture of the report could not be read.");
        decoded = decoded.convertToFormat(QImage::Format_ARGB32);
        // The top-left pixel's colour is the transparent colour.
        const QRgb key = decoded.pixel(0, 0) | 0xFF000000u;
        for (int y = 0; y < decoded.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(decoded.scanLine(y));
            std::replace_if(
                line, line + decoded.width(), [key](QRgb p) { return (p | 0xFF000000u) == key; },
                QRgb(0));
        }
        bitmap = decoded;
    }
}

void RenderReport(QPagedPaintDevice& device, const TReportHandlers& handlers,
                  const std::function<void(int page)>& pageStarted) {
    QPainter painter;
    // A device that cannot be painted on fails here, before any page is drawn.
    if (!painter.begin(&device)) throw EFileError("The report could not be started.");
    const QSizeF paper = device.pageLayout().fullRect(QPageLayout::Inch).size();
    // The paper's size in inches and the device's dpi give the canvas its inch-to-pixel scale.
    TReportCanvas canvas(painter, &device, paper.width(), paper.height(), device.logicalDpiY());
    canvas.OnPrintFooter = handlers.PrintFooter;
    canvas.OnDecodeImage = handlers.DecodeImage;
    canvas.OnPageStarted = pageStarted;
    // The canvas starts on page 1 without calling OnPageStarted, so page 1 is reported here.
    if (pageStarted) pageStarted(1);
    try {
        if (handlers.Print) handlers.Print(canvas);
        // Finish prints the last page's footer; NewPage has already printed each earlier one.
        canvas.Finish();
    } catch (...) {
        // The painter is ended before the error propagates, so the device is not left in the
        // middle of a job.
        painter.end();
        throw;
    }
    painter.end();
}

QPageSize DefaultReportPaper(QLocale::Territory territory) {
    switch (territory) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
    case QLocale::Chile:
    case QLocale::Colombia:
    case QLocale::CostaRica:
    case QLocale::DominicanRepublic:
    case QLocale::ElSalvador:
    case QLocale::Guatemala:
    case QLocale::Nicaragua:
    case QLocale::Panama:
    case QLocale::PuertoRico:
    case QLocale::Venezuela:
        return QPageSize(QPageSize::Letter);
    default:
        return QPageSize(QPageSize::A4);
    }
}

void WriteReportPdf(const QString& fileName, const QPageSize& paper,
                    const TReportHandlers& handlers,
                    const std::function<void(int page)>& pageStarted) {
    // Written to a temporary file that replaces the target only when complete,
    // so a failed run leaves no broken file under the name asked for.
    const std::string failed = "The report could not be written to \"" + fileName.toStdString() +
                               "\".";
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) throw EFileError(failed);
    {
        QPdfWriter writer(&file);
        // These 1200 dpi become the canvas's scale through logicalDpiY.
        writer.setResolution(1200);
        writer.setTitle(QString::fromLatin1(ReportJobTitle));
        writer.setCreator(QString::fromLatin1(ReportJobTitle));
        writer.setPageLayout(QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        RenderReport(writer, handlers, pageStarted); // the save file is discarded on a throw
    }
    // This runs only after the writer's scope has ended. A failed commit leaves the target file
    // untouched and reports the same error as a failed open.
    if (!file.commit()) throw EFileError(failed);
}
