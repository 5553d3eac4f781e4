// Cost of painting the graph view: a full paint by pixel columns, the plain
// full paint through every segment, and the incremental paint of one new
// sample; 12 traces over the whole history into a 1000 x 600 picture, grid on.
// The same with a recorded run of as many samples behind the traces, and the
// incremental paint with the rate traces of five of them.
// Then the view under the mouse: one hover update (the read-out, its window
// and the repaint of the cross-hair's strips) and one step of a drag (the
// pan and the full paint it brings), on the view widget itself.

#include "files/LogRun.h"
#include "graph/ColorTable.h"
#include "graph/ColumnCache.h"
#include "graph/GraphPainter.h"
#include "graph/GraphTable.h"
#include "graph/ImageText.h"
#include "graph/LogTraces.h"
#include "graph/RateTraces.h"
#include "graph/ReferenceTraces.h"
#include "graph/SeriesSummary.h"
#include "graph/TraceDraw.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "overlay/OverlayPainter.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "ui/views/GraphMouse.h"
#include "ui/views/GraphView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kTraces = 12;
constexpr int kWidth = 1000;
constexpr int kHeight = 600;
// The incremental case runs this many new samples, and the time axis leaves
// room for them.
constexpr std::int64_t kNewSamples = 100000;

// Twelve deterministic random walks, steps below 0.1, within 0..150. Each
// sample keeps its twelve values together, as the history keeps a sample's
// values in one record.
class Walks : public GraphTraces {
public:
    explicit Walks(std::int64_t n) : rng_(20261222) {
        for (std::size_t i = 0; i < kTraces; ++i)
            last_[i] = 10.0 + 11.0 * static_cast<double>(i);
        samples_.reserve(static_cast<std::size_t>(n + kNewSamples));
        for (std::int64_t t = 0; t < n; ++t)
            Append();
    }

    void Append() {
        Sample& sample = samples_.emplace_back();
        for (std::size_t i = 0; i < kTraces; ++i) {
            double v = last_[i] + step_(rng_);
            if (v < 0.0 || v > 150.0)
                v = last_[i] - (v - last_[i]);
            last_[i] = v;
            sample.v[i] = static_cast<float>(v);
            summaries_[i].Append(sample.v[i]);
        }
    }

    std::int64_t Count() override { return static_cast<std::int64_t>(samples_.size()); }
    double Value(std::size_t trace, std::int64_t t) const {
        return samples_[static_cast<std::size_t>(t)].v[trace];
    }

    ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                     std::uint32_t colour, bool everySegment) override {
        const auto i = static_cast<std::size_t>(param);
        const Values values{&samples_, i};
        if (everySegment)
            return trace_draw::EverySegment(buffer, values, window, colour);
        if (!window.full)
            return trace_draw::ByColumns(buffer, values, summaries_[i], window, colour);
        cache_.Prepare(window.time, window.from, window.end, 0);
        return trace_draw::DrawColumns(buffer, cache_.Runs(),
                                       cache_.Columns(param, values, summaries_[i]), window.value,
                                       colour);
    }

private:
    struct Sample {
        std::array<float, kTraces> v;
    };
    struct Values {
        const std::vector<Sample>* samples;
        std::size_t trace;
        double operator()(std::int64_t t) const {
            return (*samples)[static_cast<std::size_t>(t)].v[trace];
        }
        void Prefetch(std::int64_t t) const {
            const Sample* p = samples->data() + t;
            __builtin_prefetch(p - 1);
            __builtin_prefetch(p);
        }
    };

    std::mt19937_64 rng_;
    std::uniform_real_distribution<double> step_{-0.0999, 0.0999};
    std::array<double, kTraces> last_{};
    std::vector<Sample> samples_;
    std::array<SeriesSummary, kTraces> summaries_;
    ColumnCache cache_{kTraces};
};

GraphScene Scene(std::int64_t axisLength) {
    GraphScene s;
    s.width = kWidth;
    s.height = kHeight;
    s.maxTime = static_cast<int>(axisLength);
    s.time = {0, 10000, 10000, 0};  // the whole axis
    s.current = 0;
    s.showGrid = true;
    for (int i = 0; i < kTraces; ++i) {
        GraphScene::Graph& g = s.graphs[static_cast<std::size_t>(i)];
        g.shown = true;
        g.param = i;
        g.bar = {0, 30000, 30000, 0};
        g.min = 0.0;
        g.max = 150.0;
        g.colour = 0xFF000000u | static_cast<std::uint32_t>(0x0F1B2D * (i + 1) & 0xFFFFFF);
    }
    return s;
}

