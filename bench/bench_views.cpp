// Speed of what the user waits for after a change: the recalculation from a
// committed field to the redrawn results panel and section diagram, and the
// drawing of the section and of the two P-M graphs on their own.

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include "engine/GBClasses.h"
#include "ui/main/GBMain.h"
#include "ui/views/DiagramDraw.h"
#include "ui/views/Graphs.h"

namespace {

void BM_RecalculateFromAField(benchmark::State& state) {
    TfrmGBMain window;
    window.show();
    QApplication::processEvents();
    auto* width = window.findChild<QLineEdit*>(QStringLiteral("Edit_4"));
    int i = 0;
    for (auto _ : state) {
        // Alternate between two widths so that every pass changes the design.
        width->setText((++i % 2) ? QStringLiteral("25") : QStringLiteral("24"));
        window.ComboBox1Exit(width);
        QApplication::processEvents(); // paints the panel and the diagram
    }
    window.Modified = false;
}
BENCHMARK(BM_RecalculateFromAField)->Unit(benchmark::kMillisecond);

void BM_DrawSection400(benchmark::State& state) {
    TGBData r;
    r.Calculate();
    for (auto _ : state) {
        QImage bitmap(400, 400, QImage::Format_RGB32);
        DrawDiagramToBitmap(bitmap, r, QLatin1Char('.'));
        benchmark::DoNotOptimize(bitmap.constBits());
    }
}
BENCHMARK(BM_DrawSection400)->Unit(benchmark::kMillisecond);

void BM_RenderBothGraphs(benchmark::State& state) {
    TGBData r;
    r.Calculate();
    for (auto _ : state) {
        const QImage x = RenderGraphPicture(r, 1, QSize(280, 473));
        const QImage y = RenderGraphPicture(r, 2, QSize(280, 473));
        benchmark::DoNotOptimize(x.constBits());
        benchmark::DoNotOptimize(y.constBits());
    }
}
BENCHMARK(BM_RenderBothGraphs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its placement: keep the real settings untouched.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
