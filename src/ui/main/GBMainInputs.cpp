// The project header, the inputs page and the recalculation that follows
// every committed change: leaving a field, choosing from a list, Save, Print.

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/GBClasses.h"
#include "project/PlatformServices.h"
#include "ui/common/ClickableLabel.h"
#include "ui/common/FocusWatcher.h"
#include "ui/common/HeadedPage.h"
#include "ui/common/WindowCaptions.h"
#include "ui/common/HeaderTextValidator.h"
#include "ui/common/HintWindow.h"
#include "ui/common/KeyFilters.h"
#include "ui/main/GBMain.h"
#include "units/ConvertUnits.h"

namespace {

// Design sizes, in pixels at 96 dpi.
constexpr int HeaderHeight = 86;
constexpr int RowPitch = 27;
constexpr int HintWidth = 300;

const QString AxialLoadHelp = QStringLiteral(
    "This is +ve for Axial Compression Load & -ve for Axial Tension Load. This load acts along "
    "the centroidal axis of the Zirav Uzod");

// Calls back whenever a widget changes its size.
class TOnResize : public QObject {
public:
    TOnResize(QWidget* widget, std::function<void()> onResize)
        : QObject(widget), OnResize(std::move(onResize)) {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) OnResize();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> OnResize;
};

// The caption of a bar-size combo box in the status bar's notes.
QString BarComboCaption(const QObject* combo) {
    const QString name = combo->objectName();
    if (name == QLatin1String("CB_1")) return QStringLiteral("Top and Bottom Bars");
    if (name == QLatin1String("CB_3")) return QStringLiteral("Stirrups");
    return QStringLiteral("Skin Reinf.");
}

} // namespace

// --- Creation ----------------------------------------------------------------------------

void TfrmGBMain::ConnectInput(QWidget* control) {
    // Leaving the control commits it; Enter moves on as Tab does.
    connect(new TFocusWatcher(control), &TFocusWatcher::focusLeft, this,
            [this](QWidget* w) { ComboBox1Exit(w); });
    EnterMovesOn->Watch(control);
}

