// The print job's windows: the output options (a printer, or a PDF file on
// Letter or A4 paper), the modal preview the user prints from, and the status
// window while pages go to the printer.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>
#include <QPageSize>
#include <QString>

#include "report/ReportFrame.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPrintPreviewWidget;
class QPrinter;

// Where a job goes: a printer by name, or a PDF file.
struct TReportOutput {
    QString PrinterName; // empty for a PDF file
    QString PdfFile;
    QPageSize Paper = QPageSize(QPageSize::Letter); // of the PDF file
    bool ToPdf() const { return PrinterName.isEmpty(); }
};

// "Output Options": the printers of this computer and "PDF file"; for a PDF
// its file name and paper.
class TfrmOutputOptions : public QDialog {
    Q_OBJECT
public:
    TfrmOutputOptions(const QString& proposedPdf, QWidget* parent = nullptr);
    TReportOutput Output() const;

    // Chooses the PDF file of "Browse..."; empty means cancelled. Unset: the
    // platform's save dialog.
    static std::function<QString(QWidget* parent, const QString& proposed)> ChoosePdfFile;

private:
    void DestinationChanged();
    QListWidget* DestinationList;
    QLineEdit* PdfFileEdit;
    QComboBox* PaperCombo;
};

// "Report Preview": the pages at 100 %, opened maximized; Print sends them
// to the chosen output and closes the preview.
class TfrmReportPreview : public QDialog {
    Q_OBJECT
public:
    TfrmReportPreview(const TReportOutput& output, TReportHandlers handlers,
                      QWidget* parent = nullptr);
    ~TfrmReportPreview() override;

    QPrintPreviewWidget* Preview() const { return PreviewWidget; }
    int PageCount() const;
    // Prints to the chosen output; errors propagate (EGBError).
    void PrintReport();
    // Shows an error of Print (the preview stays open).
    std::function<void(const QString& message)> ShowError;

private:
    TReportOutput Output;
    TReportHandlers Handlers;
    std::unique_ptr<QPrinter> Printer;
    QPrintPreviewWidget* PreviewWidget;
    QLabel* StatusLabel;
};

// The whole Print command: output options, then the preview; an error while
// printing goes to showError and leaves the preview open.
void ExecutePrintJob(QWidget* parent, const TReportHandlers& handlers, const QString& proposedPdf,
                     const std::function<void(const QString&)>& showError);
