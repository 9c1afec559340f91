#include "ui/main/GBMain.h"

#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>

#include "engine/Cp1252.h"
#include "project/Folders.h"
#include "project/PlatformServices.h"
#include "project/Product.h"
#include "project/Settings.h"
#include "ui/common/Artwork.h"
#include "ui/common/WindowPlacement.h"
#include "ui/main/About.h"
#include "ui/main/ImgZoom.h"
#include "ui/main/ResultChecks.h"
#include "units/ConvertUnits.h"

namespace {

// Design sizes of the window, in pixels at 96 dpi.
constexpr int DesignClientWidth = 936;
constexpr int DesignClientHeight = 620;
constexpr int HeaderHeight = 86;
constexpr int ResultsHeight = 190;
constexpr int RowPitch = 27;
constexpr int LogoHeight = 73;
constexpr int LogoSlotWidth = 173;
constexpr int LogoRightMargin = 4;
constexpr int HintWidth = 300;

const char* const HeadingStyle =
    "background-color: #06448A; color: white; font-weight: bold; font-size: 12pt;"
    "padding: 1px 0px;";
const QColor ResultBackground(166, 202, 240); // sky blue
const char* const LinkStyle = "color: #0000FF; text-decoration: underline;";

const QString ProjectFilter =
    QStringLiteral("Quorvanestead Zirav Uzod files (*.qbx);;All Files (*.*)");
const QString LogoFilter = QStringLiteral("JPEG files (*.jpg *.jpeg)");
const QString NotSavedQuestion = QStringLiteral("File is not saved. Do you want to save it now?");
const QString AxialLoadHelp = QStringLiteral(
    "This is +ve for Axial Compression Load & -ve for Axial Tension Load. This load acts along "
    "the centroidal axis of the Zirav Uzod");

// Header texts must fit a project file: Windows-1252 characters only (the
// length is limited by the edit itself).
class TFileTextValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return Utf8ToCp1252(input.toStdString()) ? Acceptable : Invalid;
    }
};

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name = QString()) {
    auto* label = new QLabel(text, parent);
    if (!name.isEmpty()) label->setObjectName(name);
    return label;
}

// A pass/fail picture control: 24 x 24, the picture centred.
QLabel* MakeImage(QWidget* parent, const QString& name) {
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setFixedSize(24, 24);
    image->setAlignment(Qt::AlignCenter);
    return image;
}

QLabel* MakeHeading(QWidget* parent, const QString& text) {
    auto* heading = new QLabel(text, parent);
    heading->setStyleSheet(QString::fromLatin1(HeadingStyle));
    heading->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return heading;
}

// Lays out a page under a heading bar; returns the row its content goes in.
QHBoxLayout* HeadedPage(QWidget* page, const QString& title, int spacing) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(MakeHeading(page, title));
    auto* body = new QHBoxLayout;
    body->setContentsMargins(8, 4, 8, 4);
    body->setSpacing(spacing);
    column->addLayout(body, 1);
    return body;
}

QLabel* MakeLink(QWidget* parent, const QString& text, const QString& name) {
    auto* link = new QLabel(text, parent);
    link->setObjectName(name);
    link->setStyleSheet(QString::fromLatin1(LinkStyle));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

// --- Creation ------------------------------------------------------------------------------

TfrmGBMain::TfrmGBMain(std::shared_ptr<IUserDialogs> dialogs, QWidget* parent)
    : QMainWindow(parent), Dialogs(dialogs ? std::move(dialogs) : std::make_shared<TQtDialogs>()) {
    setObjectName(QStringLiteral("frmGBMain"));
    // Tahoma where it exists, else a face of similar width.
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(std::max(8.0, QApplication::font().pointSizeF() - 1.0));
    setFont(font);

    CreateActions();
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CreateHeader());
    column->addWidget(CreateInputs(), 1);
    column->addWidget(CreateResults());
    setCentralWidget(central);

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

    HintWindow = new QLabel(this, Qt::ToolTip);
    HintWindow->setObjectName(QStringLiteral("HintWindow"));
    HintWindow->setWordWrap(true);
    HintWindow->setMaximumWidth(HintWidth);
    HintWindow->setMargin(4);
    HintWindow->setStyleSheet(
        QStringLiteral("background-color: #FFFFE1; color: black; border: 1px solid #767676;"));
    HintWindow->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmGBMain::Timer1Timer);

    // FormCreate: placement, record, projects folder, New.
    const int menuHeight = menuBar()->sizeHint().height();
    resize(DesignClientWidth, DesignClientHeight + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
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

void TfrmGBMain::CreateActions() {
    auto make = [this](QAction*& action, const char* name, const QString& caption,
                       const QString& hint, const QKeySequence& shortcut, const char* icon,
                       void (TfrmGBMain::*handler)()) {
        action = new QAction(caption, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (!shortcut.isEmpty()) action->setShortcut(shortcut);
        if (icon) {
            QIcon i;
            const QString file = QStringLiteral(":/artwork/%1.svg").arg(QString::fromLatin1(icon));
            for (int size : {16, 24, 32, 48})
                i.addPixmap(ArtworkPixmap(file, QSize(size, size)));
            action->setIcon(i);
        }
        connect(action, &QAction::triggered, this, [this, action, handler] {
            ActionList1Execute(action);
            (this->*handler)();
        });
    };
    make(ANew, "ANew", QStringLiteral("&New"), QStringLiteral("New project"),
         QKeySequence(Qt::CTRL | Qt::Key_N), "new", &TfrmGBMain::ANewExecute);
    make(AOpen, "AOpen", QStringLiteral("&Open"), QStringLiteral("Open saved project"),
         QKeySequence(Qt::CTRL | Qt::Key_O), "open", &TfrmGBMain::AOpenExecute);
    make(ASave, "ASave", QStringLiteral("&Save"), QStringLiteral("Save project"),
         QKeySequence(Qt::CTRL | Qt::Key_S), "save", &TfrmGBMain::ASaveExecute);
    make(ASaveAs, "ASaveAs", QStringLiteral("Save &As..."), QStringLiteral("Save project as"),
         QKeySequence(), nullptr, &TfrmGBMain::ASaveAsExecute);
    make(APrint, "APrint", QStringLiteral("&Print"), QStringLiteral("Print project"),
         QKeySequence(Qt::CTRL | Qt::Key_P), "print", &TfrmGBMain::APrintExecute);
    make(AExit, "AExit", QStringLiteral("E&xit"), QStringLiteral("Exit application"),
         QKeySequence(), nullptr, &TfrmGBMain::AExitExecute);
    make(AAbout, "AAbout", QStringLiteral("&About"), QStringLiteral("About program"),
         QKeySequence(), nullptr, &TfrmGBMain::AAboutExecute);
    make(AWeb, "AWeb", QStringLiteral("&Website"), QStringLiteral("Go to website"), QKeySequence(),
         "website", &TfrmGBMain::AWebExecute);
    make(AAutoUpdate, "AAutoUpdate", QStringLiteral("A&utomatically Check for Updates"), QString(),
         QKeySequence(), nullptr, &TfrmGBMain::AAutoUpdateExecute);
    AAutoUpdate->setCheckable(true);
    make(ACheckUpdates, "ACheckUpdates", QStringLiteral("&Check for Updates Now"), QString(),
         QKeySequence(), nullptr, &TfrmGBMain::ACheckUpdatesExecute);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("File1"));
    file->addActions({ANew, AOpen, ASave, ASaveAs});
    file->addSeparator();
    file->addAction(APrint);
    file->addSeparator();
    file->addAction(AExit);
    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("Help1"));
    help->addActions({AAbout, AWeb});
    help->addSeparator();
    help->addActions({AAutoUpdate, ACheckUpdates});

    QToolBar* toolBar = addToolBar(QStringLiteral("Toolbar"));
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    toolBar->setMovable(false);
    toolBar->setIconSize(QSize(16, 16));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->addActions({ANew, AOpen, ASave});
    toolBar->addSeparator();
    toolBar->addAction(APrint);
    toolBar->addSeparator();
    toolBar->addAction(AWeb);
}

