/*
 * A dialog for setting ranges of beam sizes, stirrup spacings, bar sizes and bar counts. It shows
 * the candidate count as the user types, runs FindReinforcement on a worker thread, and lists the
 * designs found; one can be applied to the inputs. ReadSpace and ReadPriceRatio read the controls
 * and keep the first problem. Search copies the space and starts the thread. A timer calls Poll to
 * move the progress bar; once the thread flags that it has finished, FinishSearch joins it, fills
 * the table and emits SearchFinished. The thread shares only CancelFlag, DoneCount,
 * WorkerFinished, WorkerResult and WorkerError with the dialog. Worker stays joinable until
 * FinishSearch, done or the destructor joins it.
 */
#include "ui/finder/FindReinforcement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/AppSetup.h"
#include "ui/common/Globals.h"
#include "ui/common/UserDialogs.h"
#include "units/ConvertUnits.h"

namespace {

// Field tags whose bounds limit the ranges (see DefaultFieldFormats).
constexpr int WidthTag = 4;
constexpr int DepthTag = 5;
// These are indices into FieldFormats. A count tag's bounds become its spin boxes' range, and a
// length tag's bounds are checked in ReadLengths.
constexpr int BarCountTag = 9;
constexpr int SkinCountTag = 16;
constexpr int SpacingTag = 17;

// A step so small that a range would list more values than anyone means to
// try is refused rather than filling the memory.
constexpr long double MaxRangeValues = 10000;

// How often the progress bar follows the search, in ms.
constexpr int PollInterval = 50;
// The progress bar counts in thousandths: the candidate count need not fit
// in an int.
constexpr int ProgressSteps = 1000;

// Data of a bar list item: the bar number.
constexpr int BarSizeRole = Qt::UserRole;
// Data of every results cell: the number it sorts by (none for text), and
// the design's place in the search result.
constexpr int SortKeyRole = Qt::UserRole + 1;
// The design's index in LastResult.Designs. It stays correct however the user re-sorts the table,
// which RowDesign relies on.
constexpr int DesignRole = Qt::UserRole + 2;

// Column order of the results table; ResultColumnCount is the number of columns.
enum TResultColumn {
    colCost,
    colWidth,
    colDepth,
    colBars,
    colStirrups,
    colSkin,
    colUtilisation,
    colGoverning,
    ResultColumnCount
};

// A results cell that sorts by its number where it has one, by its text
// otherwise, and keeps the search's ranking among equals.
class TResultItem : public QTableWidgetItem {
public:
    // Every cell records its design's index, and can be selected but not edited.
    TResultItem(const QString& text, int design) : QTableWidgetItem(text) {
        setData(DesignRole, design);
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    // A cell with a key is numeric: it is right-aligned and sorts by the key.
    TResultItem(const QString& text, int design, double key) : TResultItem(text, design) {
        setData(SortKeyRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Two keyed cells compare by key; otherwise both compare as text, by locale. Equal values fall
    // back to the design index. For example, two costs of 12.5 from designs 3 and 1 put design 1
    // first in an ascending sort.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(SortKeyRole);
        const QVariant b = other.data(SortKeyRole);
        if (a.isValid() && b.isValid()) {
            const double x = a.toDouble();
            const double y = b.toDouble();
            if (x != y) return x < y;
        } else {
            const int c = text().localeAwareCompare(other.text());
            if (c != 0) return c < 0;
        }
        return data(DesignRole).toInt() < other.data(DesignRole).toInt();
    }
};

// Keeps the first thing found wrong.
void Report(QString* problem, const QString& text) {
    // A null problem means nobody wants the message, as in Space(). An already set problem is
    // kept, so the first one reported wins.
    if (problem && problem->isEmpty()) *problem = text;
}

// A number with at most `decimals` decimals and no trailing zeros.
QString TrimmedNumber(long double value, int decimals) {
    // Zeros are trimmed only after a separator and outside exponent form, where they would be
    // digits of the integer part or the exponent. So 12.5000 gives 12.5, 24.0000 gives 24, and
    // 1200 stays 1200.
    const QChar separator = LocaleSeparators().Decimal;
    QString s = FormatValue(value, decimals, separator);
    if (s.contains(separator) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('E'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(separator)) s.chop(1);
    }
    return s;
}

// A length (in) as the fields show it: in the units shown, exact enough that
// reading it back gives the same value (24 in is 609.6 mm).
QString LengthText(long double inches) {
    // ConvertValue with false turns inches into the units shown.
    return TrimmedNumber(ConvertValue(ukLength, false, inches), SIUnits ? 2 : 4);
}

// A length (in) as the results table shows it.
QString ResultLengthText(long double inches) {
    return TrimmedNumber(ConvertValue(ukLength, false, inches), SIUnits ? 1 : 2);
}

QString LengthUnit() {
    return QString::fromStdString(UnitLabel(ukLength));
}

QString GoverningCheckText(const std::string& check) {
    if (check == "MomentX") return QStringLiteral("Moment X");
    if (check == "MomentY") return QStringLiteral("Moment Y");
    return QString::fromStdString(check);
}

// One gives the singular; every other count, 0 included, gives the plural.
QString CandidatesText(uint64_t count) {
    return count == 1 ? QStringLiteral("1 candidate")
                      : QStringLiteral("%1 candidates").arg(QString::number(count));
}

// Catalogue entries of size 0 are skipped. Each other bar becomes a checkable item that keeps its
// bar number under BarSizeRole; items start unchecked until ShowSpace checks them.
QListWidget* NewBarList(const TGBData& record, const QString& name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    // The bar names flow in rows, so a whole catalogue shows at a glance.
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int count = 0;
    for (const TBarEntry& bar : record.GetBarTable()) {
        if (bar.Size == 0) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(record.BarName(bar.Size)), list);
        item->setData(BarSizeRole, bar.Size);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        ++count;
    }
    // A grid of six columns; as many rows as the catalogue needs.
    constexpr int columns = 6;
    const QFontMetrics metrics(list->font());
    // Each cell is as wide as the widest bar name, and never narrower than the sample text; the 32
    // pixels leave room for the check box.
    int textWidth = metrics.horizontalAdvance(QStringLiteral("N28S"));
    for (int i = 0; i < list->count(); ++i)
        textWidth = std::max(textWidth, metrics.horizontalAdvance(list->item(i)->text()));
    const QSize cell(textWidth + 32, metrics.height() + 8);
    list->setGridSize(cell);
    // Ceiling division: 11 bars give (11+5)/6 = 2 rows, and an empty catalogue still gets 1 row.
    const int rows = std::max(1, (count + columns - 1) / columns);
    const int frame = 2 * list->frameWidth();
    list->setMinimumWidth(columns * cell.width() + frame + 4);
    // The fixed height shows every row at once, since the list wraps and never scrolls sideways.
    list->setFixedHeight(rows * cell.height() + frame + 4);
    return list;
}

QSpinBox* NewCountBox(const QString& name, int tag, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    const TFieldFormat& f = FieldFormats[tag];
    // The field format's bounds are truncated to int and become the box's range.
    box->setRange(int(f.MinValue), int(f.MaxValue));
    return box;
}

QLineEdit* NewNumberEdit(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // Wide enough for ten characters of the sample text.
    edit->setMaximumWidth(QFontMetrics(edit->font()).horizontalAdvance(QStringLiteral("0000000.00")));
    return edit;
}

} // namespace

// Without a dialogs object the real Qt dialogs are used; tests can pass their own. The controls
// must exist before ShowSpace fills them with the record's default search space.
// UpdateCandidateCount and UpdateButtons then set the label and button states to match.
TfrmFindReinforcement::TfrmFindReinforcement(const TGBData& record,
                                             std::shared_ptr<IUserDialogs> dialogs,
                                             QWidget* parent)
    : QDialog(parent), Record(record),
      Dialogs(dialogs ? std::move(dialogs) : std::make_shared<TQtDialogs>()) {
    setObjectName(QStringLiteral("frmFindReinforcement"));
    setWindowTitle(QStringLiteral("Find Reinforcement"));
    setFont(ProductFont());
    BuildControls();
    ShowSpace(DefaultFinderSpace(Record));
    UpdateCandidateCount();
    UpdateButtons();
}

// A running thread writes into this object, so it is told to stop and joined first. Destroying a
// joinable std::thread would call std::terminate.
TfrmFindReinforcement::~TfrmFindReinforcement() {
    if (Worker.joinable()) {
        CancelFlag = true;
        Worker.join();
    }
}

void TfrmFindReinforcement::BuildControls() {
    Inputs = new QWidget(this);
    Inputs->setObjectName(QStringLiteral("Inputs"));

    // The ranges: lengths as from / to / step, bar counts as from / to.
    auto* ranges = new QGroupBox(QStringLiteral("Ranges"), Inputs);
    auto* grid = new QGridLayout(ranges);
    grid->addWidget(new QLabel(QStringLiteral("From"), ranges), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To"), ranges), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Step"), ranges), 0, 3);
    int row = 1;
    // Each length row makes three edits named after name and stores the caption and field tag in
    // the range. ReadLengths uses them for its messages and bounds.
    auto addLengthRow = [&](TLengthRange& range, const QString& caption, const QString& name,
                            int tag) {
        range.Caption = caption;
        range.FieldTag = tag;
        range.From = NewNumberEdit(name + QStringLiteral("From"), ranges);
        range.To = NewNumberEdit(name + QStringLiteral("To"), ranges);
        range.Step = NewNumberEdit(name + QStringLiteral("Step"), ranges);
        auto* label = new QLabel(caption, ranges);
        label->setBuddy(range.From);
        grid->addWidget(label, row, 0);
        grid->addWidget(range.From, row, 1);
        grid->addWidget(range.To, row, 2);
        grid->addWidget(range.Step, row, 3);
        grid->addWidget(new QLabel(LengthUnit(), ranges), row, 4);
        ++row;
    };
    addLengthRow(Width, QStringLiteral("Width b"), QStringLiteral("Width"), WidthTag);
    addLengthRow(Depth, QStringLiteral("Depth h"), QStringLiteral("Depth"), DepthTag);
    addLengthRow(Spacing, QStringLiteral("Stirrup spacing s"), QStringLiteral("Spacing"),
                 SpacingTag);
    // Each count row has two spin boxes bounded by the field format; its note spans columns 3 and
    // 4.
    auto addCountRow = [&](QSpinBox*& from, QSpinBox*& to, const QString& caption,
                           const QString& name, int tag, const QString& note) {
        from = NewCountBox(name + QStringLiteral("From"), tag, ranges);
        to = NewCountBox(name + QStringLiteral("To"), tag, ranges);
        auto* label = new QLabel(caption, ranges);
        label->setBuddy(from);
        grid->addWidget(label, row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(to, row, 2);
        grid->addWidget(new QLabel(note, ranges), row, 3, 1, 2);
        ++row;
    };
    addCountRow(BarCountFrom, BarCountTo, QStringLiteral("Bars per layer"),
                QStringLiteral("BarCount"), BarCountTag, QStringLiteral("top and bottom"));
    addCountRow(SkinCountFrom, SkinCountTo, QStringLiteral("Skin bars"), QStringLiteral("SkinCount"),
                SkinCountTag, QStringLiteral("both faces"));
    // ReadSpace keeps only multiples of this single step, so the skin counts stay even.
    SkinCountFrom->setSingleStep(2);
    SkinCountTo->setSingleStep(2);
    // The empty stretch column keeps the grid packed to the left.
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(row, 1);

    // The bar sizes tried, from the record's catalogue.
    auto* sizes = new QGroupBox(QStringLiteral("Bar sizes"), Inputs);
    auto* sizeGrid = new QGridLayout(sizes);
    MainBars = NewBarList(Record, QStringLiteral("MainBarList"), sizes);
    StirrupBars = NewBarList(Record, QStringLiteral("StirrupBarList"), sizes);
    SkinBars = NewBarList(Record, QStringLiteral("SkinBarList"), sizes);
    const std::pair<QString, QListWidget*> lists[] = {{QStringLiteral("Main bars"), MainBars},
                                                      {QStringLiteral("Stirrups"), StirrupBars},
                                                      {QStringLiteral("Skin bars"), SkinBars}};
    int listRow = 0;
    for (const auto& [caption, list] : lists) {
        auto* label = new QLabel(caption, sizes);
        label->setBuddy(list);
        sizeGrid->addWidget(label, listRow, 0, Qt::AlignTop);
        sizeGrid->addWidget(list, listRow, 1);
        ++listRow;
    }
    sizeGrid->setRowStretch(listRow, 1);

    // How the designs are ranked and how many are listed.
    PriceRatio = NewNumberEdit(QStringLiteral("PriceRatio"), Inputs);
    PriceRatio->setToolTip(QStringLiteral(
        "The price of a volume of steel over that of the same volume of concrete"));
    DesignsListed = new QSpinBox(Inputs);
    DesignsListed->setObjectName(QStringLiteral("DesignsListed"));
    DesignsListed->setRange(1, 1000);
    // The default number of designs listed comes from TFinderOptions; the box allows 1 to 1000.
    DesignsListed->setValue(TFinderOptions{}.Top);
    auto* ranking = new QHBoxLayout;
    auto* ratioLabel = new QLabel(QStringLiteral("Steel price ratio R"), Inputs);
    ratioLabel->setBuddy(PriceRatio);
    ratioLabel->setToolTip(PriceRatio->toolTip());
    auto* listedLabel = new QLabel(QStringLiteral("Designs listed"), Inputs);
    listedLabel->setBuddy(DesignsListed);
    ranking->addWidget(ratioLabel);
    ranking->addWidget(PriceRatio);
    ranking->addSpacing(24);
    ranking->addWidget(listedLabel);
    ranking->addWidget(DesignsListed);
    ranking->addStretch(1);

    auto* inputsLayout = new QGridLayout(Inputs);
    inputsLayout->setContentsMargins(0, 0, 0, 0);
    inputsLayout->addWidget(ranges, 0, 0);
    inputsLayout->addWidget(sizes, 0, 1);
    inputsLayout->addLayout(ranking, 1, 0, 1, 2);
    inputsLayout->setColumnStretch(1, 1);

    // The search.
    CandidateLabel = new QLabel(this);
    CandidateLabel->setObjectName(QStringLiteral("CandidateLabel"));
    CandidateLabel->setWordWrap(true);
    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("ProgressBar"));
    Progress->setRange(0, ProgressSteps);
    Progress->setValue(0);
    SearchButton = new QPushButton(QStringLiteral("&Search"), this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    // Enter runs the search. The other buttons are not auto-default, so they never take Enter over
    // when focused.
    SearchButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(CandidateLabel, 2);
    searchRow->addWidget(Progress, 3);
    searchRow->addWidget(SearchButton);
    searchRow->addWidget(CancelButton);

    // The designs found.
    Table = new QTableWidget(0, ResultColumnCount, this);
    Table->setObjectName(QStringLiteral("ResultsTable"));
    const QString unit = LengthUnit();
    Table->setHorizontalHeaderLabels(
        {QStringLiteral("Cost, %1^3/%1").arg(unit), QStringLiteral("b, ") + unit,
         QStringLiteral("h, ") + unit, QStringLiteral("Bars"), QStringLiteral("Stirrups"),
         QStringLiteral("Skin bars"), QStringLiteral("Max. utilisation, %"),
         QStringLiteral("Governing check")});
    Table->horizontalHeaderItem(colCost)->setToolTip(
        QStringLiteral("Concrete plus R times steel, as a volume per unit length of beam"));
    Table->horizontalHeaderItem(colStirrups)
        ->setToolTip(QStringLiteral("Sorts by the stirrup steel per unit length"));
    Table->horizontalHeaderItem(colBars)->setToolTip(
        QStringLiteral("Sorts by the steel area of the top and bottom bars"));
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::SingleSelection);
    Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table->setAlternatingRowColors(true);
    Table->verticalHeader()->setVisible(false);
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->verticalHeader()->setDefaultSectionSize(Table->fontMetrics().height() + 8);
    Table->horizontalHeader()->setStretchLastSection(true);
    Table->setSortingEnabled(true);
    // The table starts sorted by cost ascending; FillResults switches sorting off while it fills
    // the table.
    Table->sortByColumn(colCost, Qt::AscendingOrder);

    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName(QStringLiteral("StatusLabel"));
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
    ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    ApplyButton->setAutoDefault(false);
    ApplyButton->setToolTip(QStringLiteral("Puts the selected design into the inputs"));
    CloseButton = new QPushButton(QStringLiteral("Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setAutoDefault(false);
    auto* bottomRow = new QHBoxLayout;
    bottomRow->addWidget(StatusLabel, 1);
    bottomRow->addWidget(ApplyButton);
    bottomRow->addWidget(CloseButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Inputs);
    column->addLayout(searchRow);
    column->addWidget(Table, 1);
    column->addLayout(bottomRow);

    // Search starts the timer and FinishSearch stops it.
    PollTimer = new QTimer(this);
    PollTimer->setInterval(PollInterval);

    // Any change to an input re-reads the whole space and shows either the new count or the first
    // problem.
    for (QLineEdit* edit : {Width.From, Width.To, Width.Step, Depth.From, Depth.To, Depth.Step,
                            Spacing.From, Spacing.To, Spacing.Step, PriceRatio})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateCandidateCount(); });
    for (QSpinBox* box : {BarCountFrom, BarCountTo, SkinCountFrom, SkinCountTo})
        connect(box, &QSpinBox::valueChanged, this, [this] { UpdateCandidateCount(); });
    for (QListWidget* list : {MainBars, StirrupBars, SkinBars})
        connect(list, &QListWidget::itemChanged, this, [this] { UpdateCandidateCount(); });
    connect(SearchButton, &QPushButton::clicked, this, [this] { Search(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelSearch(); });
    connect(PollTimer, &QTimer::timeout, this, [this] { Poll(); });
    connect(Table, &QTableWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // A double-click applies that row's design at once.
    connect(Table, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { ApplyRow(r); });
    connect(ApplyButton, &QPushButton::clicked, this, [this] {
        const QModelIndexList rows = Table->selectionModel()->selectedRows();
        if (!rows.isEmpty()) ApplyRow(rows.front().row());
    });
    // Close rejects the dialog, which passes through done() and stops a running search.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);

    resize(940, 720);
}

// --- The ranges ---------------------------------------------------------------------

void TfrmFindReinforcement::ShowSpace(const TFinderSpace& space) {
    // Each range shows its first value, last value, and the step between the first two, in the
    // units shown. An empty list leaves the fields as they are. For example, in SI, widths of 10
    // and 12 in show 254 to 304.8 with step 50.8.
    auto showRange = [](const TLengthRange& range, const std::vector<long double>& values) {
        if (values.empty()) return;
        range.From->setText(LengthText(values.front()));
        range.To->setText(LengthText(values.back()));
        // A single value has no step of its own: a round one of the units shown.
        const long double step =
            values.size() > 1 ? ConvertValue(ukLength, false, values[1]) -
                                    ConvertValue(ukLength, false, values[0])
                              : (SIUnits ? 25.0L : 1.0L);
        range.Step->setText(TrimmedNumber(step, SIUnits ? 2 : 4));
    };
    showRange(Width, space.BeamWidth);
    showRange(Depth, space.BeamDepth);
    showRange(Spacing, space.StirrupSpacing);

    // Items whose bar number is in the space are checked; all others are unchecked.
    auto check = [](QListWidget* list, const std::vector<int32_t>& sizes) {
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            const bool tried = std::find(sizes.begin(), sizes.end(),
                                         item->data(BarSizeRole).toInt()) != sizes.end();
            item->setCheckState(tried ? Qt::Checked : Qt::Unchecked);
        }
    };
    check(MainBars, space.TopBarSize);
    check(StirrupBars, space.StirrupBarSize);
    check(SkinBars, space.SkinBarSize);

    // Only the smallest and largest counts are shown. ReadSpace later takes every count between
    // them that fits the step.
    auto showCounts = [](QSpinBox* from, QSpinBox* to, const std::vector<int32_t>& counts) {
        if (counts.empty()) return;
        const auto [lo, hi] = std::minmax_element(counts.begin(), counts.end());
        from->setValue(*lo);
        to->setValue(*hi);
    };
    showCounts(BarCountFrom, BarCountTo, space.TopBarCount);
    showCounts(SkinCountFrom, SkinCountTo, space.SkinBarCount);

    // The ratio shown is always the default of TFinderOptions, not something taken from the space.
    PriceRatio->setText(TrimmedNumber(TFinderOptions{}.SteelPriceRatio, 4));
}

