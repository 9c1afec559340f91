// The frame around the report body: the job's settings and texts, the footer
// of every page, the decoding of the pictures the body prints, and running
// a job on a printer, the preview or a PDF file.
#pragma once

#include <functional>

#include <QLocale>
#include <QPageSize>
#include <QString>

#include "project/Product.h"
#include "report/ReportCanvas.h"

class QPagedPaintDevice;

// Texts of the print job.
// The printer job is named after the product.
inline constexpr const char* ReportJobTitle = ProductTitle;
inline constexpr const char* OutputOptionsTitle = "Output Options";
inline constexpr const char* ReportStatusTitle = "Report Status";
inline constexpr const char* ReportPreviewTitle = "Report Preview";
inline constexpr const char* GeneratingStatus = "Generating page %p";
inline constexpr const char* PrintingStatus = "Printing page %p";

// A status text with its "%p" replaced by the page number.
QString PageStatus(const char* text, int page);

// The handlers a job calls: the body once, the footer at the end of every
// page, the decoder for every picture.
struct TReportHandlers {
    std::function<void(TReportCanvas&)> Print;
    std::function<void(TReportCanvas&)> PrintFooter;
    TReportCanvas::TDecodeImage DecodeImage;
};

// The footer's font size and the bottom margin it stands on, in inches.
inline constexpr double FooterPoints = 9;
inline constexpr double FooterBottom = 0.4;

// The footer: a rule, the maker's web address at the left, "Zirav Uzod v"
// and the version in bold in the middle, the page number at the right, on the
// line just above a 0.4-in bottom margin (restored afterwards).
void PrintReportFooter(TReportCanvas& canvas);

// "JPG": a JPEG decoded by the engine's libjpeg decoder. "BMP": a bitmap
// whose top-left pixel's colour becomes transparent. Another type leaves the
// bitmap as it is. A stream that cannot be decoded throws EGBError.
void DecodeReportImage(const QByteArray& stream, const QString& type, QImage& bitmap);

// Paints the whole report on a device whose painter coordinates start at the
// paper's top-left corner (a printer in full-page mode, a PDF writer without
// margins). `pageStarted` is told each page number as its drawing begins.
void RenderReport(QPagedPaintDevice& device, const TReportHandlers& handlers,
                  const std::function<void(int page)>& pageStarted = {});

// The paper of a PDF report: Letter where the country uses it (the United
// States, Canada, Mexico, the Philippines and a few countries of Central and
// South America), A4 elsewhere.
QPageSize DefaultReportPaper(QLocale::Territory territory);

// Writes the report as a PDF file on the given paper; throws EFileError when
// the file cannot be written.
void WriteReportPdf(const QString& fileName, const QPageSize& paper,
                    const TReportHandlers& handlers,
                    const std::function<void(int page)>& pageStarted = {});