QWidget* TfrmGBMain::CreateHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel2"));
    header->setFixedHeight(HeaderHeight);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(8, 6, LogoSlotWidth + LogoRightMargin + 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    auto textEdit = [this, header](QLineEdit*& edit, const char* name) {
        edit = new QLineEdit(header);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(255);
        edit->setValidator(new TFileTextValidator(edit));
        return edit;
    };
    grid->addWidget(MakeLabel(header, QStringLiteral("Organization")), 0, 0);
    grid->addWidget(textEdit(Edit28, "Edit28"), 0, 1);
    grid->addWidget(MakeLabel(header, QStringLiteral("Project Name")), 1, 0);
    grid->addWidget(textEdit(Edit33, "Edit33"), 1, 1);
    grid->addWidget(MakeLabel(header, QStringLiteral("Design by")), 2, 0);
    grid->addWidget(textEdit(Edit29, "Edit29"), 2, 1);
    grid->addWidget(MakeLabel(header, QStringLiteral("Job #")), 0, 2);
    grid->addWidget(textEdit(Edit27, "Edit27"), 0, 3);
    grid->addWidget(MakeLabel(header, QStringLiteral("Date")), 1, 2);
    DateTimePicker1 = new QDateEdit(header);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    grid->addWidget(DateTimePicker1, 1, 3);
    auto* buttons = new QHBoxLayout;
    Button1 = new QPushButton(QStringLiteral("Logo"), header);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button3 = new QPushButton(QStringLiteral("Clear"), header);
    Button3->setObjectName(QStringLiteral("Button3"));
    buttons->addWidget(Button1);
    buttons->addWidget(Button3);
    grid->addLayout(buttons, 2, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 1);

    // The logo lies in a slot at the right end of the header (LayoutLogo).
    Logo = new QLabel(header);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    Logo->setCursor(Qt::PointingHandCursor);
    Logo->installEventFilter(this);
    header->installEventFilter(this);

    connect(Button1, &QPushButton::clicked, this, &TfrmGBMain::Button1Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmGBMain::Button3Click);
    for (QLineEdit* e : {Edit28, Edit33, Edit29}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { ComboBox1Change(e); });
        e->installEventFilter(this);
    }
    Edit27->installEventFilter(this); // Enter moves on; no change handling
    connect(DateTimePicker1, &QDateEdit::dateChanged, this,
            [this] { ComboBox1Change(DateTimePicker1); });
    DateTimePicker1->installEventFilter(this);
    return header;
}