// Returns the range's values in inches. After reporting a problem it returns an empty list, which
// the caller cannot tell apart from no values.
std::vector<long double> TfrmFindReinforcement::ReadLengths(const TLengthRange& range,
                                                            QString* problem) const {
    const TNumberSeparators separators = LocaleSeparators();
    auto number = [&](const QLineEdit* edit, const QString& part) -> std::optional<long double> {
        const QString text = edit->text().trimmed();
        const std::optional<long double> v = ParseNumber(text, separators);
        // Text that fails to parse, or that parses to infinity or NaN, is reported as not a
        // number.
        if (v && std::isfinite(*v)) return v;
        Report(problem, text.isEmpty()
                            ? QStringLiteral("%1, %2: type a number.").arg(range.Caption, part)
                            : QStringLiteral("%1, %2: \"%3\" is not a number.")
                                  .arg(range.Caption, part, text));
        return std::nullopt;
    };
    const std::optional<long double> from = number(range.From, QStringLiteral("from"));
    const std::optional<long double> to = number(range.To, QStringLiteral("to"));
    const std::optional<long double> step = number(range.Step, QStringLiteral("step"));
    // All three fields are parsed before giving up, but only the first failure's message is kept.
    if (!from || !to || !step) return {};
    if (*to < *from) {
        Report(problem, QStringLiteral("%1: the \"to\" value is less than the \"from\" value.")
                            .arg(range.Caption));
        return {};
    }
    if (*step <= 0) {
        Report(problem, QStringLiteral("%1: the step must be greater than zero.").arg(range.Caption));
        return {};
    }

    // The input's own limits, in English units with a hair of tolerance for
    // the conversion of what was typed in mm.
    constexpr long double tolerance = 1e-9L;
    // The bounds are checked in English units. For example, 609.6 mm typed becomes 24 in, and the
    // tolerance lets a value a hair above the maximum through.
    const TFieldFormat& format = FieldFormats[range.FieldTag];
    const long double lo = ConvertValue(ukLength, true, *from);
    const long double hi = ConvertValue(ukLength, true, *to);
    if (format.HasBounds()) {
        if (lo < format.MinValue - tolerance || hi > format.MaxValue + tolerance) {
            Report(problem, QStringLiteral("%1 must lie between %2 and %3 %4.")
                                .arg(range.Caption, LengthText(format.MinValue),
                                     LengthText(format.MaxValue), LengthUnit()));
            return {};
        }
    } else if (lo <= 0) {
        Report(problem, QStringLiteral("%1 must be greater than zero.").arg(range.Caption));
        return {};
    }

    // Values from + i * step (as typed, then converted), the last one at most
    // `to`; a last value within rounding of `to` is `to` itself.
    const long double steps = (*to - *from) / *step;
    // For example, 10 to 20 in steps of 0.001 gives 10001 values and is refused.
    if (steps + 1 > MaxRangeValues) {
        Report(problem, QStringLiteral("%1: the step gives more than %2 values; make it larger.")
                            .arg(range.Caption, QString::number(double(MaxRangeValues))));
        return {};
    }
    // The 1e-9 absorbs rounding: for 200 to 600 step 50, steps is 8 even if it computes as
    // 7.9999999999, which gives 9 values.
    const int count = int(std::floor(steps + 1e-9L)) + 1;
    std::vector<long double> values;
    values.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        long double shown = *from + i * *step;
        // A last value within rounding of to is snapped to to, so the limit itself is tried and
        // shown exactly.
        if (std::fabs(shown - *to) <= 1e-9L * *step) shown = *to;
        // Each value is converted on its own, so converting never adds up error along the range.
        values.push_back(ConvertValue(ukLength, true, shown));
    }
    return values;
}

