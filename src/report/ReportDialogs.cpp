/*
 * Runs the Print command as two modal dialogs in turn. The output options gather a destination
 * into a TReportOutput, adding a file name and paper for a PDF. The preview then renders the
 * report from the same TReportHandlers, both for its on-screen pages and for the real job. It
 * redraws through RenderReport whenever its widget asks for pages, while Print renders once more
 * to a fresh printer or through WriteReportPdf, with the page number in a small status window.
 * EGBError is caught in the dialogs' handlers and shown instead of passing into the event loop.
 */
#include "report/ReportDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "engine/Errors.h"

std::function<QString(QWidget*, const QString&)> TfrmOutputOptions::ChoosePdfFile;

namespace {

// This is always the last list entry. Output() finds the PDF choice by its row, not by this text,
// so a printer with the same name stays a printer.
const QString PdfItem = QStringLiteral("PDF file");

} // namespace

// --- Output options ---

TfrmOutputOptions::TfrmOutputOptions(const QString& proposedPdf, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmOutputOptions"));
    setWindowTitle(QString::fromLatin1(OutputOptionsTitle));
    setModal(true);
    setMinimumWidth(480);

    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Send the report to:"), this));
    DestinationList = new QListWidget(this);
    DestinationList->setObjectName(QStringLiteral("DestinationList"));
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        DestinationList->addItem(name);
    DestinationList->addItem(PdfItem);
    const auto found = DestinationList->findItems(defaultPrinter, Qt::MatchExactly);
    // The default printer is preselected. With none, or one not in the list, the PDF entry in the
    // last row is preselected.
    DestinationList->setCurrentItem(defaultPrinter.isEmpty() || found.isEmpty()
                                        ? DestinationList->item(DestinationList->count() - 1)
                                        : found.front());
    column->addWidget(DestinationList);

    auto* form = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    PdfFileEdit = new QLineEdit(proposedPdf, this);
    PdfFileEdit->setObjectName(QStringLiteral("PdfFileEdit"));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("BrowseButton"));
    fileRow->addWidget(PdfFileEdit, 1);
    fileRow->addWidget(browse);
    form->addRow(QStringLiteral("PDF file:"), fileRow);
    PaperCombo = new QComboBox(this);
    PaperCombo->setObjectName(QStringLiteral("PaperCombo"));
    PaperCombo->addItem(QStringLiteral("Letter"), int(QPageSize::Letter));
    PaperCombo->addItem(QStringLiteral("A4"), int(QPageSize::A4));
    // Letter is used for the territories DefaultReportPaper lists and A4 otherwise; the index
    // relies on the combo order 0 = Letter, 1 = A4.
    PaperCombo->setCurrentIndex(
        DefaultReportPaper(QLocale().territory()).id() == QPageSize::Letter ? 0 : 1);
    form->addRow(QStringLiteral("Paper:"), PaperCombo);
    column->addLayout(form);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    column->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK with PDF chosen and a blank file name keeps the dialog open and puts the cursor in
        // the name box instead of accepting.
        if (Output().ToPdf() && PdfFileEdit->text().trimmed().isEmpty()) {
            PdfFileEdit->setFocus();
            return;
        }
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString proposed = PdfFileEdit->text();
        const QString chosen =
            ChoosePdfFile ? ChoosePdfFile(this, proposed)
                          : QFileDialog::getSaveFileName(this, QStringLiteral("PDF file"), proposed,
                                                         QStringLiteral("PDF files (*.pdf)"));
        // An empty answer means cancelled, so the name already typed is kept.
        if (!chosen.isEmpty()) PdfFileEdit->setText(chosen);
    });
    connect(DestinationList, &QListWidget::currentRowChanged, this,
            &TfrmOutputOptions::DestinationChanged);
    // Called once by hand so the file and paper fields start enabled or disabled to match the
    // preselected entry.
    DestinationChanged();
}

void TfrmOutputOptions::DestinationChanged() {
    const bool pdf = Output().ToPdf();
    PdfFileEdit->setEnabled(pdf);
    PaperCombo->setEnabled(pdf);
}

