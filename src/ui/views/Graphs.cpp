#include "ui/views/Graphs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "engine/StrainCompatibility.h"
#include "project/Folders.h"
#include "ui/common/AppSetup.h"
#include "ui/common/UserDialogs.h"
#include "units/ConvertUnits.h"

namespace {

constexpr int GraphCount = 2;  // 1 = bending about X, 2 = about Y
constexpr int SeriesCount = 9;   // Series1 .. Series9: the closed form
constexpr int StrainSeries = 10; // Series10: the strain-compatibility diagram
constexpr int AllSeries = StrainSeries;
constexpr int PictureCount = 4;
const QSize ScreenPictureSize(280, 473);

const QColor CurveColour(0, 0, 128); // navy
const QColor LoadColour(255, 0, 0);  // red
const QColor StrainColour(204, 85, 0); // burnt orange, dashed: unlike anything of the closed form
constexpr int ScreenMarkerSize = 2;  // diamonds on the curve and the rays
constexpr int PrintMarkerSize = 4;
constexpr int CrossSize = 7; // the load point, on screen and in print
constexpr double ScreenFontPoints = 8;
constexpr int HitTolerance = 5; // pixels either way

// Labels an axis may hold before the picture's size is known; more would
// only slow the layout down.
constexpr int MaxLabelsPerAxis = 30;

// What one graph shows, in display units: series 1 to 9 (index 0 unused) as
// points x = moment, y = axial, or a sentence when there is nothing to draw.
struct TGraphValues {
    QString MomentTitle;
    QString AxialTitle;
    std::array<QList<QPointF>, AllSeries + 1> Points;
    QString Message;
};

// A capacity or load point in display units, or nothing when either value is
// no finite number (a design run that stopped leaves NaN behind).
std::optional<QPointF> DisplayPoint(long double axial, long double moment) {
    const double p = double(ConvertValue(ukForce, false, axial));
    const double m = double(ConvertValue(ukMoment, false, moment));
    if (!std::isfinite(p) || !std::isfinite(m)) return std::nullopt;
    return QPointF(m, p);
}

// Series keep their axial values in ascending order; equal values keep the
// order they were added in, so point 2 comes before point 1.
void SortByAxial(QList<QPointF>& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
}

TGraphValues GraphValues(const TGBData& data, int graph) {
    const TInteractionAxis& axis = graph == 1 ? data.InteractionX : data.InteractionY;
    const QString suffix = graph == 1 ? QStringLiteral("x, ") : QStringLiteral("y, ");
    TGraphValues v;
    v.MomentTitle = QStringLiteral("PhiMn") + suffix + QString::fromStdString(UnitLabel(ukMoment));
    v.AxialTitle = QStringLiteral("PhiPn") + suffix + QString::fromStdString(UnitLabel(ukForce));

    auto point = [&axis](int k) {
        return DisplayPoint(axis.Points[k].PhiPn, axis.Points[k].PhiMn);
    };

    // Series1: the curve. Point 2 goes in before point 1: both lie at the
    // compression cut-off, and the curve runs across from 2 to 1 on the axis.
    QList<QPointF>& curve = v.Points[1];
    for (int k : {2, 1, 3, 4, 5, 6, 7, 8, 9})
        if (auto pt = point(k)) curve.append(*pt);

    if (curve.size() < 2) {
        v.Message = QStringLiteral("No interaction diagram: the design run gave no values.");
        curve.clear();
        return v;
    }
    if (std::all_of(curve.begin(), curve.end(), [&](const QPointF& q) { return q == curve[0]; })) {
        v.Message = QStringLiteral("No interaction diagram: the section has no capacity.");
        curve.clear();
        return v;
    }

    // Series3: the factored load.
    const long double mu = graph == 1 ? data.MuxTotal : data.MuyTotal;
    if (auto load = DisplayPoint(data.Pu, mu)) v.Points[3].append(*load);

    // A ray starts at the origin and runs through the listed points that
    // exist; without any of them there is no ray.
    auto ray = [&](QList<QPointF>& series, std::initializer_list<int> points) {
        for (int k : points)
            if (auto pt = point(k)) series.append(*pt);
        if (!series.isEmpty()) series.prepend(QPointF(0, 0));
    };
    ray(v.Points[4], {2, 0}); // minimum eccentricity, then the cut-off up to PhiPo
    for (int k = 3; k <= 7; ++k)
        ray(v.Points[size_t(k) + 2], {k});

    for (int k = 1; k <= SeriesCount; ++k)
        SortByAxial(v.Points[size_t(k)]);

    // Series10: the strain-compatibility diagram in the order of its neutral-
    // axis depth, from pure tension to the cut-off and across to the axis
    // like the closed form's.
    const TStrainCompatibility sc = StrainCompatibility(data);
    const TScAxis& strain = graph == 1 ? sc.X : sc.Y;
    if (strain.Valid) {
        QList<QPointF>& series = v.Points[StrainSeries];
        for (int k = 0; k < strain.CurveCount; ++k)
            if (auto pt = DisplayPoint(strain.Curve[size_t(k)].PhiPn, strain.Curve[size_t(k)].PhiMn))
                series.append(*pt);
        if (auto pt = DisplayPoint(strain.PhiPnMax, 0)) series.append(*pt);
    }
    return v;
}

// Largest minus smallest of one coordinate of a point list; 0 when empty.
double Range(const QList<QPointF>& points, double (QPointF::*coordinate)() const) {
    if (points.isEmpty()) return 0;
    auto [lo, hi] = std::minmax_element(points.begin(), points.end(),
                                        [coordinate](const QPointF& a, const QPointF& b) {
                                            return (a.*coordinate)() < (b.*coordinate)();
                                        });
    return ((*hi).*coordinate)() - ((*lo).*coordinate)();
}

// Decimals a label needs to show multiples of the step exactly (at most 4).
int StepDecimals(double step) {
    for (int d = 0; d < 4; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::nearbyint(scaled)) < 1e-6 * std::max(1.0, scaled)) return d;
    }
    return 4;
}