// Returns the checked bar numbers in list order; none checked reports a problem and returns an
// empty list.
std::vector<int32_t> TfrmFindReinforcement::CheckedSizes(const QListWidget* list,
                                                         const QString& what,
                                                         QString* problem) const {
    std::vector<int32_t> sizes;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            sizes.push_back(list->item(i)->data(BarSizeRole).toInt());
    if (sizes.empty()) Report(problem, QStringLiteral("Check at least one %1 size.").arg(what));
    return sizes;
}

TFinderSpace TfrmFindReinforcement::ReadSpace(QString* problem) const {
    // Counts run from the from value to the to value, keeping multiples of the box's single step.
    // Bar counts (step 1) keep every count; skin counts (step 2) keep even ones, so 3 to 8 gives
    // 4, 6 and 8, and a from value of 0 includes 0. A reversed pair reports a problem and gives no
    // counts.
    auto counts = [problem](const QSpinBox* from, const QSpinBox* to, const QString& caption) {
        std::vector<int32_t> values;
        if (to->value() < from->value()) {
            Report(problem, QStringLiteral("%1: the \"to\" count is less than the \"from\" count.")
                                .arg(caption));
            return values;
        }
        // Skin bars come in pairs, one on each face, as the inputs take them
        // (their boxes step by 2).
        const int step = from->singleStep();
        for (int n = from->value(); n <= to->value(); ++n)
            if (n % step == 0) values.push_back(n);
        return values;
    };
    // The fields are read in this order, so the problem reported is the first one in this order.
    TFinderSpace s;
    s.BeamWidth = ReadLengths(Width, problem);
    s.BeamDepth = ReadLengths(Depth, problem);
    s.TopBarSize = CheckedSizes(MainBars, QStringLiteral("main bar"), problem);
    s.TopBarCount = counts(BarCountFrom, BarCountTo, QStringLiteral("Bars per layer"));
    s.StirrupBarSize = CheckedSizes(StirrupBars, QStringLiteral("stirrup bar"), problem);
    s.StirrupSpacing = ReadLengths(Spacing, problem);
    s.SkinBarSize = CheckedSizes(SkinBars, QStringLiteral("skin bar"), problem);
    s.SkinBarCount = counts(SkinCountFrom, SkinCountTo, QStringLiteral("Skin bars"));
    return s;
}