QWidget* TfrmGBMain::CreateInputs() {
    TabSheet1 = new QWidget(this);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    QHBoxLayout* body = HeadedPage(TabSheet1, QStringLiteral("  Zirav Uzod Inputs"), 16);

    auto numeric = [this](QLineEdit*& edit, const char* name, int tag) {
        edit = new QLineEdit(TabSheet1);
        edit->setObjectName(QString::fromLatin1(name));
        SetControlTag(edit, tag);
        edit->setAlignment(Qt::AlignRight);
        edit->setFixedWidth(76);
        NumericInputs.push_back(edit);
        return edit;
    };
    auto combo = [this](QComboBox*& box, const char* name, QStringList items = {}) {
        box = new QComboBox(TabSheet1);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setFixedWidth(76);
        return box;
    };

    // Each row: caption, (help button), control, unit caption.
    struct TRow {
        const char* Caption;
        QWidget* Control;
        QLabel* Unit;
        QToolButton* Button;
    };
    auto unit = [this](const char* name) {
        auto* label = MakeLabel(TabSheet1, QString(), QString::fromLatin1(name));
        label->setMinimumWidth(44);
        return label;
    };
    auto smallButton = [this](QToolButton*& button, const char* name, const QString& text,
                              const QString& tip) {
        button = new QToolButton(TabSheet1);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(18, 18);
        return button;
    };

    const std::vector<TRow> left = {
        {"Units", combo(ComboBox1, "ComboBox1", {QStringLiteral("English"), QStringLiteral("SI")}),
         nullptr, nullptr},
        {"Factored Shear (Vux)", numeric(Edit_1, "Edit_1", 1), unit("Label25"),
         smallButton(SpeedButton3, "SpeedButton3", QStringLiteral("\u2193"),
                     QStringLiteral("Loading"))},
        {"Factored Torsion (Tu)", numeric(Edit_2, "Edit_2", 2), unit("Label27"), nullptr},
        {"Fact. Ult. Axial Load (Pu)", numeric(Edit_3, "Edit_3", 3), unit("Label29"),
         smallButton(SpeedButton2, "SpeedButton2", QStringLiteral("?"),
                     QStringLiteral("Sign of the axial load"))},
        {"Fact. Ult. Down. Load (Qu)", numeric(Edit_16, "Edit_16", 50), unit("Label89"), nullptr},
        {"Factored Moment (Mux)", numeric(Edit_14, "Edit_14", 19), unit("Label41"), nullptr},
        {"Factored Moment (Muy)", numeric(Edit_15, "Edit_15", 20), unit("Label43"), nullptr},
        {"Beam Length (L)", numeric(Edit_17, "Edit_17", 51), unit("Label91"), nullptr},
        {"Beam Width (b)", numeric(Edit_4, "Edit_4", 4), unit("Label5"), nullptr},
        {"Beam Depth (h)", numeric(Edit_5, "Edit_5", 5), unit("Label7"), nullptr},
    };
    const std::vector<TRow> middle = {
        {"Concrete Strength (f'c)", numeric(Edit_6, "Edit_6", 6), unit("Label9"), nullptr},
        {"Rebar Standard",
         combo(ComboBox3, "ComboBox3",
               {QStringLiteral("USA"), QStringLiteral("Europe"), QStringLiteral("Canada"),
                QStringLiteral("Australia"), QStringLiteral("Britain"),
                QStringLiteral("New Zealand")}),
         nullptr, nullptr},
        {"Steel Strength (fy)", numeric(Edit_7, "Edit_7", 7), unit("Label31"), nullptr},
        {"Clear Cover (cc)", numeric(Edit_8, "Edit_8", 18), unit("Label33"), nullptr},
        {"Size of Top and Bottom Bars", combo(CB_1, "CB_1"), nullptr, nullptr},
        {"Nr. of Top and Bottom Bars", numeric(Edit_9, "Edit_9", 9), nullptr, nullptr},
        {"Size of Stirrups", combo(CB_3, "CB_3"), nullptr, nullptr},
        {"Stirrup Spacing", numeric(Edit_11, "Edit_11", 17), unit("Label36"), nullptr},
        {"Size of Skin Reinf.", combo(CB_5, "CB_5"), nullptr, nullptr},
        {"Total of Skin Steel Bars", numeric(Edit_13, "Edit_13", 16), nullptr, nullptr},
    };
    ComboBox3->setFixedWidth(96);
    for (const auto* rows : {&left, &middle}) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(0);
        for (size_t r = 0; r < rows->size(); ++r) {
            const TRow& row = (*rows)[r];
            grid->setRowMinimumHeight(int(r), RowPitch);
            grid->addWidget(MakeLabel(TabSheet1, QString::fromLatin1(row.Caption),
                                      QStringLiteral("Caption_") + row.Control->objectName()),
                            int(r), 0);
            if (row.Button) grid->addWidget(row.Button, int(r), 1);
            grid->addWidget(row.Control, int(r), 2);
            if (row.Unit) {
                grid->addWidget(row.Unit, int(r), 3);
                if (auto* edit = qobject_cast<QLineEdit*>(row.Control))
                    UnitBindings.push_back({edit, row.Unit, nullptr});
            }
        }
        grid->setColumnMinimumWidth(1, 18);
        grid->setColumnMinimumWidth(3, 44);
        grid->setRowStretch(int(rows->size()), 1);
        body->addLayout(grid);
    }

    // The section diagram with its enlarge button, and the notes below it.
    auto* right = new QVBoxLayout;
    right->setSpacing(7);
    Image1 = new QLabel(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(160, 120);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #A0A0A0;"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);
    SpeedButton1 = new QToolButton(Image1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("\u2922"));
    SpeedButton1->setToolTip(QStringLiteral("Enlarge"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFixedSize(20, 20);
    right->addWidget(Image1, 1);
    Label35 = MakeLabel(
        TabSheet1,
        QStringLiteral("1. Designed as ult. strength concrete\n"
                       "2. Standard Zirav Uzod sections (non-prestressed, uniform and "
                       "rectangular sections, with single closed, transverse stirrups)\n"
                       "3. Input Forces at common critical section.\n"
                       "4. The Shear Capacity is calculated independently, the Torsion "
                       "Capacity is calculated as residual capacity based on given Ultimate "
                       "Shear"),
        QStringLiteral("Label35"));
    Label35->setWordWrap(true);
    QFont small = Label35->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Label35->setFont(small);
    Label35->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    Label35->installEventFilter(this); // keeps its wrapped text whole
    right->addWidget(Label35);
    body->addLayout(right, 1);

    // Change, exit and key handling of every input control.
    for (QLineEdit* e : NumericInputs) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { ComboBox1Change(e); });
        e->installEventFilter(this);
    }
    for (QComboBox* c : {ComboBox1, ComboBox3, CB_1, CB_3, CB_5}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { ComboBox1Change(c); });
        c->installEventFilter(this);
    }
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmGBMain::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmGBMain::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfrmGBMain::SpeedButton3Click);
    return TabSheet1;
}