struct Picture {
    QImage image{kWidth, kHeight, QImage::Format_RGB32};
    PixelBuffer Buffer() {
        return {reinterpret_cast<std::uint32_t*>(image.bits()), image.width(), image.height(),
                static_cast<int>(image.bytesPerLine() / 4)};
    }
};

void FullPaint(benchmark::State& state, bool everySegment) {
    const std::int64_t n = state.range(0);
    Walks walks(n);
    const GraphScene scene = Scene(n);
    Picture picture;
    const PixelBuffer buffer = picture.Buffer();
    ImageText text(picture.image, QFont(QStringLiteral("Arial"), 8));
    GraphPainter painter;
    for (auto _ : state) {
        painter.PaintFull(buffer, scene, walks, text, everySegment);
        benchmark::DoNotOptimize(picture.image.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = static_cast<double>(n);
}

// A full paint on the time axis of the last one (the grid switched, a
// colour changed): the columns are kept.
void BM_FullPaint(benchmark::State& state) {
    FullPaint(state, false);
}

// A full paint on a new time axis every time (scrolled, zoomed, resized): the
// columns come from the summaries again.
void BM_FullPaintNewAxis(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    Walks walks(n);
    GraphScene scene = Scene(n);
    Picture picture;
    const PixelBuffer buffer = picture.Buffer();
    ImageText text(picture.image, QFont(QStringLiteral("Arial"), 8));
    GraphPainter painter;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        scene.time.nPage = odd ? 9999 : 10000;
        painter.PaintFull(buffer, scene, walks, text);
        benchmark::DoNotOptimize(picture.image.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_FullPaintEverySegment(benchmark::State& state) {
    FullPaint(state, true);
}

// One new sample of each trace: its summaries updated, its segments drawn.
void BM_IncrementalPaint(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    Walks walks(n);
    const GraphScene scene = Scene(n + kNewSamples);
    Picture picture;
    const PixelBuffer buffer = picture.Buffer();
    ImageText text(picture.image, QFont(QStringLiteral("Arial"), 8));
    GraphPainter painter;
    painter.PaintFull(buffer, scene, walks, text);
    for (auto _ : state) {
        walks.Append();
        const ColumnStrip strip = painter.PaintIncremental(buffer, scene, walks);
        benchmark::DoNotOptimize(strip);
    }
}

// A recorded run of `walks`' twelve values as columns the parameter table
// does not know, a sample a second.
std::unique_ptr<LogRun> RunOf(const Walks& walks, std::int64_t n) {
    auto run = std::make_unique<LogRun>(QDateTime(QDate(2026, 12, 31), QTime(10, 0)), 1, 1);
    QStringList names;
    for (int i = 0; i < kTraces; ++i)
        names << QStringLiteral("W%1").arg(i);
    run->AddHeader(names, ParamTable(), 2);
    std::array<double, kTraces> values{};
    for (std::int64_t t = 0; t < n; ++t) {
        for (std::size_t i = 0; i < kTraces; ++i)
            values[i] = walks.Value(i, t);
        run->AppendSample(values.data(), t);
    }
    run->Finish();
    return run;
}

// A full paint as BM_FullPaint, with a recorded run of n samples behind.
void BM_FullPaintWithReference(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    Walks walks(n);
    const std::unique_ptr<LogRun> run = RunOf(walks, n);
    LogTraces runTraces(*run);
    std::vector<int> columns(kTraces);
    for (int i = 0; i < kTraces; ++i)
        columns[static_cast<std::size_t>(i)] = i;
    ReferenceTraces reference(runTraces, columns, 1);
    reference.SetShift(-60);
    OverlayPainter overlay;
    overlay.reference = &reference;
    const GraphScene scene = Scene(n);
    Picture picture;
    const PixelBuffer buffer = picture.Buffer();
    ImageText text(picture.image, QFont(QStringLiteral("Arial"), 8));
    GraphPainter painter;
    painter.SetOverlay(&overlay);
    for (auto _ : state) {
        painter.PaintFull(buffer, scene, walks, text);
        benchmark::DoNotOptimize(picture.image.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["samples"] = static_cast<double>(n);
}

// The walks as temperatures 1..5 for their rates, a sample a second.
class WalkRates : public RateInput {
public:
    explicit WalkRates(const Walks& walks) : walks_(walks) {}
    std::int64_t Count() override { return const_cast<Walks&>(walks_).Count(); }
    double Seconds(std::int64_t t) override { return static_cast<double>(t); }
    double Value(int param, std::int64_t t) override {
        return walks_.Value(static_cast<std::size_t>(param), t);
    }
    bool HasRate(int param) override { return param >= 1 && param <= 5; }

private:
    const Walks& walks_;
};

// BM_IncrementalPaint with the rate traces of five of the twelve.
void BM_IncrementalPaintWithRates(benchmark::State& state) {
    const std::int64_t n = state.range(0);
    Walks walks(n);
    WalkRates input(walks);
    RateTraces rates(input);
    OverlayPainter overlay;
    overlay.rates = &rates;
    const GraphScene scene = Scene(n + kNewSamples);
    Picture picture;
    const PixelBuffer buffer = picture.Buffer();
    ImageText text(picture.image, QFont(QStringLiteral("Arial"), 8));
    GraphPainter painter;
    painter.SetOverlay(&overlay);
    painter.PaintFull(buffer, scene, walks, text);
    for (auto _ : state) {
        walks.Append();
        const ColumnStrip strip = painter.PaintIncremental(buffer, scene, walks);
        benchmark::DoNotOptimize(strip);
    }
}

// The main window's graph view, 1000 x 600 inside its bars, over a document
// of n samples, all twelve graphs shown and the whole history in view.
class ViewUnderTheMouse {
public:
    explicit ViewUnderTheMouse(std::int64_t n)
        : store_(dir_.filePath("Korvel.conf")), doc_(store_) {
        for (int i = 0; i < GraphTable::kGraphCount; ++i) {
            graphs_[i].Show = 1;
            graphs_[i].Param = i + 1;
        }
        doc_.GraphView().iMaxTime = static_cast<int>(n);
        for (std::int64_t t = 0; t < n; ++t)
            doc_.AppendSample(Sample(t));
        view_ = std::make_unique<GraphView>(doc_, graphs_, colours_);
        view_->resize(kWidth, kHeight);
        view_->show();
        QApplication::processEvents();
        // The bars take their room: the picture gets the size asked for.
        const QSize bars = view_->size() - view_->viewport()->size();
        view_->resize(QSize(kWidth, kHeight) + bars);
        QApplication::processEvents();
        view_->InitialUpdate();
        view_->SetTimeScroll({0, 10000, 10000, 0});
        view_->Invalidate(true);
        QApplication::processEvents();
    }

    QSize Picture() const { return view_->viewport()->size(); }

    void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, view_->viewport()->mapToGlobal(at), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &event);
    }

    GraphView& View() { return *view_; }
    const Document& Doc() const { return doc_; }

private:
    static DataSample Sample(std::int64_t t) {
        DataSample s;
        s.Time = static_cast<std::int32_t>(t);
        s.TankTemp = static_cast<std::int16_t>(16 * (40 + t % 50));
        s.DephTemp = static_cast<std::int16_t>(16 * (30 + t % 37));
        s.ColTemp = static_cast<std::int16_t>(16 * (60 + t % 23));
        s.TankPress = static_cast<float>(t % 400) / 10.0f;
        s.TankPwm = static_cast<std::uint8_t>(t % 101);
        return s;
    }

    QTemporaryDir dir_;
    SettingsStore store_;
    Document doc_;
    GraphTable graphs_;
    ColorTable colours_;
    std::unique_ptr<GraphView> view_;
};

// One move of the pointer to another sample: the sample found, the read-out
// written, its window moved and repainted, and the old and new cross-hair
// strips repainted.
void BM_HoverReadout(benchmark::State& state) {
    ViewUnderTheMouse mouse(state.range(0));
    if (mouse.Picture() != QSize(kWidth, kHeight))
        state.SkipWithError("the picture is not of the size asked for");
    int step = 0;
    for (auto _ : state) {
        const QPoint at(100 + 7 * (step % 100), 100 + 3 * (step % 100));
        ++step;
        mouse.Send(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        QApplication::processEvents();
    }
    if (mouse.View().Mouse().Readout().isEmpty() || mouse.Doc().GraphView().bRedrawAll != 0)
        state.SkipWithError("the hover showed nothing or asked for a full paint");
}

// One step of a drag with the left button: both bars panned, then the full
// paint that follows.
void BM_DragPan(benchmark::State& state) {
    ViewUnderTheMouse mouse(state.range(0));
    mouse.View().SetTimeScroll({0, 10000, 5000, 2500});
    mouse.View().SetValueScroll({0, 30000, 15000, 7500});
    const QPoint from(500, 300);
    mouse.Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        mouse.Send(QEvent::MouseMove, from + (odd ? QPoint(40, 30) : QPoint(-40, -30)),
                   Qt::NoButton, Qt::LeftButton);
        QApplication::processEvents();
    }
    mouse.Send(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

BENCHMARK(BM_FullPaint)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaintNewAxis)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaintEverySegment)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalPaint)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(kNewSamples)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FullPaintWithReference)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IncrementalPaintWithRates)
    ->Arg(1000)
    ->Arg(1000000)
    ->Iterations(kNewSamples)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_HoverReadout)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DragPan)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Text needs fonts, and the view widgets, an application; the offscreen
    // platform has them.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