// Reads without reporting; a range that cannot be read comes back as an empty list.
TFinderSpace TfrmFindReinforcement::Space() const {
    return ReadSpace(nullptr);
}

// A ratio that is missing, not a number, or not positive is reported and gives NaN.
long double TfrmFindReinforcement::ReadPriceRatio(QString* problem) const {
    const QString text = PriceRatio->text().trimmed();
    const std::optional<long double> r = ParseNumber(text, LocaleSeparators());
    if (!r || !std::isfinite(*r)) {
        Report(problem, text.isEmpty()
                            ? QStringLiteral("Steel price ratio R: type a number.")
                            : QStringLiteral("Steel price ratio R: \"%1\" is not a number.").arg(text));
        return NaN;
    }
    if (*r <= 0) {
        Report(problem, QStringLiteral("The steel price ratio R must be greater than zero."));
        return NaN;
    }
    return *r;
}

void TfrmFindReinforcement::UpdateCandidateCount() {
    QString problem;
    const TFinderSpace space = ReadSpace(&problem);
    // The ratio is read only for its problem; the count does not depend on it.
    ReadPriceRatio(&problem);
    if (problem.isEmpty()) {
        CandidateLabel->setText(CandidatesText(space.Count()));
        CandidateLabel->setStyleSheet(QString());
    } else {
        CandidateLabel->setText(problem);
        // Shows the first problem in red in place of the count.
        CandidateLabel->setStyleSheet(QStringLiteral("color: #C00000;"));
    }
}