QWidget* TfrmGBMain::CreateResults() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(ResultsHeight);
    QHBoxLayout* blocks = HeadedPage(Panel1, QStringLiteral("  Results"), 12);

    auto field = [this](QLineEdit*& edit, const char* name, int tag) {
        edit = new QLineEdit(Panel1);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, ResultBackground);
        edit->setPalette(palette);
        edit->setFixedWidth(60);
        SetControlTag(edit, tag);
        return edit;
    };
    auto unit = [this](const char* name) {
        auto* label = MakeLabel(Panel1, QString(), QString::fromLatin1(name));
        label->setMinimumWidth(34);
        return label;
    };
    auto bold = [this](const QString& text) {
        QLabel* label = MakeLabel(Panel1, text);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        return label;
    };

    // Left block: capacities and utilisations.
    auto* left = new QGridLayout;
    left->setHorizontalSpacing(4);
    left->setVerticalSpacing(2);
    left->addWidget(bold(QStringLiteral("Capacity")), 0, 1);
    left->addWidget(bold(QStringLiteral("Utilization")), 0, 3);
    struct TLeftRow {
        const char* Caption;
        QLineEdit** Capacity;
        const char* CapacityName;
        int CapacityTag;
        const char* UnitName;
        QLineEdit** Utilisation;
        const char* UtilisationName;
        QLabel** Image;
        const char* ImageName;
    };
    const TLeftRow leftRows[] = {
        {"Shear", &Edit_R1, "Edit_R1", 43, "Label24", &Edit_R2, "Edit_R2", &Image2, "Image2"},
        {"Torsion", &Edit_R3, "Edit_R3", 45, "Label37", &Edit_R4, "Edit_R4", &Image3, "Image3"},
        {"Moment (Mux)", &Edit_R14, "Edit_R14", 45, "Label79", &Edit_R15, "Edit_R15", &Image7,
         "Image7"},
        {"Moment (Muy)", &Edit_R14y, "Edit_R14y", 45, "Label86", &Edit_R15y, "Edit_R15y", &Image13,
         "Image13"},
    };
    int r = 1;
    for (const TLeftRow& row : leftRows) {
        left->addWidget(MakeLabel(Panel1, QString::fromLatin1(row.Caption)), r, 0);
        left->addWidget(field(*row.Capacity, row.CapacityName, row.CapacityTag), r, 1);
        QLabel* u = unit(row.UnitName);
        left->addWidget(u, r, 2);
        UnitBindings.push_back({*row.Capacity, u, nullptr});
        left->addWidget(field(*row.Utilisation, row.UtilisationName, row.CapacityTag + 1), r, 3);
        left->addWidget(MakeLabel(Panel1, QStringLiteral("%")), r, 4);
        *row.Image = MakeImage(Panel1, QString::fromLatin1(row.ImageName));
        left->addWidget(*row.Image, r, 5);
        ++r;
    }
    Label18 = MakeLink(Panel1, QStringLiteral("View Computations"), QStringLiteral("Label18"));
    left->addWidget(Label18, r, 0, 1, 4);
    left->setRowStretch(r + 1, 1);
    blocks->addLayout(left);

    // Middle block: spacing limits and the tension steel verdict.
    auto* middle = new QGridLayout;
    middle->setHorizontalSpacing(4);
    middle->setVerticalSpacing(2);
    Label82 = MakeLabel(Panel1, QString(), QStringLiteral("Label82"));
    struct TMiddleRow {
        QLabel* Caption;
        QLineEdit** Field;
        const char* FieldName;
        int Tag;
        const char* UnitName;
        QLabel** Image;
        const char* ImageName;
    };
    const TMiddleRow middleRows[] = {
        {MakeLabel(Panel1, QStringLiteral("Max Stirrup Spacing")), &Edit_R5, "Edit_R5", 47,
         "Label47", &Image4, "Image4"},
        {Label82, &Edit_R16, "Edit_R16", 49, "Label83", &Image12, "Image12"},
        {MakeLabel(Panel1, QStringLiteral("Required Tors. Steel Area")), &Edit_R6, "Edit_R6", 48,
         "Label48", &Image5, "Image5"},
        {MakeLabel(Panel1, QStringLiteral("Max spacing of skin reinf.")), &Edit_R7, "Edit_R7", 49,
         "Label65", &Image6, "Image6"},
    };
    r = 1;
    middle->setRowMinimumHeight(0, 18);
    for (const TMiddleRow& row : middleRows) {
        middle->addWidget(row.Caption, r, 0);
        middle->addWidget(field(*row.Field, row.FieldName, row.Tag), r, 1);
        QLabel* u = unit(row.UnitName);
        QLabel* exponent = nullptr;
        if (row.Tag == 48) {
            // The area unit carries a raised "2".
            auto* box = new QHBoxLayout;
            box->setSpacing(0);
            box->setContentsMargins(0, 0, 0, 0);
            u->setMinimumWidth(0);
            exponent = MakeLabel(Panel1, QString(), QStringLiteral("Label48Exponent"));
            QFont small = exponent->font();
            small.setPointSizeF(small.pointSizeF() * 0.75);
            exponent->setFont(small);
            exponent->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            box->addWidget(u);
            box->addWidget(exponent, 0, Qt::AlignTop);
            box->addStretch(1);
            middle->addLayout(box, r, 2);
        } else {
            middle->addWidget(u, r, 2);
        }
        UnitBindings.push_back({*row.Field, u, exponent});
        *row.Image = MakeImage(Panel1, QString::fromLatin1(row.ImageName));
        middle->addWidget(*row.Image, r, 3);
        ++r;
    }
    Label92 = MakeLabel(Panel1, QString(), QStringLiteral("Label92"));
    QFont verdict = Label92->font();
    verdict.setBold(true);
    Label92->setFont(verdict);
    middle->addWidget(Label92, r, 0, 1, 4);
    middle->setRowStretch(r + 1, 1);
    blocks->addLayout(middle);

    // Right block: capacities at the design eccentricity.
    auto* right = new QGridLayout;
    right->setHorizontalSpacing(4);
    right->setVerticalSpacing(2);
    right->addWidget(bold(QStringLiteral("Member Uniaxial Capacity at Design Eccentricity")), 0, 0,
                     1, 6);
    Label45 = MakeLabel(Panel1, QString(), QStringLiteral("Label45"));
    Label49 = MakeLabel(Panel1, QString(), QStringLiteral("Label49"));
    Label50 = MakeLabel(Panel1, QString(), QStringLiteral("Label50"));
    right->addWidget(Label45, 1, 1);
    right->addWidget(Label49, 1, 3);
    right->addWidget(Label50, 1, 5);
    right->addWidget(MakeLabel(Panel1, QStringLiteral("X-axis")), 2, 0);
    right->addWidget(field(Edit_RX1, "Edit_RX1", 43), 2, 1);
    right->addWidget(Image8 = MakeImage(Panel1, QStringLiteral("Image8")), 2, 2);
    right->addWidget(field(Edit_RX2, "Edit_RX2", 45), 2, 3);
    right->addWidget(Image10 = MakeImage(Panel1, QStringLiteral("Image10")), 2, 4);
    right->addWidget(field(Edit_RX3, "Edit_RX3", 47), 2, 5);
    right->addWidget(MakeLabel(Panel1, QStringLiteral("Y-axis")), 3, 0);
    right->addWidget(field(Edit_RY1, "Edit_RY1", 43), 3, 1);
    right->addWidget(Image9 = MakeImage(Panel1, QStringLiteral("Image9")), 3, 2);
    right->addWidget(field(Edit_RY2, "Edit_RY2", 45), 3, 3);
    right->addWidget(Image11 = MakeImage(Panel1, QStringLiteral("Image11")), 3, 4);
    right->addWidget(field(Edit_RY3, "Edit_RY3", 47), 3, 5);
    Label63 =
        MakeLink(Panel1, QStringLiteral("Moment Capacity Computations"), QStringLiteral("Label63"));
    Label77 = MakeLink(Panel1, QStringLiteral("P-M Graphs"), QStringLiteral("Label77"));
    auto* links = new QHBoxLayout;
    links->addWidget(Label63);
    links->addSpacing(16);
    links->addWidget(Label77);
    links->addStretch(1);
    right->addLayout(links, 4, 0, 1, 6);
    right->setRowStretch(5, 1);
    blocks->addLayout(right);
    blocks->addStretch(1);

    for (QLabel* link : {Label18, Label63, Label77})
        link->installEventFilter(this);
    return Panel1;
}

