// Speed of the printed report: both pages of the default design written to a
// PDF file, from the record, as Export PDF and the command-line tool do.

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "engine/GBClasses.h"
#include "report/ReportBody.h"
#include "report/ReportFrame.h"
#include "report/ReportSource.h"

namespace {

void BM_ReportToPdf(benchmark::State& state) {
    TGBData r;
    r.Calculate();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    for (auto _ : state) {
        const TReportSource source = ReportSourceFromRecord(r, ".", "12/12/2026");
        WriteReportPdf(file, QPageSize(QPageSize::Letter),
                       {[&](TReportCanvas& c) { PrintReportBody(c, r, source); },
                        PrintReportFooter, DecodeReportImage});
    }
}
BENCHMARK(BM_ReportToPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
