// The section diagram of the inputs page and the links of the results panel
// that open the views: short forwarders to the views' own code.

#include <QImage>
#include <QPixmap>

#include "project/PlatformServices.h"
#include "ui/common/ClickableLabel.h"
#include "ui/main/GBMain.h"
#include "ui/main/ImgZoom.h"
#include "ui/views/Computations.h"
#include "ui/views/DiagramDraw.h"
#include "ui/views/Graphs.h"

void TfrmGBMain::DrawDiagramToImage() {
    if (Image1 && Data) ::DrawDiagramToImage(Image1, *Data);
}

void TfrmGBMain::Image2Click() {
    // The section enlarged to the desktop's work area, less room for the
    // window's frame and the task bar.
    const QSize area = Platform().DesktopWorkArea();
    QImage bitmap(std::max(1, area.width() - 20), std::max(1, area.height() - 100),
                  QImage::Format_RGB32);
    DrawDiagramToBitmap(bitmap, *Data);
    if (bitmap.isNull()) return; // a section without area: nothing to enlarge
    ZoomPicture(this, QPixmap::fromImage(bitmap));
}

void TfrmGBMain::SpeedButton1Click() {
    Image2Click();
}

std::unique_ptr<TfrmComputations> TfrmGBMain::CreateComputations() {
    auto window = std::make_unique<TfrmComputations>(this);
    window->ShowComputations(*Data);
    return window;
}

void TfrmGBMain::Label18Click() {
    CreateComputations()->exec();
}

void TfrmGBMain::Label63Click() {
    const std::unique_ptr<TfrmComputations> window = CreateComputations();
    window->ShowMomentTable(*Data);
    window->exec();
}

void TfrmGBMain::Label77Click() {
    TfrmGraphs window(this);
    window.setWindowTitle(QStringLiteral("P-M Diagrams"));
    window.ShowDiagrams(*Data, false);
    window.exec();
}