// --- The search -----------------------------------------------------------------------

bool TfrmFindReinforcement::Searching() const {
    return Worker.joinable();
}

const TFinderResult& TfrmFindReinforcement::Result() const {
    return LastResult;
}

void TfrmFindReinforcement::Search() {
    // A second click while the thread runs is ignored.
    if (Searching()) return;
    QString problem;
    TFinderSpace space = ReadSpace(&problem);
    const long double ratio = ReadPriceRatio(&problem);
    // Any problem goes to an error box, and no search starts.
    if (!problem.isEmpty()) {
        Dialogs->ShowError(this, problem);
        return;
    }

    TFinderOptions options;
    options.SteelPriceRatio = ratio;
    options.Top = DesignsListed->value();
    // The search gets pointers to the dialog's cancel flag and progress counter; CancelSearch and
    // Poll use the same two.
    options.Cancel = &CancelFlag;
    options.Done = &DoneCount;
    // Everything the thread shares is reset before it starts, so Poll never sees a previous
    // search's state.
    CancelFlag = false;
    DoneCount = 0;
    WorkerFinished = false;
    WorkerResult = TFinderResult{};
    WorkerError.clear();
    // The total is kept for the progress bar and the messages.
    SearchCount = space.Count();

    Table->setRowCount(0);
    Progress->setValue(0);
    StatusLabel->setText(QStringLiteral("Searching %1 ...").arg(CandidatesText(SearchCount)));
    try {
        // The thread works on copies of the record and the space; only the
        // atomics and its result are shared, and it is joined before the
        // dialog goes.
        Worker = std::thread([this, record = Record, space = std::move(space), options] {
            // Any exception becomes text; an empty what() is replaced, so FinishSearch still sees
            // an error.
            try {
                WorkerResult = FindReinforcement(record, space, options);
            } catch (const std::exception& e) {
                WorkerError = e.what();
                if (WorkerError.empty()) WorkerError = "the search failed";
            } catch (...) {
                WorkerError = "the search failed";
            }
            // This release store comes after WorkerResult and WorkerError are written; Poll's
            // acquire load then sees both.
            WorkerFinished.store(true, std::memory_order_release);
        });
    } catch (const std::exception& e) {
        // std::thread's constructor throws std::system_error when no thread can be started. Worker
        // then stays unjoinable, the timer never starts, and the dialog stays usable.
        StatusLabel->clear();
        Dialogs->ShowInternalError(this, QString::fromUtf8(e.what()));
        return;
    }
    PollTimer->start();
    UpdateButtons();
}