// --- Input panel and recalculation -------------------------------------------------------------

void TfrmGBMain::ComboBox1Change(QObject* sender) {
    SetModified(true);
    if (sender == ComboBox1 && ComboBox1->currentIndex() != (SIUnits ? 1 : 0)) {
        SIUnits = ComboBox1->currentIndex() == 1;
        Data->SetUnitSystem(SIUnits ? 1 : 0);
        SetUnits();
        DisplayDesign();
    }
    if (sender == ComboBox3 && ComboBox3->currentIndex() >= 0 &&
        ComboBox3->currentIndex() != Data->RebarStandard) {
        Data->RebarStandard = static_cast<uint8_t>(ComboBox3->currentIndex());
        FillBarCombos();
    }
    if (qobject_cast<QComboBox*>(sender)) ComboBox1Exit(sender);
}

void TfrmGBMain::ComboBox1Exit(QObject* /*sender*/) {
    ShowHelpHint(nullptr, QString());
    ReadInputs();
}

void TfrmGBMain::ReadInputs() {
    Data->Organization = Edit28->text().toStdString();
    if (!(Data->Logo == LogoPicture)) Data->SetLogo(LogoPicture ? &*LogoPicture : nullptr);
    Data->ProjectName = Edit33->text().toStdString();
    Data->JobNumber = Edit27->text().toStdString();
    Data->DesignedBy = Edit29->text().toStdString();
    Data->DesignDate = DaysFromDate(DateTimePicker1->date());

    Data->Vux = ReadValue(Edit_1);
    Data->Tu = ReadValue(Edit_2);
    Data->Pu = ReadValue(Edit_3);
    Data->Mux = ReadValue(Edit_14);
    Data->Muy = ReadValue(Edit_15);
    Data->BeamWidth = ReadValue(Edit_4);
    Data->BeamDepth = ReadValue(Edit_5);
    Data->Fc = ReadValue(Edit_6);
    Data->Fy = ReadValue(Edit_7);
    Data->ClearCover = ReadValue(Edit_8);
    Data->Qu = ReadValue(Edit_16);
    Data->BeamLength = ReadValue(Edit_17);

    // Counts are whole numbers, halves to the even neighbour; the skin bars
    // come in pairs, one on each side face.
    auto rounded = [](long double v) { return static_cast<int32_t>(std::nearbyint(v)); };
    Data->TopBarSize = SelectedItemObject(CB_1);
    Data->TopBarCount = rounded(ReadValue(Edit_9));
    Data->BottomBarSize = SelectedItemObject(CB_1);
    Data->BottomBarCount = rounded(ReadValue(Edit_9));
    Data->StirrupBarSize = SelectedItemObject(CB_3);
    Data->StirrupSpacing = ReadValue(Edit_11);
    Data->SkinBarSize = SelectedItemObject(CB_5);
    Data->SkinBarCount = 2 * (rounded(ReadValue(Edit_13)) / 2);

    DisplayDesign();
}

