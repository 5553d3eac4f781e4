// Cost of one new row in the measurement list, and what the list adds to the
// memory of the history, with the list shown on the offscreen platform.

#include "measurementlist/ColumnTable.h"
#include "model/DataSample.h"
#include "model/Document.h"
#include "platform/SettingsStore.h"
#include "ui/views/MeasurementList.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <fstream>
#include <memory>
#include <string>

namespace {

DataSample Sample(int time) {
    DataSample s;
    s.Time = time;
    s.TankTemp = static_cast<std::int16_t>(1600 + time % 50);
    s.DephTemp = 1200;
    s.ColTemp = 1400;
    s.ResTemp = 300;
    s.TankPress = 1.5f;
    s.ResAdc = 2.25f;
    s.TankPwm = 55;
    s.Inputs = 0xA0;
    return s;
}

// Resident set size of this process, in bytes.
long long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A document and its list, shown, with the settings in a throw-away file.
struct ShownList {
    ShownList()
        : store(dir.filePath(QStringLiteral("Korvel.conf"))),
          doc(store),
          view(std::make_unique<MeasurementList>(doc, table)) {
        view->resize(600, 300);
        view->show();
        QApplication::processEvents();
    }
    ~ShownList() {
        view.reset();
        QApplication::processEvents();
    }

    // Rows through the document, without scrolling each into view.
    void Fill(int rows) {
        view->SetAutoScroll(false);
        for (int i = 0; i < rows; ++i)
            doc.AppendSample(Sample(i));
        view->SetAutoScroll(true);
        view->scrollToBottom();
        QApplication::processEvents();
    }

    QTemporaryDir dir;
    SettingsStore store;
    Document doc;
    ColumnTable table;
    std::unique_ptr<MeasurementList> view;
};

// Resident memory gained per sample while the list is shown: the history's
// 28 bytes a sample plus whatever the list keeps per row. It runs first, so
// that memory freed by the other benchmarks does not hide the growth; for a
// second size run it alone with --benchmark_filter.
void BM_MemoryPerSample(benchmark::State& state) {
    const int samples = static_cast<int>(state.range(0));
    double perSample = 0.0;
    for (auto _ : state) {
        ShownList list;
        list.Fill(1000);  // let the first paints settle their allocations
        const long long before = ResidentBytes();
        // Scrolling costs time, not memory; the list still repaints as it grows.
        list.view->SetAutoScroll(false);
        for (int i = 0; i < samples; ++i) {
            list.doc.AppendSample(Sample(i));
            if (i % 10000 == 0)
                QApplication::processEvents();
        }
        list.view->scrollToBottom();
        QApplication::processEvents();
        const long long after = ResidentBytes();
        perSample = static_cast<double>(after - before) / samples;
    }
    state.counters["bytes_per_sample"] = perSample;
    state.counters["sample_bytes_in_memory"] = static_cast<double>(sizeof(DataSample));
}
BENCHMARK(BM_MemoryPerSample)->Arg(2000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// One sample through the document: the history grows and the list adds and
// scrolls to its row.
void BM_AppendSampleWithList(benchmark::State& state) {
    ShownList list;
    const int rows = static_cast<int>(state.range(0));
    list.Fill(rows);
    int time = rows;
    for (auto _ : state)
        list.doc.AppendSample(Sample(time++));
    state.counters["rows"] = static_cast<double>(list.view->model()->rowCount());
}
BENCHMARK(BM_AppendSampleWithList)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// The same, followed by the repaint that the next pass of the event loop makes.
void BM_AppendSampleAndPaint(benchmark::State& state) {
    ShownList list;
    const int rows = static_cast<int>(state.range(0));
    list.Fill(rows);
    int time = rows;
    for (auto _ : state) {
        list.doc.AppendSample(Sample(time++));
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(list.view->model()->rowCount());
}
BENCHMARK(BM_AppendSampleAndPaint)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