QWidget* TfrmGBMain::CreateHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("Panel2"));
    header->setFixedHeight(Scaled(HeaderHeight));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(8, 6, LogoSlotWidth + LogoRightMargin + 6, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    auto textEdit = [this, header](QLineEdit*& edit, const char* name) {
        edit = new QLineEdit(header);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(255);
        edit->setValidator(new THeaderTextValidator(edit));
        return edit;
    };
    grid->addWidget(MakeCaption(header, "Label57"), 0, 0);
    grid->addWidget(textEdit(Edit28, "Edit28"), 0, 1);
    grid->addWidget(MakeCaption(header, "Label59"), 1, 0);
    grid->addWidget(textEdit(Edit33, "Edit33"), 1, 1);
    grid->addWidget(MakeCaption(header, "Label58"), 2, 0);
    grid->addWidget(textEdit(Edit29, "Edit29"), 2, 1);
    grid->addWidget(MakeCaption(header, "Label55"), 0, 2);
    grid->addWidget(textEdit(Edit27, "Edit27"), 0, 3);
    grid->addWidget(MakeCaption(header, "Label56"), 1, 2);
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
    Logo = new TClickableLabel(header);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setScaledContents(true);
    Logo->setCursor(Qt::PointingHandCursor);
    connect(Logo, &TClickableLabel::clicked, this,
            [this] { RunCommand([this] { Button1Click(); }); });
    new TOnResize(header, [this] { LayoutLogo(); });

    connect(Button1, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Button1Click(); }); });
    connect(Button3, &QPushButton::clicked, this,
            [this] { RunCommand([this] { Button3Click(); }); });
    for (QLineEdit* e : {Edit28, Edit33, Edit29}) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { ComboBox1Change(e); });
        ConnectInput(e);
    }
    EnterMovesOn->Watch(Edit27); // Enter moves on; no change handling
    connect(DateTimePicker1, &QDateEdit::dateChanged, this,
            [this] { ComboBox1Change(DateTimePicker1); });
    ConnectInput(DateTimePicker1);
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
        NumericInputs.push_back(edit);
        return edit;
    };
    auto combo = [this](QComboBox*& box, const char* name, QStringList items = {}) {
        box = new QComboBox(TabSheet1);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        return box;
    };

    // Each row: caption, (help button), control, unit caption.
    struct TRow {
        const char* CaptionName; // the caption label (WindowCaptions)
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
        {"Label1", combo(ComboBox1, "ComboBox1", {QStringLiteral("English"), QStringLiteral("SI")}),
         nullptr, nullptr},
        {"Label3", numeric(Edit_1, "Edit_1", 1), unit("Label25"),
         smallButton(SpeedButton3, "SpeedButton3", QStringLiteral("\u2193"),
                     QStringLiteral("Loading"))},
        {"Label26", numeric(Edit_2, "Edit_2", 2), unit("Label27"), nullptr},
        {"Label28", numeric(Edit_3, "Edit_3", 3), unit("Label29"),
         smallButton(SpeedButton2, "SpeedButton2", QStringLiteral("?"),
                     QStringLiteral("Sign of the axial load"))},
        {"Label88", numeric(Edit_16, "Edit_16", 50), unit("Label89"), nullptr},
        {"Label40", numeric(Edit_14, "Edit_14", 19), unit("Label41"), nullptr},
        {"Label42", numeric(Edit_15, "Edit_15", 20), unit("Label43"), nullptr},
        {"Label90", numeric(Edit_17, "Edit_17", 51), unit("Label91"), nullptr},
        {"Label4", numeric(Edit_4, "Edit_4", 4), unit("Label5"), nullptr},
        {"Label6", numeric(Edit_5, "Edit_5", 5), unit("Label7"), nullptr},
    };
    const std::vector<TRow> middle = {
        {"Label8", numeric(Edit_6, "Edit_6", 6), unit("Label9"), nullptr},
        {"Label2",
         combo(ComboBox3, "ComboBox3",
               {QStringLiteral("USA"), QStringLiteral("Europe"), QStringLiteral("Canada"),
                QStringLiteral("Australia"), QStringLiteral("Britain"),
                QStringLiteral("New Zealand")}),
         nullptr, nullptr},
        {"Label30", numeric(Edit_7, "Edit_7", 7), unit("Label31"), nullptr},
        {"Label32", numeric(Edit_8, "Edit_8", 18), unit("Label33"), nullptr},
        {"Label10", combo(CB_1, "CB_1"), nullptr, nullptr},
        {"Label12", numeric(Edit_9, "Edit_9", 9), nullptr, nullptr},
        {"Label14", combo(CB_3, "CB_3"), nullptr, nullptr},
        {"Label16", numeric(Edit_11, "Edit_11", 17), unit("Label36"), nullptr},
        {"Label19", combo(CB_5, "CB_5"), nullptr, nullptr},
        {"Label17", numeric(Edit_13, "Edit_13", 16), nullptr, nullptr},
    };
    // Every field as wide as the widest text it must show ("New Zealand").
    const int fieldWidth = std::max(Scaled(76), ComboBox3->sizeHint().width());
    for (QWidget* field : std::initializer_list<QWidget*>{ComboBox1, ComboBox3, CB_1, CB_3, CB_5})
        field->setFixedWidth(fieldWidth);
    for (QLineEdit* edit : NumericInputs)
        edit->setFixedWidth(fieldWidth);
    for (const auto* rows : {&left, &middle}) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(0);
        for (size_t r = 0; r < rows->size(); ++r) {
            const TRow& row = (*rows)[r];
            grid->setRowMinimumHeight(int(r), Scaled(RowPitch));
            grid->addWidget(MakeCaption(TabSheet1, row.CaptionName), int(r), 0);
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
    Image1 = new TClickableLabel(TabSheet1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setMinimumSize(160, 120);
    Image1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setStyleSheet(QStringLiteral("background-color: white; border: 1px solid #A0A0A0;"));
    Image1->setCursor(Qt::PointingHandCursor);
    connect(Image1, &TClickableLabel::clicked, this,
            [this] { RunCommand([this] { Image2Click(); }); });
    SpeedButton1 = new QToolButton(Image1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("\u2922"));
    SpeedButton1->setToolTip(QStringLiteral("Enlarge"));
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setFixedSize(20, 20);
    // The enlarge button sits in the diagram's lower right corner; the
    // drawing follows the diagram's size.
    new TOnResize(Image1, [this] {
        SpeedButton1->move(Image1->width() - SpeedButton1->width() - 1,
                           Image1->height() - SpeedButton1->height() - 1);
        DrawDiagramToImage();
    });
    right->addWidget(Image1, 1);
    Label35 = MakeCaption(TabSheet1, "Label35");
    Label35->setWordWrap(true);
    QFont small = Label35->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    Label35->setFont(small);
    Label35->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // The wrapped notes keep the height their width needs.
    new TOnResize(Label35, [this] {
        const int needed = Label35->heightForWidth(Label35->width());
        if (needed > 0 && needed != Label35->minimumHeight()) Label35->setMinimumHeight(needed);
    });
    right->addWidget(Label35);
    body->addLayout(right, 1);

    // Change, exit and key handling of every input control.
    for (QLineEdit* e : NumericInputs) {
        connect(e, &QLineEdit::textChanged, this, [this, e] { ComboBox1Change(e); });
        NumericKeys->Watch(e);
        ConnectInput(e);
    }
    for (QComboBox* c : {ComboBox1, ComboBox3, CB_1, CB_3, CB_5}) {
        connect(c, &QComboBox::currentIndexChanged, this, [this, c] { ComboBox1Change(c); });
        ConnectInput(c);
    }
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { RunCommand([this] { SpeedButton1Click(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmGBMain::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { RunCommand([this] { SpeedButton3Click(); }); });
    return TabSheet1;
}

// --- Input panel and recalculation -------------------------------------------------------------

void TfrmGBMain::ComboBox1Change(QObject* sender) {
    if (!Data) return; // the window is being destroyed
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
        BarMatchNotes.clear();
        FillBarCombos();
        if (BarMatchNotes.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(BarMatchNotes.join(QLatin1Char(' ')));
    }
    if (qobject_cast<QComboBox*>(sender)) ComboBox1Exit(sender);
}

void TfrmGBMain::ComboBox1Exit(QObject* /*sender*/) {
    if (!Data) return; // the window is being destroyed and its fields lose the focus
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

void TfrmGBMain::SetModified(bool value) {
    Modified = value;
    Button3->setEnabled(LogoPicture.has_value());
}

void TfrmGBMain::ShowHelpHint(QWidget* control, const QString& text) {
    if (text.isEmpty() || !control) {
        HintWindow->hide();
        return;
    }
    HintWindow->ShowText(text, control->mapToGlobal(QPoint(0, control->height())),
                         Scaled(HintWidth));
}

void TfrmGBMain::SpeedButton2Click() {
    ShowHelpHint(Edit_3, AxialLoadHelp);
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
    const std::string_view spacing = LongBarSpacingCaption(Data->Units);
    Label82->setText(QString::fromUtf8(spacing.data(), qsizetype(spacing.size())));
}

void TfrmGBMain::FillBarCombo(QComboBox* combo) {
    // The refill changes nothing by itself; the selection follows the
    // designation, so a bar stays selected only when the new catalogue has a
    // bar of the same name. Otherwise the first bar is taken, and the
    // window's notes say so.
    const QSignalBlocker quiet(combo);
    const QString remembered = combo->currentIndex() >= 0 ? combo->currentText() : QString();
    combo->clear();
    for (const TBarEntry& row : Data->GetBarTable())
        if (row.Size != 0)
            combo->addItem(QString::fromStdString(Data->BarName(row.Size)), row.Size);
    const int index = combo->findText(remembered);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    if (index < 0 && !remembered.isEmpty() && combo->count() > 0)
        BarMatchNotes << QStringLiteral("%1: %2 has no match in %3; %4 selected.")
                             .arg(BarComboCaption(combo), remembered, ComboBox3->currentText(),
                                  combo->currentText());
}

void TfrmGBMain::FillBarCombos() {
    FillBarCombo(CB_1);
    FillBarCombo(CB_3);
    FillBarCombo(CB_5);
}
