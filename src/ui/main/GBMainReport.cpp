// The printed report: the handlers of the report job and the Print and
// Export PDF commands, forwarding to the report's own code.

#include <QFileInfo>
#include <QLocale>

#include "project/PlatformServices.h"
#include "report/ReportBody.h"
#include "report/ReportDialogs.h"
#include "report/ReportFrame.h"
#include "ui/main/GBMain.h"

void TfrmGBMain::RvSystem1Print(TReportCanvas& canvas) {
    PrintReportBody(canvas, *Data, ReportSource());
}

void TfrmGBMain::RvSystem1PrintFooter(TReportCanvas& canvas) {
    PrintReportFooter(canvas);
}

void TfrmGBMain::RvSystem1DecodeImage(const QByteArray& stream, const QString& type,
                                      QImage& bitmap) {
    DecodeReportImage(stream, type, bitmap);
}

TReportHandlers TfrmGBMain::RvSystem1() {
    return {[this](TReportCanvas& c) { RvSystem1Print(c); },
            [this](TReportCanvas& c) { RvSystem1PrintFooter(c); },
            [this](const QByteArray& stream, const QString& type, QImage& bitmap) {
                RvSystem1DecodeImage(stream, type, bitmap);
            }};
}

QString TfrmGBMain::ProposedPdfName() const {
    // The project's name with ".pdf", in the projects folder when untitled.
    if (FileName.isEmpty()) return ProjectsFolder + QStringLiteral("Untitled.pdf");
    const QFileInfo project(FileName);
    return project.path() + QLatin1Char('/') + project.completeBaseName() + QStringLiteral(".pdf");
}

void TfrmGBMain::APrintExecute() {
    ExecutePrintJob(this, RvSystem1(), ProposedPdfName(),
                    [this](const QString& message) { ReportError(message); });
}

void TfrmGBMain::AExportPdfExecute() {
    const QString chosen = Dialogs->SaveFileName(this, QStringLiteral("Export PDF"),
                                                 ProposedPdfName(),
                                                 QStringLiteral("PDF files (*.pdf)"),
                                                 QStringLiteral("pdf"));
    if (chosen.isEmpty()) return;
    WriteReportPdf(chosen, DefaultReportPaper(QLocale().territory()), RvSystem1());
}