QString LabelFormat(int decimals) {
    return QStringLiteral("%.%1f").arg(decimals);
}

// How one axis is scaled: the extent of what is plotted on it, the label
// step the curve asks for (0: the library's choice) and the number of labels
// the library should aim at.
struct TAxisPlan {
    double Lo = 0;
    double Hi = 0;
    double Step = 0;
    int Ticks = 5;

    bool operator==(const TAxisPlan&) const = default;
};

constexpr double Slack = 1e-9; // a value a rounding error past a multiple stays on it

// Labels from lo to hi at a step, both ends widened to whole steps.
double LabelCount(double lo, double hi, double step) {
    return std::ceil(hi / step - Slack) - std::floor(lo / step + Slack) + 1;
}

// The labels an axis shows now.
double LabelCount(const QValueAxis* axis) {
    if (axis->tickType() == QValueAxis::TicksDynamic)
        return LabelCount(axis->min(), axis->max(), axis->tickInterval());
    return axis->tickCount();
}

// Applies a plan with at most maxLabels labels. A round step puts labels at
// its multiples (anchored at 0) and widens the range to whole steps. The step
// is the smallest one: where it would crowd the axis (a load far outside the
// curve, a small picture) it grows to 2, 5, 10, 20 ... times itself. Without
// a step the library picks round numbers for about plan.Ticks labels.
void ScaleAxis(QValueAxis* axis, const TAxisPlan& plan, int maxLabels) {
    double lo = plan.Lo, hi = plan.Hi;
    if (!(hi > lo)) { // a single value: give it room on both sides
        const double pad = lo == 0 ? 1.0 : std::fabs(lo) * 0.1;
        lo -= pad;
        hi += pad;
    }
    maxLabels = std::max(2, maxLabels);
    if (plan.Step > 0) {
        constexpr std::array<double, 3> factors{2, 5, 10};
        double step = plan.Step;
        for (int i = 0; LabelCount(lo, hi, step) > maxLabels; ++i)
            step = plan.Step * factors[size_t(i % 3)] * std::pow(10.0, i / 3);
        lo = std::floor(lo / step + Slack) * step;
        hi = std::ceil(hi / step - Slack) * step;
        if (!(hi > lo)) hi = lo + step;
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(step);
        axis->setRange(lo, hi);
        axis->setLabelFormat(LabelFormat(StepDecimals(step)));
        return;
    }
    axis->setTickType(QValueAxis::TicksFixed);
    for (int ticks = std::min(plan.Ticks, maxLabels);; --ticks) {
        axis->setTickCount(std::max(2, ticks));
        axis->setRange(lo, hi);
        axis->applyNiceNumbers(); // may add a label at either end
        if (axis->tickCount() <= maxLabels || ticks <= 2) break;
    }
    const int count = std::max(2, axis->tickCount());
    axis->setLabelFormat(LabelFormat(StepDecimals((axis->max() - axis->min()) / (count - 1))));
}