void TfrmFindReinforcement::Poll() {
    // With no candidates the bar is left alone, which also avoids a division by zero.
    if (SearchCount > 0) {
        // The count is capped at the total so the bar never passes full. For example, 1 done of 3
        // gives floor(1000/3) = 333 thousandths.
        const uint64_t done = std::min<uint64_t>(DoneCount.load(), SearchCount);
        Progress->setValue(int(std::floor(ProgressSteps * static_cast<long double>(done) /
                                          static_cast<long double>(SearchCount))));
    }
    // The dialog finishes only once the thread has flagged that it is done, so the join in
    // FinishSearch does not wait.
    if (WorkerFinished.load(std::memory_order_acquire)) FinishSearch();
}

void TfrmFindReinforcement::CancelSearch() {
    if (!Searching()) return;
    // Only the flag is set; the thread stops on its own, and Poll finishes the search as usual.
    CancelFlag = true;
    StatusLabel->setText(QStringLiteral("Cancelling ..."));
    UpdateButtons();
}

void TfrmFindReinforcement::FinishSearch() {
    // Both Poll and done call this; once the thread is joined, a further call does nothing.
    if (!Worker.joinable()) return;
    // Once joined, the thread no longer touches WorkerResult or WorkerError, so they can be moved
    // out.
    Worker.join();
    PollTimer->stop();
    LastResult = std::move(WorkerResult);
    // The moved-from result is cleared so it holds nothing stale.
    WorkerResult = TFinderResult{};
    const QString error = QString::fromStdString(WorkerError);
    WorkerError.clear();

    // The table is filled even after an error or a cancel, with whatever designs the result holds.
    FillResults();
    const TFinderResult& r = LastResult;
    // The status names the first that applies: an error, then a cancel, then passing designs, then
    // the result's note, and otherwise no pass.
    if (!error.isEmpty()) {
        StatusLabel->setText(QStringLiteral("The search stopped: ") + error);
    } else if (r.Cancelled) {
        StatusLabel->setText(QStringLiteral("Cancelled after %1 of %2; %3 passing so far")
                                 .arg(QString::number(r.Candidates), CandidatesText(SearchCount),
                                      QString::number(r.Passing)));
    } else if (r.Passing > 0) {
        StatusLabel->setText(QStringLiteral("Passing: %1 of %2")
                                 .arg(QString::number(r.Passing), CandidatesText(r.Candidates)));
    } else if (!r.Note.empty()) {
        StatusLabel->setText(QString::fromStdString(r.Note));
    } else {
        StatusLabel->setText(QStringLiteral("No candidate passes."));
    }
    // The bar is set to full only for a search that ran to the end.
    if (error.isEmpty() && !r.Cancelled) Progress->setValue(ProgressSteps);
    UpdateButtons();
    // The error box comes after the status and buttons are updated, so the dialog behind it
    // already shows the stopped state.
    if (!error.isEmpty()) Dialogs->ShowInternalError(this, error);
    emit SearchFinished();
}

