#pragma once

#include "graph/GraphOverlay.h"
#include "graph/GraphScene.h"
#include "graph/RateTraces.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class ReferenceTraces;

// The graph view's overlay: a reference run behind the graphs in lighter
// tints of their colours, the marks as thin vertical lines with their texts
// at the top, and the rates of the temperature graphs dashed in their colours
// against a scale of their own at the left edge. The traces are not owned.
class OverlayPainter : public GraphOverlay {
public:
    ReferenceTraces* reference = nullptr;
    RateTraces* rates = nullptr;
    std::vector<GraphMark> marks;
    std::uint32_t markColour = 0xFF8E24AAu;

    bool Empty() const override { return !reference && !rates && marks.empty(); }
    void Behind(const PixelBuffer& buffer, const GraphScene& scene, const TimeAxis& axis) override;
    // With `text` the rate scale is found anew and written, with the marks' texts.
    ColumnStrip Over(const PixelBuffer& buffer, const GraphScene& scene, const TimeAxis& axis,
                     std::int64_t from, std::int64_t end, GraphText* text) override;

    // The rate scale of the last full paint: -top .. +top units per minute.
    double RateTop() const { return rateTop_; }
    // The smallest of 1, 2, 5 times a power of ten at least `magnitude`.
    static double ScaleTop(double magnitude);

private:
    // The shown graphs with a rate, in drawing order; found again only when
    // the scene's graphs or the traces' answers are not those of the last time.
    struct RateGraphs {
        std::array<RateTraces::Graph, GraphScene::kGraphCount> graphs{};
        std::size_t count = 0;
        // What they were found from: each graph's shown flag, parameter and
        // colour, the graph on top and the traces' answers.
        std::array<std::uint64_t, GraphScene::kGraphCount> from{};
        int current = -2;
        std::uint64_t answers = 0;
    };
    const RateGraphs& ShownRates(const GraphScene& scene);

    ColumnStrip DrawRates(const PixelBuffer& buffer, const GraphScene& scene, const TimeAxis& axis,
                          std::int64_t from, std::int64_t end, GraphText* text);
    // The value axis of the rate scale -RateTop() .. RateTop().
    const ValueAxis& RateAxis(int height);
    void WriteRateScale(const GraphScene& scene, const ValueAxis& axis, GraphText& text,
                        const PixelBuffer& buffer);
    void WriteMarkTexts(const GraphScene& scene, const TimeAxis& axis, GraphText& text);

    double rateTop_ = 1.0;
    ValueAxis rateAxis_;
    double rateAxisTop_ = std::numeric_limits<double>::quiet_NaN();  // rateAxis_'s scale
    RateGraphs rateGraphs_;
};

// The lighter tint a reference trace takes of its graph's `colour` over `background`.
std::uint32_t ReferenceTint(std::uint32_t colour, std::uint32_t background);