// Labels that fit side by side along a length of the axis without touching.
int LabelRoom(const QValueAxis* axis, double length, Qt::Orientation orientation) {
    const QFontMetricsF metrics(axis->labelsFont());
    if (orientation == Qt::Vertical) return int(length / (metrics.height() * 1.5));
    const QByteArray format = axis->labelFormat().toLatin1();
    double widest = 0;
    for (double value : {axis->min(), axis->max()})
        widest = std::max(widest, metrics.horizontalAdvance(QString::asprintf(format, value)));
    return int(length / (widest + 4));
}

QFont GraphFont(double points, bool bold) {
    QFont font = ProductFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A filled diamond of size x size logical pixels for a device pixel ratio.
QImage DiamondMarker(int size, qreal dpr) {
    const int pixels = std::max(1, int(std::lround(size * dpr)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (pixels <= 2) {
        image.fill(CurveColour); // too small to show corners
        return image;
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(CurveColour);
    const double h = pixels / 2.0;
    p.drawPolygon(
        QPolygonF({QPointF(h, 0), QPointF(pixels, h), QPointF(h, pixels), QPointF(0, h)}));
    return image;
}

// An upright cross of size x size logical pixels, one pixel thick.
QImage CrossMarker(int size, qreal dpr) {
    const int pixels = std::max(1, int(std::lround(size * dpr)));
    const int thick = std::max(1, int(std::lround(dpr)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const int at = (pixels - thick) / 2;
    p.fillRect(QRect(0, at, pixels, thick), LoadColour);
    p.fillRect(QRect(at, 0, thick, pixels), LoadColour);
    return image;
}

} // namespace

// --- Label steps ----------------------------------------------------------------

TAxisSteps AxisIncrements(double axialRange, double momentRange) {
    // Brings the range to 10..100 by powers of ten f and returns q = range/5
    // at that scale with the nearest integer n to q/5.
    struct TScaled {
        int F = 0;
        double Q = 0;
        double N = 0;
    };
    auto scale = [](double r) {
        TScaled s;
        if (!std::isfinite(r) || r < 0) r = 0;
        while (r < 10 && r != 0) {
            r *= 10;
            --s.F;
        }
        while (r > 100) {
            r /= 10;
            ++s.F;
        }
        s.Q = r / 5;
        s.N = std::nearbyint(s.Q / 5); // halves to even
        return s;
    };
    TAxisSteps steps;
    const TScaled a = scale(axialRange);
    steps.Axial = std::pow(10.0, a.F) * 5 * a.N;
    const TScaled m = scale(momentRange);
    if (m.F >= 0)
        steps.Moment = std::pow(10.0, m.F) * 5 * m.N;
    else // small moments: a fifth of the range, to three decimals
        steps.Moment = std::nearbyint(std::pow(10.0, m.F) * m.Q * 1000) / 1000;
    return steps;
}

// --- One chart --------------------------------------------------------------------

// A chart with its nine series and two axes in a scene of its own, drawn into
// pictures of any size; never shown on screen.
class TGraphChart {
public:
    TGraphChart();

    void SetPrintStyle();
    void Load(const TGraphValues& values);
    // The chart laid out at the picture size and drawn for the device pixel ratio.
    QImage Render(QSize size, qreal dpr);
    // The series' points where the last Render put them, in picture pixels.
    TGrPointArr StorePoints(int series);
    void SetAxisIncrements();

    QChart* Chart = nullptr; // owned by the scene
    QValueAxis* AxialAxis = nullptr;
    QValueAxis* MomentAxis = nullptr;
    std::array<QLineSeries*, AllSeries + 1> Series{}; // index 0 unused

private:
    void SetMarkers(qreal dpr);
    void Layout(QSize size);
    // ScaleAxis, skipped when the axis already has that scale: every change
    // makes the chart build its labels anew.
    void Scale(QValueAxis* axis, const TAxisPlan& plan, int maxLabels);

    QGraphicsScene Scene;
    TAxisPlan AxialPlan;
    TAxisPlan MomentPlan;
    std::optional<std::pair<TAxisPlan, int>> AxialScaled; // last plan and label limit applied
    std::optional<std::pair<TAxisPlan, int>> MomentScaled;
    QString Message;
    QColor Background;
    int MarkerSize = ScreenMarkerSize;
    qreal MarkerDpr = 0; // device pixel ratio the marker images were made for
};

TGraphChart::TGraphChart() {
    Scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    Chart = new QChart;
    Scene.addItem(Chart);
    Chart->setAnimationOptions(QChart::NoAnimation);
    Chart->setTitle(QString());
    Chart->setDropShadowEnabled(false);
    Chart->setBackgroundRoundness(0);
    Chart->setPlotAreaBackgroundVisible(false);
    Chart->layout()->setContentsMargins(0, 0, 0, 0);
    Chart->setMargins(QMargins(4, 4, 10, 6));
    Background = QGuiApplication::palette().color(QPalette::Button);
    Chart->setBackgroundBrush(Background);
    Chart->setBackgroundPen(Qt::NoPen);

    // Moments along the top edge growing to the right, axial values along the
    // left edge with compression upwards.
    MomentAxis = new QValueAxis;
    AxialAxis = new QValueAxis;
    Chart->addAxis(MomentAxis, Qt::AlignTop);
    Chart->addAxis(AxialAxis, Qt::AlignLeft);
    for (QValueAxis* axis : {MomentAxis, AxialAxis}) {
        axis->setLabelsFont(GraphFont(ScreenFontPoints, false));
        axis->setTitleFont(GraphFont(ScreenFontPoints, true));
        axis->setLabelsAngle(0);
        axis->setMinorTickCount(0);
        axis->setGridLineColor(QColor(200, 200, 200));
    }

    // Later series are drawn over earlier ones: the strain-compatibility
    // diagram, the dotted rays, the curve, the load cross on top. The legend
    // lists them in this order too.
    for (int k : {10, 4, 5, 6, 7, 8, 9, 1, 2, 3}) {
        auto* s = new QLineSeries;
        s->setObjectName(QStringLiteral("Series%1").arg(k));
        s->setPointLabelsVisible(false);
        Chart->addSeries(s);
        s->attachAxis(MomentAxis);
        s->attachAxis(AxialAxis);
        QPen pen(CurveColour, 1, k == 1 ? Qt::SolidLine : Qt::DotLine);
        if (k == 2 || k == 3) pen = QPen(LoadColour, 1);
        if (k == 3) pen.setStyle(Qt::NoPen); // a single point: only its marker shows
        if (k == StrainSeries) pen = QPen(StrainColour, 1.5, Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        s->setPen(pen);
        Series[size_t(k)] = s;
    }
    Series[1]->setName(QStringLiteral("Closed form"));
    Series[StrainSeries]->setName(QStringLiteral("Strain compatibility"));
    // The legend names the two diagrams only.
    QLegend* legend = Chart->legend();
    legend->setAlignment(Qt::AlignBottom);
    legend->setFont(GraphFont(ScreenFontPoints, false));
    legend->setBackgroundVisible(false);
    legend->setBorderColor(Qt::transparent);
    for (int k = 1; k <= AllSeries; ++k)
        for (QLegendMarker* marker : legend->markers(Series[size_t(k)]))
            marker->setVisible(k == 1 || k == StrainSeries);
    legend->show();
    SetMarkers(1);
}

void TGraphChart::SetMarkers(qreal dpr) {
    MarkerDpr = dpr;
    const QImage diamond = DiamondMarker(MarkerSize, dpr);
    for (int k = 1; k <= SeriesCount; ++k) {
        if (k == 2 || k == 3) continue;
        Series[size_t(k)]->setLightMarker(diamond);
        Series[size_t(k)]->setMarkerSize(MarkerSize);
    }
    // The load cross keeps its size in print.
    Series[3]->setLightMarker(CrossMarker(CrossSize, dpr));
    Series[3]->setMarkerSize(CrossSize);
}

void TGraphChart::SetPrintStyle() {
    Background = Qt::white;
    Chart->setBackgroundBrush(Background);
    for (QValueAxis* axis : {MomentAxis, AxialAxis}) {
        QFont labels = axis->labelsFont();
        labels.setPointSizeF(labels.pointSizeF() * 2);
        axis->setLabelsFont(labels);
        QFont title = axis->titleFont();
        title.setPointSizeF(title.pointSizeF() * 2);
        axis->setTitleFont(title);
    }
    Chart->setMargins(Chart->margins() * 2);
    QFont legend = Chart->legend()->font();
    legend.setPointSizeF(legend.pointSizeF() * 2);
    Chart->legend()->setFont(legend);
    QPen strain = Series[StrainSeries]->pen();
    strain.setWidthF(strain.widthF() * 2);
    Series[StrainSeries]->setPen(strain);
    MarkerSize = PrintMarkerSize;
    SetMarkers(MarkerDpr);
}

void TGraphChart::Load(const TGraphValues& values) {
    Message = values.Message;
    MomentAxis->setTitleText(values.MomentTitle);
    AxialAxis->setTitleText(values.AxialTitle);
    for (int k = 1; k <= AllSeries; ++k)
        Series[size_t(k)]->replace(values.Points[size_t(k)]);
    // Without a strain-compatibility diagram its legend entry goes too.
    for (QLegendMarker* marker : Chart->legend()->markers(Series[StrainSeries]))
        marker->setVisible(!values.Points[StrainSeries].isEmpty());
    SetAxisIncrements();
}

void TGraphChart::SetAxisIncrements() {
    // The steps follow the curve (Series2 is empty, Series3 a single point);
    // the axes cover everything plotted, the rays' origin included.
    double axialRange = 0, momentRange = 0;
    double pLo = std::numeric_limits<double>::infinity(), pHi = -pLo, mLo = pLo, mHi = -pLo;
    for (int k = 1; k <= AllSeries; ++k) {
        const QList<QPointF> points = Series[size_t(k)]->points();
        if (k <= 3) {
            axialRange = std::max(axialRange, Range(points, &QPointF::y));
            momentRange = std::max(momentRange, Range(points, &QPointF::x));
        }
        for (const QPointF& q : points) {
            pLo = std::min(pLo, q.y());
            pHi = std::max(pHi, q.y());
            mLo = std::min(mLo, q.x());
            mHi = std::max(mHi, q.x());
        }
    }
    if (pLo > pHi) pLo = pHi = mLo = mHi = 0; // nothing plotted
    const TAxisSteps steps = AxisIncrements(axialRange, momentRange);
    // The tall axial axis has room for more labels than the moment axis.
    AxialPlan = {pLo, pHi, steps.Axial, 9};
    MomentPlan = {mLo, mHi, steps.Moment, 5};
    Scale(AxialAxis, AxialPlan, MaxLabelsPerAxis);
    Scale(MomentAxis, MomentPlan, MaxLabelsPerAxis);
}

void TGraphChart::Scale(QValueAxis* axis, const TAxisPlan& plan, int maxLabels) {
    auto& scaled = axis == AxialAxis ? AxialScaled : MomentScaled;
    const std::pair<TAxisPlan, int> wanted{plan, maxLabels};
    if (scaled == wanted) return;
    ScaleAxis(axis, plan, maxLabels);
    scaled = wanted;
}

void TGraphChart::Layout(QSize size) {
    // Start from the steps the values ask for, so that a picture that grows
    // gets its finer labels back; then take larger steps where the labels
    // would not fit. The plot area changes with the labels, so look twice.
    Scale(AxialAxis, AxialPlan, MaxLabelsPerAxis);
    Scale(MomentAxis, MomentPlan, MaxLabelsPerAxis);
    Chart->resize(QSizeF(size));
    Chart->layout()->activate();
    if (!Message.isEmpty()) return;
    for (int pass = 0; pass < 2; ++pass) {
        const QRectF plot = Chart->plotArea();
        bool changed = false;
        const int momentRoom = LabelRoom(MomentAxis, plot.width(), Qt::Horizontal);
        if (LabelCount(MomentAxis) > momentRoom) {
            Scale(MomentAxis, MomentPlan, momentRoom);
            changed = true;
        }
        const int axialRoom = LabelRoom(AxialAxis, plot.height(), Qt::Vertical);
        if (LabelCount(AxialAxis) > axialRoom) {
            Scale(AxialAxis, AxialPlan, axialRoom);
            changed = true;
        }
        if (!changed) break;
        Chart->layout()->invalidate();
        Chart->layout()->activate();
    }
}

QImage TGraphChart::Render(QSize size, qreal dpr) {
    if (size.isEmpty()) return QImage();
    if (dpr != MarkerDpr) SetMarkers(dpr);
    Layout(size);

    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    if (!Message.isEmpty()) {
        painter.setFont(MomentAxis->labelsFont());
        painter.setPen(Qt::black);
        const QRectF text = area.adjusted(12, 12, -12, -12);
        painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, Message);
        return image;
    }
    Scene.render(&painter, area, area);
    return image;
}

TGrPointArr TGraphChart::StorePoints(int series) {
    TGrPointArr list;
    if (!Message.isEmpty()) return list;
    QLineSeries* s = Series[size_t(series)];
    const QList<QPointF> points = s->points();
    list.reserve(size_t(points.size()));
    for (const QPointF& q : points) {
        const QPointF at = Chart->mapToPosition(q, s);
        list.push_back(
            {int32_t(std::nearbyint(at.x())), int32_t(std::nearbyint(at.y())), q.y(), q.x()});
    }
    return list;
}

QImage RenderGraphPicture(const TGBData& data, int graph, QSize size, bool forPrint) {
    if (graph < 1 || graph > GraphCount || size.isEmpty()) return QImage();
    TGraphChart chart;
    if (forPrint) chart.SetPrintStyle();
    chart.Load(GraphValues(data, graph));
    return chart.Render(size, 1);
}

// --- The picture control -----------------------------------------------------------

TGraphPicture::TGraphPicture(QWidget* parent) : QLabel(parent) {
    setMouseTracking(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(Design);
}

void TGraphPicture::SetDesignSize(QSize size) {
    Design = size;
    resize(size);
    updateGeometry();
}

void TGraphPicture::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->position().toPoint());
    QLabel::mouseMoveEvent(event);
}

void TGraphPicture::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    emit Resized();
}

// --- The window -------------------------------------------------------------------------

std::function<QString(QWidget*, const QString&)> TfrmGraphs::ChooseSaveFile;
std::function<void(QWidget*, const QString&)> TfrmGraphs::ShowSaveError;

TfrmGraphs::TfrmGraphs(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmGraphs"));
    setWindowTitle(QStringLiteral("Graphs"));
    setFont(ProductFont());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    for (int i = 0; i < PictureCount; ++i) {
        auto* picture = new TGraphPicture(this);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->hide();
        row->addWidget(picture);
        Images[size_t(i)] = picture;
        connect(picture, &TGraphPicture::MouseMoved, this,
                [this, i](QPoint at) { Image1MouseMove(i + 1, at); });
        if (i >= GraphCount) continue; // Image3 and Image4 stay empty
        connect(picture, &TGraphPicture::Resized, this, [this, i] { PictureResized(i + 1); });
        const QString name = picture->objectName();
        auto* copy = new QAction(QStringLiteral("Copy"), picture);
        copy->setObjectName(name + QStringLiteral("Copy"));
        connect(copy, &QAction::triggered, this, [this, i] { CopyPicture(i + 1); });
        auto* save = new QAction(QStringLiteral("Save Picture..."), picture);
        save->setObjectName(name + QStringLiteral("SavePicture"));
        connect(save, &QAction::triggered, this, [this, i] { SavePicture(i + 1); });
        picture->addAction(copy);
        picture->addAction(save);
    }
    layout->addLayout(row, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    for (auto& chart : Charts)
        chart = std::make_unique<TGraphChart>();
}

TfrmGraphs::~TfrmGraphs() = default;

void TfrmGraphs::ShowDiagrams(const TGBData& data, bool keepSelection) {
    if (!keepSelection) GraphSetValue = {1, 2};
    for (TGraphPicture* picture : Images)
        picture->hide();
    for (int g = 1; g <= GraphCount; ++g) {
        const size_t i = size_t(g - 1);
        Drawn[i] = GraphSetValue.count(g) > 0;
        if (!Drawn[i]) { // nothing of an earlier drawing stays behind
            Rendered[i] = QImage();
            Images[i]->clear();
            (g == 1 ? CurveHitsX : CurveHitsY).clear();
            StrainHitsValue[i].clear();
            (g == 1 ? CapHitsX : CapHitsY).clear();
            (g == 1 ? LoadHitsX : LoadHitsY).clear();
            continue;
        }
        Charts[i]->Load(GraphValues(data, g));
        RenderChart(g);
        Images[i]->show();
    }
    FitToPictures();
}

void TfrmGraphs::FitToPictures() {
    // The pictures shown at their design size with the status bar below.
    // adjustSize() would stop at two thirds of the screen; FormShow keeps a
    // window larger than that on the screen instead.
    layout()->activate();
    resize(sizeHint());
    // A window not shown yet gets no resize event: lay the pictures out now so
    // that they have their size for Picture().
    if (!isVisible()) layout()->setGeometry(rect());
}

void TfrmGraphs::PrepareForPrint() {
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    for (auto& chart : Charts)
        chart->SetPrintStyle();
    StatusBar1->hide();
    for (TGraphPicture* picture : Images)
        picture->SetDesignSize(ScreenPictureSize * 2);
    FitToPictures();
}

void TfrmGraphs::SetAxisIncrements(int graph) {
    if (graph < 1 || graph > GraphCount) return;
    Charts[size_t(graph - 1)]->SetAxisIncrements();
    if (Drawn[size_t(graph - 1)]) RenderChart(graph);
}

void TfrmGraphs::RenderChart(int graph) {
    const size_t i = size_t(graph - 1);
    TGraphPicture* picture = Images[i];
    TGraphChart& chart = *Charts[i];
    Rendered[i] = chart.Render(picture->size(), picture->devicePixelRatioF());
    picture->setPixmap(QPixmap::fromImage(Rendered[i]));
    TGrPointArr& curve = graph == 1 ? CurveHitsX : CurveHitsY;
    TGrPointArr& cap = graph == 1 ? CapHitsX : CapHitsY;
    TGrPointArr& load = graph == 1 ? LoadHitsX : LoadHitsY;
    curve = chart.StorePoints(1);
    cap = chart.StorePoints(4);
    load = chart.StorePoints(3);
    StrainHitsValue[size_t(graph - 1)] = chart.StorePoints(StrainSeries);
}

void TfrmGraphs::PictureResized(int graph) {
    if (!Drawn[size_t(graph - 1)]) return;
    const QImage& shown = Rendered[size_t(graph - 1)];
    if (shown.deviceIndependentSize().toSize() == Images[size_t(graph - 1)]->size()) return;
    RenderChart(graph);
}

QImage TfrmGraphs::Picture(int graph) const {
    if (graph < 1 || graph > GraphCount || !Drawn[size_t(graph - 1)]) return QImage();
    // On a high-density screen the picture shown has more pixels than its size.
    const QSize size = Images[size_t(graph - 1)]->size();
    const QImage& shown = Rendered[size_t(graph - 1)];
    if (shown.devicePixelRatio() == 1 && shown.size() == size) return shown;
    return Charts[size_t(graph - 1)]->Render(size, 1);
}

const TGrPointArr& TfrmGraphs::CurveHits(int graph) const {
    return graph == 2 ? CurveHitsY : CurveHitsX;
}
const TGrPointArr& TfrmGraphs::CapHits(int graph) const {
    return graph == 2 ? CapHitsY : CapHitsX;
}
const TGrPointArr& TfrmGraphs::StrainHits(int graph) const {
    return StrainHitsValue[graph == 2 ? 1 : 0];
}
const TGrPointArr& TfrmGraphs::LoadHits(int graph) const {
    return graph == 2 ? LoadHitsY : LoadHitsX;
}

const QXYSeries* TfrmGraphs::Series(int graph, int number) const {
    if (graph < 1 || graph > GraphCount || number < 1 || number > AllSeries) return nullptr;
    return Charts[size_t(graph - 1)]->Series[size_t(number)];
}
const QValueAxis* TfrmGraphs::AxialAxis(int graph) const {
    return graph < 1 || graph > GraphCount ? nullptr : Charts[size_t(graph - 1)]->AxialAxis;
}
const QValueAxis* TfrmGraphs::MomentAxis(int graph) const {
    return graph < 1 || graph > GraphCount ? nullptr : Charts[size_t(graph - 1)]->MomentAxis;
}

bool TfrmGraphs::FindPoint(const TGrPointArr& list, int x, int y, double& p, double& m) {
    for (const TGrPoint& point : list) {
        if (x >= point.X - HitTolerance && x <= point.X + HitTolerance &&
            y >= point.Y - HitTolerance && y <= point.Y + HitTolerance) {
            p = point.PValue;
            m = point.MValue;
            return true;
        }
    }
    return false;
}

void TfrmGraphs::Image1MouseMove(int picture, QPoint position) {
    // The readout says PhiMnx and PhiPnx on both graphs.
    double p = 0, m = 0;
    bool hit = false;
    if (picture <= GraphCount && GraphSetValue.count(picture) && Drawn[size_t(picture - 1)])
        for (const TGrPointArr* list :
             {&CurveHits(picture), &CapHits(picture), &LoadHits(picture), &StrainHits(picture)})
            if ((hit = FindPoint(*list, position.x(), position.y(), p, m))) break;
    if (hit)
        StatusBar1->showMessage(QString::asprintf("  PhiMnx: %.2f    PhiPnx: %.2f", m, p));
    else
        StatusBar1->clearMessage();
}

void TfrmGraphs::CopyPicture(int graph) {
    const QImage picture = Picture(graph);
    if (!picture.isNull()) QGuiApplication::clipboard()->setImage(picture);
}

void TfrmGraphs::SavePicture(int graph) {
    const QImage picture = Picture(graph);
    if (picture.isNull()) return;
    const QString proposed = QDir(DocumentsFolder())
                                 .filePath(graph == 1 ? QStringLiteral("P-M X axis.png")
                                                      : QStringLiteral("P-M Y axis.png"));
    QString name;
    if (ChooseSaveFile)
        name = ChooseSaveFile(this, proposed);
    else
        name = TQtDialogs().SaveFileName(this, QStringLiteral("Save Picture"), proposed,
                                         QStringLiteral("PNG pictures (*.png)"),
                                         QStringLiteral("png"));
    if (name.isEmpty()) return;
    if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".png");
    QImageWriter writer(name, "png");
    if (writer.write(picture)) return;
    const QString message = QStringLiteral("The picture could not be saved to %1: %2.")
                                .arg(QDir::toNativeSeparators(name), writer.errorString());
    if (ShowSaveError)
        ShowSaveError(this, message);
    else
        TQtDialogs().ShowError(this, message);
}

QRect TfrmGraphs::KeepOnScreen(const QRect& window, const QRect& screen) {
    QRect r = window;
    if (r.right() > screen.right()) r.moveRight(screen.right());
    if (r.bottom() > screen.bottom()) r.moveBottom(screen.bottom());
    if (r.left() < screen.left()) r.moveLeft(screen.left());
    if (r.top() < screen.top()) r.moveTop(screen.top());
    return r;
}

void TfrmGraphs::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmGraphs::FormShow() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect frame = frameGeometry();
    const QRect placed = KeepOnScreen(frame, s->availableGeometry());
    if (placed != frame) setGeometry(geometry().translated(placed.topLeft() - frame.topLeft()));
}