void TfrmFindReinforcement::FillResults() {
    // Filled unsorted, then sorted by cost: the ranking of the search.
    Table->setSortingEnabled(false);
    Table->clearContents();
    const std::vector<TFinderDesign>& designs = LastResult.Designs;
    Table->setRowCount(int(designs.size()));
    const QChar separator = LocaleSeparators().Decimal;
    for (int i = 0; i < int(designs.size()); ++i) {
        const TFinderDesign& d = designs[size_t(i)];
        const TBarEntry main = Record.GetBar(d.TopBarSize);
        const TBarEntry stirrup = Record.GetBar(d.StirrupBarSize);
        const TBarEntry skin = Record.GetBar(d.SkinBarSize);
        const QString mainName = QString::fromStdString(Record.BarName(d.TopBarSize));
        const QString stirrupName = QString::fromStdString(Record.BarName(d.StirrupBarSize));
        const QString skinName = QString::fromStdString(Record.BarName(d.SkinBarSize));

        // The cost column sorts by the search's ranking: it ranks costs to a
        // millionth and breaks ties by the steel, which exact costs would not.
        const long double cost = ConvertValue(ukArea, false, d.Cost);
        Table->setItem(i, colCost,
                       new TResultItem(FormatValue(cost, SIUnits ? 0 : 1, separator), i, i));
        Table->setItem(i, colWidth,
                       new TResultItem(ResultLengthText(d.BeamWidth), i, double(d.BeamWidth)));
        Table->setItem(i, colDepth,
                       new TResultItem(ResultLengthText(d.BeamDepth), i, double(d.BeamDepth)));
        // Bars sort by their steel, stirrups by their steel per unit length.
        auto* bars = new TResultItem(
            QStringLiteral("%1 %2 top and bottom").arg(QString::number(d.TopBarCount), mainName), i,
            2.0 * d.TopBarCount * main.Area);
        bars->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Table->setItem(i, colBars, bars);
        // SI spacings get " mm"; English spacings get an inch mark.
        const QString spacing = SIUnits ? ResultLengthText(d.StirrupSpacing) + QStringLiteral(" mm")
                                        : ResultLengthText(d.StirrupSpacing) + QLatin1Char('"');
        auto* stirrups = new TResultItem(QStringLiteral("%1 at %2").arg(stirrupName, spacing), i,
                                         double(stirrup.Area / d.StirrupSpacing));
        stirrups->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Table->setItem(i, colStirrups, stirrups);
        auto* skinItem = new TResultItem(
            d.SkinBarCount > 0
                ? QStringLiteral("%1 %2").arg(QString::number(d.SkinBarCount), skinName)
                : QStringLiteral("none"),
            i, d.SkinBarCount > 0 ? d.SkinBarCount * skin.Area : 0.0);
        skinItem->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        Table->setItem(i, colSkin, skinItem);
        Table->setItem(i, colUtilisation,
                       new TResultItem(FormatValue(d.MaxUtilization, 1, separator), i,
                                       double(d.MaxUtilization)));
        Table->setItem(i, colGoverning, new TResultItem(GoverningCheckText(d.GoverningCheck), i));
    }
    Table->setSortingEnabled(true);
    // Sorting by cost ascending restores the search's ranking, whichever column the user sorted by
    // last.
    Table->sortByColumn(colCost, Qt::AscendingOrder);
    Table->resizeColumnsToContents();
    if (Table->rowCount() > 0) Table->scrollToTop();
}