TReportOutput TfrmOutputOptions::Output() const {
    TReportOutput output;
    const QListWidgetItem* item = DestinationList->currentItem();
    // No current item also counts as PDF, so the printer name stays empty and ToPdf() is true.
    const bool pdf = !item || DestinationList->row(item) == DestinationList->count() - 1;
    if (!pdf) output.PrinterName = item->text();
    output.PdfFile = PdfFileEdit->text().trimmed();
    // The extension is added only to a non-empty PDF name that lacks it, ignoring case: report
    // becomes report.pdf, while Report.PDF is kept.
    if (pdf && !output.PdfFile.isEmpty() &&
        !output.PdfFile.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        output.PdfFile += QStringLiteral(".pdf");
    // The paper is read even for a printer, but only a PDF job uses it.
    output.Paper = QPageSize(QPageSize::PageSizeId(PaperCombo->currentData().toInt()));
    return output;
}

// --- Preview ---

TfrmReportPreview::TfrmReportPreview(const TReportOutput& output, TReportHandlers handlers,
                                     QWidget* parent)
    : QDialog(parent), Output(output), Handlers(std::move(handlers)),
      Printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("frmReportPreview"));
    setWindowTitle(QString::fromLatin1(ReportPreviewTitle));
    setModal(true);

    // The pages are laid out from the paper's corner; the printer's own
    // paper when printing, the chosen paper for a PDF.
    Printer->setFullPage(true);
    Printer->setDocName(QString::fromLatin1(ReportJobTitle));
    if (Output.ToPdf()) {
        Printer->setOutputFormat(QPrinter::PdfFormat);
        Printer->setPageSize(Output.Paper);
    } else {
        Printer->setPrinterName(Output.PrinterName);
    }
    // Zero margins together with full-page mode put the painter's origin at the paper's corner,
    // which is where the canvas measures from.
    Printer->setPageMargins(QMarginsF(0, 0, 0, 0));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    column->addWidget(bar);
    PreviewWidget = new QPrintPreviewWidget(Printer.get(), this);
    PreviewWidget->setObjectName(QStringLiteral("PreviewWidget"));
    column->addWidget(PreviewWidget, 1);
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setContentsMargins(6, 2, 6, 2);
    column->addWidget(StatusLabel);

    QAction* print = bar->addAction(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("PrintAction"));
    bar->addSeparator();
    QAction* zoomIn = bar->addAction(QStringLiteral("Zoom In"));
    QAction* zoomOut = bar->addAction(QStringLiteral("Zoom Out"));
    QAction* actual = bar->addAction(QStringLiteral("100 %"));
    QAction* fitWidth = bar->addAction(QStringLiteral("Fit Width"));
    bar->addSeparator();
    QAction* previous = bar->addAction(QStringLiteral("Previous Page"));
    QAction* next = bar->addAction(QStringLiteral("Next Page"));
    bar->addSeparator();
    QAction* close = bar->addAction(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseAction"));

    connect(zoomIn, &QAction::triggered, PreviewWidget, [this] { PreviewWidget->zoomIn(); });
    connect(zoomOut, &QAction::triggered, PreviewWidget, [this] { PreviewWidget->zoomOut(); });
    connect(actual, &QAction::triggered, PreviewWidget,
            [this] { PreviewWidget->setZoomFactor(1.0); });
    connect(fitWidth, &QAction::triggered, PreviewWidget, &QPrintPreviewWidget::fitToWidth);
    connect(previous, &QAction::triggered, PreviewWidget, [this] {
        PreviewWidget->setCurrentPage(PreviewWidget->currentPage() - 1);
    });
    connect(next, &QAction::triggered, PreviewWidget, [this] {
        PreviewWidget->setCurrentPage(PreviewWidget->currentPage() + 1);
    });
    connect(close, &QAction::triggered, this, &QDialog::reject);
    // On success the preview closes. An EGBError goes to the status line and to ShowError, and the
    // preview stays open for another try.
    connect(print, &QAction::triggered, this, [this] {
        try {
            PrintReport();
            accept();
        } catch (const EGBError& e) {
            StatusLabel->setText(QString::fromUtf8(e.what()));
            if (ShowError) ShowError(QString::fromUtf8(e.what()));
        }
    });
    connect(PreviewWidget, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
        // Called from the preview's painting: an error is shown, never thrown
        // through the event loop.
        try {
            // The preview widget supplies its own printer for each redraw. The status line shows
            // the page being generated and is cleared when all pages are done.
            RenderReport(*printer, Handlers, [this](int page) {
                StatusLabel->setText(PageStatus(GeneratingStatus, page));
            });
            StatusLabel->clear();
        } catch (const EGBError& e) {
            StatusLabel->setText(QString::fromUtf8(e.what()));
        }
    });
    // The preview opens at 100 % instead of the widget's fit mode, and updatePreview generates the
    // pages before the dialog is shown.
    PreviewWidget->setZoomMode(QPrintPreviewWidget::CustomZoom);
    PreviewWidget->setZoomFactor(1.0);
    PreviewWidget->updatePreview();
    // Restored to a usable size; opened maximized.
    resize(900, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TfrmReportPreview::~TfrmReportPreview() = default;

int TfrmReportPreview::PageCount() const {
    // This is the number of pages from the last preview render.
    return PreviewWidget->pageCount();
}

void TfrmReportPreview::PrintReport() {
    // The status window while the pages go out.
    QDialog status(this);
    status.setObjectName(QStringLiteral("frmReportStatus"));
    status.setWindowTitle(QString::fromLatin1(ReportStatusTitle));
    auto* text = new QLabel(&status);
    text->setMinimumWidth(220);
    (new QVBoxLayout(&status))->addWidget(text);
    status.show();
    const auto progress = [&](int page) {
        text->setText(PageStatus(PrintingStatus, page));
        // repaint draws at once, since rendering holds the event loop and a queued update would
        // not show until the job ends.
        text->repaint();
    };
    if (Output.ToPdf()) {
        WriteReportPdf(Output.PdfFile, Output.Paper, Handlers, progress);
    } else {
        // A fresh printer is set up like the preview's, so the real job does not draw on the
        // device the preview uses.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(Output.PrinterName);
        printer.setFullPage(true);
        printer.setDocName(QString::fromLatin1(ReportJobTitle));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        RenderReport(printer, Handlers, progress);
    }
}

void ExecutePrintJob(QWidget* parent, const TReportHandlers& handlers, const QString& proposedPdf,
                     const std::function<void(const QString&)>& showError) {
    TfrmOutputOptions options(proposedPdf, parent);
    // If the options are cancelled, the command ends with nothing printed.
    if (options.exec() != QDialog::Accepted) return;
    TfrmReportPreview preview(options.Output(), handlers, parent);
    preview.ShowError = showError;
    // This blocks until the preview is closed or has printed.
    preview.exec();
}
