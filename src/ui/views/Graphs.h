// The P-M interaction graphs of the latest design run: one picture for bending
// about the X axis and one about the Y axis, each with the factored load point.
//
// Each picture shows the design axial capacity PhiPn on a vertical axis along
// its left edge (compression upwards) and the design moment capacity PhiMn on
// a horizontal axis along its top edge (moments growing to the right):
//   Series1     the interaction curve from pure tension (point 9) through the
//               balanced region up to the compression cut-off (points 2, 1)
//   Series2     always empty; its red is the colour of the load point
//   Series3     the factored load (Pu, Mu), a red cross
//   Series4     the minimum-eccentricity ray (0,0)-(P2,M2) continued to
//               the pure-compression point P0
//   Series5..9  the rays from the origin to points 3 to 7
// Forces and moments are shown in the unit system in use (kip or kN, kip-ft
// or kN-m), converted when the graphs are drawn.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QRect>
#include <QSize>
#include <QString>

#include "engine/GBClasses.h"

class QStatusBar;
class QValueAxis;
class QXYSeries;
class TGraphChart;

// One plotted point as the mouse finds it: its pixel position in the picture
// and its values in display units.
struct TGrPoint {
    int32_t X;
    int32_t Y;
    double PValue; // axial, kip or kN
    double MValue; // moment, kip-ft or kN-m
};
using TGrPointArr = std::vector<TGrPoint>;

// Label steps of the two axes; 0 leaves the step to the chart library.
struct TAxisSteps {
    double Axial = 0;
    double Moment = 0;
};

// The label steps for the value ranges (largest minus smallest) of the
// plotted curve: about five labels at a round step. The range is brought to
// 10..100 by powers of ten f; the axial step is 10^f * 5n with n the nearest
// integer (halves to even) to range/25; the moment step is the same for f >= 0 and
// 10^f * range/5 to three decimals for f < 0. Examples: axial 250 -> 50,
// 60 -> 10, 5 -> 1, 12 -> 0; moment 3.7 -> 0.74.
TAxisSteps AxisIncrements(double axialRange, double momentRange);

// One graph (1 = X axis, 2 = Y axis) of the design record rendered headless at
// the given picture size (280 x 473 on screen). forPrint draws it as the
// printed report does: white background, labels and titles twice as large,
// 4 x 4 point markers. A null image for another graph number or an empty size.
QImage RenderGraphPicture(const TGBData& data, int graph, QSize size, bool forPrint = false);

// A picture control of the graphs window: shows a rendered graph at its top
// left corner, reports mouse moves (tracking on) and size changes.
class TGraphPicture : public QLabel {
    Q_OBJECT
public:
    explicit TGraphPicture(QWidget* parent = nullptr);

    // The size the window gives the picture when it fits itself to its content.
    void SetDesignSize(QSize size);
    QSize sizeHint() const override { return Design; }
    QSize minimumSizeHint() const override { return Design / 2; }

signals:
    void MouseMoved(QPoint position);
    void Resized();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize Design{280, 473};
};

// The graphs window: Image1 (X axis) and Image2 (Y axis) side by side above
// the status bar StatusBar1, which reads out the point under the mouse.
// Image3 and Image4 stay hidden. The pictures follow the window's size; each
// has a context menu to copy or save it.
class TfrmGraphs : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGraphs(QWidget* parent = nullptr);
    ~TfrmGraphs() override;

    // Draws the graphs of the record's latest design run: both unless
    // keepSelection keeps the current GraphSet. Fits the window to the
    // visible pictures.
    void ShowDiagrams(const TGBData& data, bool keepSelection);
    // White backgrounds, doubled label and title fonts, 4 x 4 markers and
    // pictures twice as large (560 x 946); call before ShowDiagrams.
    void PrepareForPrint();
    // Sets the label steps of a graph's axes (AxisIncrements) from the ranges
    // of its curve and load point and redraws it; ShowDiagrams does this.
    void SetAxisIncrements(int graph);
    // The first point of the list within 5 pixels of (x, y) in both
    // directions, bounds included.
    static bool FindPoint(const TGrPointArr& list, int x, int y, double& p, double& m);
    // The rendered picture of graph 1 (Image1) or 2 (Image2) at its current
    // size; a null image for a graph not drawn.
    QImage Picture(int graph) const;

    // The graphs ShowDiagrams draws when asked to keep the selection.
    const std::set<int>& GraphSet() const { return GraphSetValue; }
    void SetGraphSet(std::set<int> graphs) { GraphSetValue = std::move(graphs); }

    // Hit lists of a graph: its curve (Series1), minimum-eccentricity ray
    // (Series4) and load point (Series3), in picture pixels.
    const TGrPointArr& CurveHits(int graph) const;
    const TGrPointArr& CapHits(int graph) const;
    const TGrPointArr& LoadHits(int graph) const;
    // The strain-compatibility diagram (Series10), which the readout tries
    // after the three lists above.
    const TGrPointArr& StrainHits(int graph) const;
    // A graph's series 1 to 9 (points as x = moment, y = axial, display
    // units) and axes, to read what a graph holds.
    const QXYSeries* Series(int graph, int number) const;
    const QValueAxis* AxialAxis(int graph) const;
    const QValueAxis* MomentAxis(int graph) const;

    // Chooses the file of "Save Picture..."; empty means cancelled. Unset:
    // the platform's save dialog.
    static std::function<QString(QWidget* parent, const QString& proposed)> ChooseSaveFile;
    // Reports a picture that could not be written. Unset: an error box.
    static std::function<void(QWidget* parent, const QString& message)> ShowSaveError;

    // Where a window goes to lie within the screen area: moved left or up
    // when its right or bottom edge lies beyond the area, then a left or top
    // edge outside the area brought to the area's edge.
    static QRect KeepOnScreen(const QRect& window, const QRect& screen);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void FitToPictures();
    void Image1MouseMove(int picture, QPoint position);
    void RenderChart(int graph);
    void PictureResized(int graph);
    void CopyPicture(int graph);
    void SavePicture(int graph);

    std::array<TGraphPicture*, 4> Images{};
    QStatusBar* StatusBar1 = nullptr;
    std::array<std::unique_ptr<TGraphChart>, 2> Charts;
    std::array<bool, 2> Drawn{};
    std::array<QImage, 2> Rendered; // what Image1 and Image2 show
    std::set<int> GraphSetValue{1, 2};
    TGrPointArr CurveHitsX, CapHitsX, LoadHitsX;
    TGrPointArr CurveHitsY, CapHitsY, LoadHitsY;
    std::array<TGrPointArr, 2> StrainHitsValue; // the strain-compatibility diagram, tried last
};