void TfrmGBMain::DisplayDesign() {
    // The notes apply to English units only; without them the diagram takes
    // the full height of the input columns.
    Label35->setVisible(Data->Units == 0);

    Edit28->setText(QString::fromStdString(Data->Organization));
    Edit33->setText(QString::fromStdString(Data->ProjectName));
    Edit27->setText(QString::fromStdString(Data->JobNumber));
    Edit29->setText(QString::fromStdString(Data->DesignedBy));
    DateTimePicker1->setDate(DateFromDays(Data->DesignDate));
    if (!(LogoPicture == Data->Logo)) { // decode only a picture that changed
        LogoPicture = Data->Logo;
        ShowLogoPicture();
    }
    LayoutLogo();

    {
        const QSignalBlocker units(ComboBox1), standard(ComboBox3);
        ComboBox1->setCurrentIndex(Data->Units);
        ComboBox3->setCurrentIndex(Data->RebarStandard);
    }
    ShowValue(Edit_1, Data->Vux);
    ShowValue(Edit_2, Data->Tu);
    ShowValue(Edit_3, Data->Pu);
    ShowValue(Edit_4, Data->BeamWidth);
    ShowValue(Edit_5, Data->BeamDepth);
    ShowValue(Edit_6, Data->Fc);
    ShowValue(Edit_7, Data->Fy);
    ShowValue(Edit_8, Data->ClearCover);
    ShowValue(Edit_14, Data->Mux);
    ShowValue(Edit_15, Data->Muy);
    ShowValue(Edit_16, Data->Qu);
    ShowValue(Edit_17, Data->BeamLength);
    {
        const QSignalBlocker b1(CB_1), b3(CB_3), b5(CB_5);
        SelectItemByObject(CB_1, Data->TopBarSize);
        ShowValue(Edit_9, Data->TopBarCount);
        SelectItemByObject(CB_3, Data->StirrupBarSize);
        ShowValue(Edit_11, Data->StirrupSpacing);
        SelectItemByObject(CB_5, Data->SkinBarSize);
        ShowValue(Edit_13, Data->SkinBarCount);
    }
    CB_5->setEnabled(Data->SkinReinforcementApplies());
    Edit_13->setEnabled(CB_5->isEnabled());

    Data->Calculate();
    FillResults();
    DrawDiagramToImage();
}

void TfrmGBMain::FillResults() {
    const TGBData& d = *Data;
    const TInteractionPoint& x10 = d.InteractionX.Points[DesignPoint];
    const TInteractionPoint& y10 = d.InteractionY.Points[DesignPoint];
    const std::pair<QLineEdit*, long double> values[] = {
        {Edit_R1, d.PhiVn},
        {Edit_R2, d.ShearUtilization},
        {Edit_R3, d.PhiTn},
        {Edit_R4, d.TorsionUtilization},
        {Edit_R14, d.PhiMnx},
        {Edit_R14y, d.PhiMny},
        {Edit_R15, d.MuxUtilization},
        {Edit_R15y, d.MuyUtilization},
        {Edit_R5, d.MaxStirrupSpacing},
        {Edit_R6, d.AlRequired},
        {Edit_R7, d.MaxSkinSpacing},
        {Edit_R16, d.LongBarSpacing},
        {Edit_RX1, x10.PhiPn},
        {Edit_RX2, x10.PhiMn},
        {Edit_RX3, x10.Ecc},
        {Edit_RY1, y10.PhiPn},
        {Edit_RY2, y10.PhiMn},
        {Edit_RY3, y10.Ecc},
    };
    for (const auto& [edit, value] : values)
        ShowValue(edit, value);

    const TResultChecks c = EvaluateChecks(d);
    const std::pair<QLabel*, bool> marks[] = {
        {Image2, c.Shear},           {Image3, c.Torsion},          {Image7, c.MomentX},
        {Image13, c.MomentY},        {Image4, c.StirrupSpacing},   {Image5, c.TorsionSteel},
        {Image12, c.LongBarSpacing}, {Image8, c.AxialX},           {Image10, c.MomentCapacityX},
        {Image9, c.AxialY},          {Image11, c.MomentCapacityY},
    };
    for (const auto& [image, passed] : marks)
        ShowPassFail(passed, image, PassFailImages);
    Image6->setVisible(c.SkinSpacingApplies);
    if (c.SkinSpacingApplies) ShowPassFail(c.SkinSpacing, Image6, PassFailImages);

    Label92->setText(c.SteelVerdict);
    QPalette palette = Label92->palette();
    palette.setColor(QPalette::WindowText, c.SteelVerdictColour);
    Label92->setPalette(palette);
}

void TfrmGBMain::SetModified(bool value) {
    Modified = value;
    Button3->setEnabled(LogoPicture.has_value());
}

void TfrmGBMain::ShowHelpHint(QWidget* control, const QString& text) {
    if (text.isEmpty() || !control) {
        HintWindow->hide();
        return;
    }
    HintWindow->setText(text);
    HintWindow->setFixedWidth(std::min(HintWidth, HintWindow->sizeHint().width()));
    HintWindow->adjustSize();
    HintWindow->move(control->mapToGlobal(QPoint(0, control->height())));
    HintWindow->show();
}