// Finds the design through the cost cell's DesignRole rather than the row number, since rows move
// when sorted. A row without a cell throws, and at() throws on an index outside
// LastResult.Designs.
const TFinderDesign& TfrmFindReinforcement::RowDesign(int row) const {
    const QTableWidgetItem* item = Table->item(row, colCost);
    if (!item) throw std::out_of_range("no design in this row of the results table");
    return LastResult.Designs.at(size_t(item->data(DesignRole).toInt()));
}

// --- Buttons ---------------------------------------------------------------------------

void TfrmFindReinforcement::UpdateButtons() {
    // The inputs are locked during a search. Cancel is disabled once a cancel has been asked for.
    // Apply needs a selected row and no search running.
    const bool searching = Searching();
    Inputs->setEnabled(!searching);
    SearchButton->setEnabled(!searching);
    CancelButton->setEnabled(searching && !CancelFlag);
    ApplyButton->setEnabled(!searching && Table->selectionModel()->hasSelection());
}

void TfrmFindReinforcement::ApplyRow(int row) {
    // Ignored while searching and for rows outside the table.
    if (Searching() || row < 0 || row >= Table->rowCount()) return;
    // The design is copied, so the callback gets a value that does not depend on the table or
    // LastResult.
    const TFinderDesign design = RowDesign(row);
    // The Apply callback is optional; the dialog is accepted either way.
    if (Apply) Apply(design);
    accept();
}

// Every way of closing the dialog passes through done. A running search is cancelled and joined
// here, before the dialog closes; FinishSearch still fills the table and emits SearchFinished.
void TfrmFindReinforcement::done(int result) {
    if (Searching()) {
        CancelFlag = true;
        FinishSearch();
    }
    QDialog::done(result);
}
