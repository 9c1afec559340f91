// The main window's life: creation (FormCreate), showing (FormShow),
// resizing, closing (FormCloseQuery) and destruction (FormDestroy), and the
// title.

#include "ui/main/GBMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "project/Folders.h"
#include "project/Product.h"
#include "project/Settings.h"
#include "ui/common/AppSetup.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/HintWindow.h"
#include "ui/common/KeyFilters.h"
#include "ui/common/WindowPlacement.h"

namespace {
// Design size of the client area, in pixels at 96 dpi.
constexpr int DesignClientWidth = 936;
constexpr int DesignClientHeight = 620;
} // namespace

TfrmGBMain::TfrmGBMain(std::shared_ptr<IUserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), Dialogs(dialogs ? std::move(dialogs) : std::make_shared<TQtDialogs>()) {
    setObjectName(QStringLiteral("frmGBMain"));
    setFont(ProductFont());
    NumericKeys = new TNumericKeyFilter(this);
    EnterMovesOn = new TEnterMovesOn(this);

    CreateActions();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CreateHeader());
    // On a screen smaller than the window's design the inputs scroll rather
    // than being cut off.
    auto* inputs = new QScrollArea(central);
    inputs->setObjectName(QStringLiteral("InputsScroller"));
    inputs->setFrameShape(QFrame::NoFrame);
    inputs->setWidgetResizable(true);
    inputs->setWidget(CreateInputs());
    column->addWidget(inputs, 1);
    column->addWidget(CreateResults());
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    // Focus order: header, inputs in table order, results.
    const std::vector<QWidget*> order = {
        Edit28,   Edit33,    Edit29,    Edit27,   DateTimePicker1, Button1, Button3, ComboBox1,
        Edit_1,   Edit_2,    Edit_3,    Edit_16,  Edit_14,         Edit_15, Edit_17, Edit_4,
        Edit_5,   Edit_6,    ComboBox3, Edit_7,   Edit_8,          CB_1,    Edit_9,  CB_3,
        Edit_11,  CB_5,      Edit_13,   Edit_R1,  Edit_R2,         Edit_R3, Edit_R4, Edit_R14,
        Edit_R15, Edit_R14y, Edit_R15y, Edit_R5,  Edit_R16,        Edit_R6, Edit_R7, Edit_RX1,
        Edit_RX2, Edit_RX3,  Edit_RY1,  Edit_RY2, Edit_RY3};
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    HintWindow = new THintWindow(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmGBMain::Timer1Timer);

    // FormCreate: placement, record, projects folder, New. The design size
    // grows with the fonts and stays within the screen.
    QSize size(Scaled(DesignClientWidth), Scaled(DesignClientHeight) +
                                              menuBar()->sizeHint().height() +
                                              statusBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        size = size.boundedTo(area.size());
        move(area.topLeft());
    }
    resize(size);
    LoadWindowPlacement(this);
    Data = std::make_unique<TGBData>();
    ProjectsFolder = ::ProjectsFolder();
    ANewExecute();
}

TfrmGBMain::~TfrmGBMain() {
    // FormDestroy: free the record, then store the placement.
    Data.reset();
    SaveWindowPlacement(this);
}

int TfrmGBMain::Scaled(int designPixels) const {
    // Sizes of the design are pixels at 96 dpi; larger fonts need more room.
    const qreal scale = std::max<qreal>(1.0, logicalDpiY() / 96.0);
    return qRound(designPixels * scale);
}

bool TfrmGBMain::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowDeactivate:
    case QEvent::WindowBlocked: // a modal window opened over this one
        if (HintWindow) ShowHelpHint(nullptr, QString());
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void TfrmGBMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (Shown) return;
    Shown = true;
    // FormShow: the update preference and the one-shot start timer.
    AAutoUpdate->setChecked(ReadAutoUpdates());
    Timer1->start();
    FocusFirstInput();
}

void TfrmGBMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (HintWindow) ShowHelpHint(nullptr, QString());
    // The section follows the window through the diagram's own resize
    // (the inputs page redraws it whenever Image1 changes size).
}

void TfrmGBMain::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The help text belongs below its field; it does not follow the window.
    if (HintWindow) ShowHelpHint(nullptr, QString());
}

void TfrmGBMain::closeEvent(QCloseEvent* event) {
    if (CheckSaved())
        event->accept();
    else
        event->ignore();
}

QString TfrmGBMain::TitleText() const {
    const QString title = QString::fromUtf8(ProductTitle);
    return FileName.isEmpty() ? title
                              : title + QStringLiteral(" - ") + QFileInfo(FileName).fileName();
}

void TfrmGBMain::SetTitle() {
    setWindowTitle(TitleText());
}

void TfrmGBMain::FocusFirstInput() {
    if (!isVisible()) return;
    if (ComboBox1->isEnabled() && ComboBox1->isVisible())
        ComboBox1->setFocus(Qt::OtherFocusReason);
    else
        Edit_1->setFocus(Qt::OtherFocusReason);
}
