// The printed report from the main window: what the window hands the report,
// Print through the output options and the preview, and Export PDF.

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPrintPreviewWidget>

#include "MainWindowFixture.h"
#include "project/PlatformServices.h"
#include "report/ReportDialogs.h"
#include "report/ReportSource.h"
#include "support/PdfReader.h"

namespace {

// Every text and verdict the report reads is the same whether it comes from
// the window or from the record alone (as the command-line tool makes it).
void ExpectSameSource(const TfrmGBMain& window) {
    const TReportSource shown = window.ReportSource();
    const TReportSource computed =
        ReportSourceFromRecord(*window.Data, shown.DecimalSeparator,
                               Platform().ShortDate(window.Data->DesignDate).toStdString());
    for (const auto& [name, text] : computed.Texts) {
        const auto it = shown.Texts.find(name);
        ASSERT_NE(it, shown.Texts.end()) << name;
        EXPECT_EQ(it->second, text) << name;
    }
    EXPECT_EQ(shown.Tags, computed.Tags);
    EXPECT_EQ(shown.LogoWidth, computed.LogoWidth);
    EXPECT_EQ(shown.LogoHeight, computed.LogoHeight);
}

TEST_F(MainWindowTest, TheReportReadsTheSameFromTheWindowAsFromTheRecord) {
    {
        SCOPED_TRACE("defaults");
        ExpectSameSource(*Window);
    }
    {
        SCOPED_TRACE("failing, skin bars and a logo");
        Enter("Edit_1", "200");
        Enter("Edit_13", "4");
        WriteBytes(Dir / "logo.jpg", MakeJpeg(300, 100, 200, 0, 0));
        Dialogs->OpenFiles = {QString::fromStdString((Dir / "logo.jpg").string())};
        Child<QPushButton>("Button1")->click();
        ExpectSameSource(*Window);
    }
    {
        SCOPED_TRACE("SI");
        Select("ComboBox1", "SI");
        ExpectSameSource(*Window);
    }
    {
        SCOPED_TRACE("bar sizes the catalogue does not hold");
        Window->Data->TopBarSize = 1;
        Window->Data->StirrupBarSize = 99;
        Window->DisplayDesign();
        ExpectSameSource(*Window);
        EXPECT_EQ(Window->ReportSource().Text("CB_1"),
                  Child<QComboBox>("CB_1")->itemText(0).toStdString());
    }
    {
        SCOPED_TRACE("stopped run");
        Enter("Edit_11", "0");
        ASSERT_TRUE(bool(Window->Data->Fault));
        ExpectSameSource(*Window);
    }
}

TEST_F(MainWindowTest, PrintShowsTheOutputOptionsThenThePreviewAndPrints) {
    const QString pdf = QString::fromStdString((Dir / "printed.pdf").string());
    bool previewSeen = false;
    WhenModal([&](QWidget* options) {
        EXPECT_EQ(options->windowTitle(), "Output Options");
        auto* list = options->findChild<QListWidget*>("DestinationList");
        ASSERT_NE(list, nullptr);
        list->setCurrentRow(list->count() - 1);
        EXPECT_EQ(list->currentItem()->text(), "PDF file");
        auto* file = options->findChild<QLineEdit*>("PdfFileEdit");
        EXPECT_TRUE(file->text().endsWith("Untitled.pdf"));
        file->setText(pdf);
        WhenModal([&](QWidget* preview) {
            previewSeen = true;
            EXPECT_EQ(preview->windowTitle(), "Report Preview");
            EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
            auto* widget = preview->findChild<QPrintPreviewWidget*>("PreviewWidget");
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->pageCount(), 2);
            EXPECT_DOUBLE_EQ(widget->zoomFactor(), 1.0);
            preview->findChild<QAction*>("PrintAction")->trigger();
        });
        options->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Ok)->click();
    });
    // The field being edited is read first.
    Type("Edit_1", "17.5");
    Child<QAction>("APrint")->trigger();
    EXPECT_TRUE(previewSeen);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("Zirav Uzod Analysis"));
    EXPECT_TRUE(text.contains(QRegularExpression("Factored Shear \\(Vux\\)\\s+17.50 kip")));
    EXPECT_EQ(PdfInformation(pdf).Pages, 2);
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(MainWindowTest, CancelledOutputOptionsPrintNothing) {
    WhenModal([](QWidget* options) {
        options->findChild<QDialogButtonBox*>("Buttons")->button(QDialogButtonBox::Cancel)->click();
    });
    Child<QAction>("APrint")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(Dialogs->Errors.isEmpty());
}

TEST_F(MainWindowTest, ExportPdfWritesTheReportOfWhatIsTyped) {
    const QString pdf = QString::fromStdString((Dir / "export.pdf").string());
    Dialogs->SaveFiles = {pdf};
    Type("Edit28", "Quorvanestead Engineering");
    Type("Edit_5", "30"); // still being edited
    Child<QAction>("AExportPdf")->trigger();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QRegularExpression("Organization:\\s+Quorvanestead Engineering")));
    EXPECT_TRUE(text.contains(QRegularExpression("Beam Depth \\(h\\)\\s+30.0 in")));
    EXPECT_EQ(Child<QAction>("AExportPdf")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));

    // A folder that does not exist: an error, and the window goes on.
    Dialogs->SaveFiles = {QString::fromStdString((Dir / "missing" / "x.pdf").string())};
    Child<QAction>("AExportPdf")->trigger();
    ASSERT_EQ(Dialogs->Errors.size(), 1);
    EXPECT_TRUE(Dialogs->Errors.front().contains("could not be written"));
}

} // namespace