void TfrmGBMain::SetUnits() {
    for (const TUnitBinding& b : UnitBindings) {
        const int kind = FieldFormats[ControlTag(b.Edit)].UnitKind;
        if (kind == ukNone) continue;
        const QString caption = QString::fromStdString(UnitLabel(kind));
        const int caret = caption.indexOf(QLatin1Char('^'));
        if (caret >= 0) {
            b.Unit->setText(caption.left(caret));
            if (b.Exponent) b.Exponent->setText(caption.mid(caret + 1));
        } else {
            b.Unit->setText(caption);
            if (b.Exponent) b.Exponent->clear();
        }
    }
    Label45->setText(QStringLiteral("PhiPn, ") + QString::fromStdString(UnitLabel(ukForce)));
    Label49->setText(QStringLiteral("PhiMn, ") + QString::fromStdString(UnitLabel(ukMoment)));
    Label50->setText(QStringLiteral("e, ") + QString::fromStdString(UnitLabel(ukLength)));
    Label82->setText(Data->Units == 1 ? QStringLiteral("Sp. btw. longit. bars < 305 mm")
                                      : QStringLiteral("Sp. between longit. bars < 12\""));
}

void TfrmGBMain::FillBarCombo(QComboBox* combo) {
    // The refill changes nothing by itself; the selection follows the
    // designation, so a bar stays selected only when the new catalogue has a
    // bar of the same name.
    const QSignalBlocker quiet(combo);
    const QString remembered = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    combo->clear();
    for (const TBarEntry& row : Data->GetBarTable())
        if (row.Size != 0)
            combo->addItem(QString::fromStdString(Data->BarName(row.Size)), row.Size);
    const int index = combo->findText(remembered);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void TfrmGBMain::FillBarCombos() {
    FillBarCombo(CB_1);
    FillBarCombo(CB_3);
    FillBarCombo(CB_5);
}

void TfrmGBMain::DrawDiagramToImage() {
    // The section drawing arrives with the diagram component; until then the
    // picture stays empty.
    Image1->clear();
}

// --- Keys, focus and clicks ----------------------------------------------------------------------

bool TfrmGBMain::eventFilter(QObject* watched, QEvent* event) {
    if (!Data) return QMainWindow::eventFilter(watched, event); // being destroyed
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (FormKeyPress(watched, key)) return true;
        if (auto* edit = qobject_cast<QLineEdit*>(watched);
            edit &&
            std::find(NumericInputs.begin(), NumericInputs.end(), edit) != NumericInputs.end())
            return Edit_4KeyPress(edit, key);
        break;
    }
    case QEvent::FocusOut: {
        // Leaving a field commits it; a window losing the focus to another
        // window or a popup opening is no leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        if (watched == Edit27 || watched == Logo || watched == Image1) break;
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QComboBox*>(watched) ||
            watched == DateTimePicker1)
            ComboBox1Exit(watched);
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) break;
        if (watched == Logo)
            Button1Click();
        else if (watched == Image1)
            Image2Click();
        else if (watched == Label18)
            Label18Click();
        else if (watched == Label63)
            Label63Click();
        else if (watched == Label77)
            Label77Click();
        break;
    case QEvent::Resize:
        if (watched == Logo->parentWidget()) LayoutLogo();
        if (watched == Label35) {
            const int needed = Label35->heightForWidth(Label35->width());
            if (needed > 0 && needed != Label35->minimumHeight()) Label35->setMinimumHeight(needed);
        }
        if (watched == Image1)
            SpeedButton1->move(Image1->width() - SpeedButton1->width() - 1,
                               Image1->height() - SpeedButton1->height() - 1);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TfrmGBMain::FormKeyPress(QObject* watched, QKeyEvent* key) {
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (!qobject_cast<QLineEdit*>(watched) && !qobject_cast<QComboBox*>(watched) &&
        watched != DateTimePicker1)
        return false;
    focusNextChild(); // as Tab would; the field left recalculates on its exit
    return true;
}

bool TfrmGBMain::Edit_4KeyPress(QLineEdit* edit, QKeyEvent* key) {
    const QString text = key->text();
    // Only typed characters are filtered; editing keys and shortcuts
    // (arrows, Delete, Ctrl+V) keep working.
    if (text.size() != 1 || !text[0].isPrint() || (key->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = text[0];
    const QChar decimal = LocaleSeparators().Decimal;
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-')) return false;
    if (c == decimal && !edit->text().contains(decimal)) return false;
    return true; // discarded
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
    if (Data) DrawDiagramToImage();
}

void TfrmGBMain::closeEvent(QCloseEvent* event) {
    if (CheckSaved())
        event->accept();
    else
        event->ignore();
}

void TfrmGBMain::Timer1Timer() {
    Timer1->stop();
    // The automatic update check arrives with the update component.
}

// --- Commands
// ---------------------------------------------------------------------------------------

void TfrmGBMain::ReportError(const QString& message) {
    Dialogs->ShowError(this, message);
}

void TfrmGBMain::RunGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
    }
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

void TfrmGBMain::ActionList1Execute(QAction* action) {
    // Save and Print first read the field being edited and recalculate, so
    // the file or the report holds what the user sees.
    if (action == ASave || action == ASaveAs || action == APrint) ComboBox1Exit(focusWidget());
}

bool TfrmGBMain::CheckSaved() {
    if (Modified) {
        switch (Dialogs->AskYesNoCancel(this, NotSavedQuestion)) {
        case TAnswer::Yes:
            ASaveExecute();
            break;
        case TAnswer::No:
            SetModified(false);
            break;
        case TAnswer::Cancel:
            break;
        }
    }
    return !Modified;
}

void TfrmGBMain::ANewExecute() {
    if (!CheckSaved()) return;
    Data->SetDefaults();
    FileName.clear();
    Edit28->clear();
    LogoPicture.reset();
    ShowLogoPicture();
    LayoutLogo();
    Edit33->clear();
    Edit27->clear();
    Edit29->clear();
    DateTimePicker1->setDate(QDate::currentDate());
    SIUnits = Data->Units == 1;
    SetUnits();
    FillBarCombos();
    DisplayDesign();
    ReadInputs();
    SetModified(false);
    FocusFirstInput();
    SetTitle();
}

void TfrmGBMain::AOpenExecute() {
    if (!CheckSaved()) return;
    const QString proposed =
        FileName.isEmpty() ? ProjectsFolder + QStringLiteral("*.qbx") : FileName;
    const QString chosen =
        Dialogs->OpenFileName(this, QStringLiteral("Open"), proposed, ProjectFilter);
    if (chosen.isEmpty()) return;
    FileName = chosen;
    try {
        Data->LoadFromFile(FileName.toStdString());
        SIUnits = Data->Units == 1;
        SetUnits();
        FillBarCombos();
        DisplayDesign();
        SetModified(false);
    } catch (const std::exception& e) {
        FileName.clear();
        ReportError(QString::fromUtf8(e.what()));
    }
    FocusFirstInput();
    SetTitle();
}

void TfrmGBMain::ASaveExecute() {
    if (FileName.isEmpty()) {
        ASaveAsExecute();
        return;
    }
    RunGuarded([this] {
        Data->SaveToFile(FileName.toStdString());
        SetModified(false);
    });
}

void TfrmGBMain::ASaveAsExecute() {
    const QString proposed =
        FileName.isEmpty() ? ProjectsFolder + QStringLiteral("*.qbx") : FileName;
    const QString chosen = Dialogs->SaveFileName(this, QStringLiteral("Save"), proposed,
                                                 ProjectFilter, QStringLiteral("qbx"));
    if (chosen.isEmpty()) return;
    FileName = chosen;
    ASaveExecute();
    SetTitle();
}

void TfrmGBMain::APrintExecute() {
    // The calculation report arrives with the report component.
}

void TfrmGBMain::AExitExecute() {
    close();
}

void TfrmGBMain::AAboutExecute() {
    ShowAbout(this);
}

void TfrmGBMain::AWebExecute() {
    if (!Platform().OpenWithDefaultHandler(QString::fromUtf8(MakerWebAddress), QString(), QString(),
                                           true))
        ReportError(QStringLiteral("Cannot open ") + QString::fromUtf8(MakerWebAddress));
}

void TfrmGBMain::AAutoUpdateExecute() {
    WriteAutoUpdates(AAutoUpdate->isChecked());
}

void TfrmGBMain::ACheckUpdatesExecute() {
    // The interactive update check arrives with the update component.
}

// --- Logo, pictures and links
// ----------------------------------------------------------------------

void TfrmGBMain::ShowLogoPicture() {
    if (LogoPicture) {
        try {
            Logo->setPixmap(QPixmap::fromImage(JpegToImage(*LogoPicture)));
            return;
        } catch (const std::exception&) {
            // A logo that decoded when it was loaded decodes again; should it
            // not, the slot stays empty rather than the window failing.
        }
    }
    Logo->clear();
}

void TfrmGBMain::LayoutLogo() {
    QWidget* header = Logo->parentWidget();
    int width = 0;
    if (LogoPicture && LogoPicture->Height() > 0) {
        const double w = std::nearbyint(double(LogoPicture->Width()) * LogoHeight /
                                        double(LogoPicture->Height()));
        width = int(std::min(w, double(LogoSlotWidth)));
    }
    const int left = header->width() - width - LogoRightMargin - (LogoSlotWidth - width) / 2;
    Logo->setGeometry(left, (header->height() - LogoHeight) / 2, width, LogoHeight);
    Logo->setVisible(width > 0);
}

void TfrmGBMain::Button1Click() {
    const QString chosen = Dialogs->OpenFileName(
        this, QStringLiteral("Open"), ProjectsFolder + QStringLiteral("*.jpg"), LogoFilter);
    if (chosen.isEmpty()) return;
    try {
        Data->LoadLogoFromFile(chosen.toStdString());
    } catch (const std::exception& e) {
        ReportError(QString::fromUtf8(e.what()));
        return;
    }
    LogoPicture = *Data->Logo;
    ShowLogoPicture();
    LayoutLogo();
    SetModified(true);
}

void TfrmGBMain::Button3Click() {
    Data->SetLogo(nullptr);
    LogoPicture.reset();
    ShowLogoPicture();
    LayoutLogo();
    SetModified(true);
}

void TfrmGBMain::Image2Click() {
    // The enlarged section drawing arrives with the diagram component.
}

void TfrmGBMain::SpeedButton1Click() {
    Image2Click();
}

void TfrmGBMain::SpeedButton2Click() {
    ShowHelpHint(Edit_3, AxialLoadHelp);
}

void TfrmGBMain::SpeedButton3Click() {
    const QSize size(560, 360);
    ZoomPicture(this,
                ArtworkPixmap(QStringLiteral(":/artwork/loading.svg"), size, devicePixelRatioF()));
}

void TfrmGBMain::Label18Click() {
    // The list of computations arrives with the computation tables.
}

void TfrmGBMain::Label63Click() {
    // The moment capacity table arrives with the computation tables.
}

void TfrmGBMain::Label77Click() {
    // The P-M graphs arrive with the graphs component.
}
