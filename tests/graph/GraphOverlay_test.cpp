/*
 * Paints small pictures of a log with an overlay and compares them pixel by pixel, to check where
 * the reference run, the marks and the rates are drawn. A temporary log is written and read back
 * through DataLogReader, and the fixture's Paint then draws it, through LogTraces for the live
 * graph and an OverlayModel for what is added. Most checks compare two pictures rather than stored
 * images. The scene gives each sample two columns, which ties seconds to pixels throughout.
 */
#include "files/CommentMarks.h"
#include "files/DataLogReader.h"
#include "files/LogRun.h"
#include "graph/GraphPainter.h"
#include "graph/LogTraces.h"
#include "overlay/OverlayModel.h"
#include "overlay/OverlayPainter.h"
#include "parameters/ParamTable.h"
#include "tests/support/FileBytes.h"

#include <QImage>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;
// The view holds 200 samples, so 100 more lie beyond its right edge. A reference shifted by -25
// seconds draws on those and still fills the picture.
constexpr int kSamples = 300;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kRed = 0xFFD00000u;

// "Время" and "Тбак" a second apart from 10:00:00: a wave, so that each
// column of the picture differs from its neighbours.
QByteArray Log() {
    QByteArray log =
        "Start: Thursday, December 31, 2026 10:00:00\n\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\n";
    // The values swing between 20 and 80, inside the graph's range of 0 to 110, so the curve is
    // not cut at the top or bottom.
    for (int t = 0; t < kSamples; ++t)
        log += QByteArray::number(t) + '\t' +
               QByteArray::number(50.0 + 30.0 * std::sin(t / 7.0), 'f', 2) + '\n';
    return log;
}

class TextNone : public GraphText {
public:
    // A fixed size for each character keeps the layout independent of installed fonts, and Write
    // draws nothing, so no text can cover the pixels compared.
    int TextWidth(const QString& text) override { return 6 * static_cast<int>(text.size()); }
    int TextHeight() override { return 10; }
    void Write(const std::vector<Label>&, std::uint32_t, std::uint32_t) override {}
};

// No samples: only the overlay is drawn.
class NoTraces : public GraphTraces {
public:
    std::int64_t Count() override { return 0; }
    // The buffer is left untouched and an empty strip is returned.
    ColumnStrip Draw(int, const PixelBuffer&, const TraceWindow&, std::uint32_t, bool) override {
        return {};
    }
};

class GraphOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath("run.txt");
        WriteFileBytes(path_, Log());
        run_ = Read();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use run_
        // without checking it.
        ASSERT_TRUE(run_);
        live_ = std::make_unique<LogTraces>(run_->runs.front());
        // One graph: Тбак (column 1) over 0..110, samples 0..199 across the width.
        scene_.width = kWidth;
        scene_.height = kHeight;
        // 200 samples over 400 columns: sample s lies at column 2 * s.
        scene_.maxTime = 200;
        scene_.time = {0, 200, 200, 0};
        scene_.current = 0;
        scene_.showGrid = false;
        scene_.graphs[0] = {true, 1, {0, 30000, 30000, 0}, 0.0, 110.0, kRed};
    }

    // Each call parses the file again and hands over a separate copy, or null if reading fails.
    // SetUp must have written path_ first.
    std::unique_ptr<DataLogContents> Read() {
        DataLogReader reader{ParamTable()};
        if (!reader.Read(path_))
            return nullptr;
        return std::make_unique<DataLogContents>(reader.TakeContents());
    }

    // A new GraphPainter for every picture means that anything remembered between two paints is
    // held by the overlay or the traces. A null overlay paints the graph alone.
    QImage Paint(GraphTraces& traces, GraphOverlay* overlay) {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        // The painter writes straight into the image's memory. Its row length is counted in
        // pixels, hence the bytes per line divided by 4.
        const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), kWidth, kHeight,
                                 static_cast<int>(image.bytesPerLine() / 4)};
        TextNone text;
        GraphPainter painter;
        painter.SetOverlay(overlay);
        painter.PaintFull(buffer, scene_, traces, text);
        return image;
    }

    // An overlay of the run over itself, shifted by `shift` seconds.
    std::unique_ptr<OverlayModel> Reference(double shift) {
        // The model is built on the fixture's own run, while the reference is a fresh copy from
        // Read whose ownership passes to the model.
        auto overlay = std::make_unique<OverlayModel>(run_->runs.front());
        overlay->SetShift(shift);
        overlay->SetReference(Read(), 0, path_);
        return overlay;
    }

    QTemporaryDir dir_;
    QString path_;
    // Members are destroyed in reverse order, so live_, built from a run inside run_, goes before
    // it, and the temporary folder goes last.
    std::unique_ptr<DataLogContents> run_;
    std::unique_ptr<LogTraces> live_;
    GraphScene scene_;
};

TEST_F(GraphOverlayTest, TheSameRunAsReferenceLiesExactlyUnderTheGraphInItsTint) {
    const std::unique_ptr<OverlayModel> overlay = Reference(0.0);
    NoTraces none;
    const QImage graph = Paint(*live_, nullptr);
    const QImage reference = Paint(none, &overlay->Painter());
    const QImage both = Paint(*live_, &overlay->Painter());
    const std::uint32_t tint = ReferenceTint(kRed, kWhite);
    // With equal colours the comparisons below could not tell the reference from the graph.
    ASSERT_NE(tint, kRed);
    int pixels = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool drawn = graph.pixel(x, y) == kRed;
            // Comparing the two conditions checks both directions: a tinted pixel wherever the
            // graph has one, and none elsewhere.
            ASSERT_EQ(reference.pixel(x, y) == tint, drawn) << x << "," << y;
            // The reference is drawn beneath, so an identical curve hides it completely.
            ASSERT_EQ(both.pixel(x, y), graph.pixel(x, y)) << x << "," << y;
            pixels += drawn ? 1 : 0;
        }
    }
    // Two blank pictures would pass the loop as well; this makes sure that a curve was there.
    EXPECT_GT(pixels, kWidth);
}

TEST_F(GraphOverlayTest, AShiftOfSSecondsMovesTheReferenceByItsColumns) {
    NoTraces none;
    const std::unique_ptr<OverlayModel> still = Reference(0.0);
    const QImage unshifted = Paint(none, &still->Painter());
    for (const int shift : {10, -25}) {
        const std::unique_ptr<OverlayModel> moved = Reference(shift);
        const QImage shifted = Paint(none, &moved->Painter());
        const int columns = 2 * shift;  // two columns a sample, a sample a second
        int compared = 0;
        // Only columns present in both pictures are compared, less one sample's width at each end.
        // For a shift of 10 seconds x runs from 22 to 397 and is matched with 2 to 377; for -25 it
        // runs from 2 to 347, matched with 52 to 397.
        for (int x = std::max(0, columns) + 2; x < kWidth + std::min(0, columns) - 2; ++x) {
            for (int y = 0; y < kHeight; ++y)
                ASSERT_EQ(shifted.pixel(x, y), unshifted.pixel(x - columns, y))
                    << "shift " << shift << " at " << x << "," << y;
            ++compared;
        }
        EXPECT_GT(compared, kWidth / 2);
    }
}

TEST_F(GraphOverlayTest, AMarkLiesAtTheColumnOfItsTimeAndOnlyMarksInsideTheRunShow) {
    OverlayModel overlay(run_->runs.front());
    // This must repeat the start line in Log(), since marks are placed by their distance in
    // seconds from it.
    const QDateTime start(QDate(2026, 12, 31), QTime(10, 0, 0));
    overlay.SetMarks({{start.addSecs(75), QStringLiteral("Головы")},
                      {start.addSecs(-5), QStringLiteral("before")},
                      {start.addSecs(kSamples + 10), QStringLiteral("after")}});
    // Turns the dated marks into sample numbers. The one at 310 seconds is dropped because the
    // last sample is 299.
    overlay.PlaceMarks();
    ASSERT_EQ(overlay.Painter().marks.size(), 1u);
    EXPECT_EQ(overlay.Painter().marks[0].sample, 75);
    NoTraces none;
    const QImage picture = Paint(none, &overlay.Painter());
    const std::uint32_t mark = overlay.Painter().markColour;
    for (int x = 0; x < kWidth; ++x) {
        // The mark is one column wide and runs the full height, so every row is checked.
        const bool expected = x == 150;  // sample 75, two columns a sample
        for (int y = 0; y < kHeight; ++y)
            ASSERT_EQ(picture.pixel(x, y) == mark, expected) << x << "," << y;
    }
}

// After "СбросДанных" with the log open, "Время" starts again: the times go on
// from the last sample and never back, and the picture marks where it restarted.
TEST(RestartMarks, AResetOfTheHistoryIsMarkedWhereTheTimesWentOn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("reset.txt");
    WriteFileBytes(path,
                   "Start: Thursday, December 31, 2026 10:00:00\n\xC2\xF0\xE5\xEC\xFF\n"
                   "0\n1\n2\n3\n0\n1\n2\n");
    DataLogReader reader{ParamTable()};
    ASSERT_TRUE(reader.Read(path));
    const DataLogContents contents = reader.TakeContents();
    ASSERT_EQ(contents.runs.size(), 1u);
    // Refers into contents, which therefore has to outlive both the run and the overlay built on
    // it.
    const LogRun& run = contents.runs.front();
    // The restart does not split the run: the second 0 is simply sample 4.
    EXPECT_EQ(run.Restarts(), (std::vector<std::int64_t>{4}));
    for (std::int64_t s = 1; s < run.Samples(); ++s)
        EXPECT_GT(run.Time(s), run.Time(s - 1)) << s;
    OverlayModel overlay(run);
    // No marks were set, so the single mark found below comes from the run's own restart.
    overlay.PlaceMarks();
    ASSERT_EQ(overlay.Painter().marks.size(), 1u);
    EXPECT_EQ(overlay.Painter().marks[0].sample, 4);
    EXPECT_EQ(overlay.Painter().marks[0].text.toStdString(), "Сброс данных");
}

}  // namespace

// From one paint to the next the rates follow the graphs shown, their
// colours and the graph on top, as a painter that never painted draws them.
TEST_F(GraphOverlayTest, TheRatesFollowTheGraphsShownFromPaintToPaint) {
    // This overlay lives through all the paints, so a rate kept from an earlier scene would show
    // up as a difference from paintFresh.
    OverlayModel kept(run_->runs.front());
    kept.ShowRates(true);
    // Reads scene_ at the time of the call, so it follows each change made below.
    const auto paintFresh = [this] {
        OverlayModel fresh(run_->runs.front());
        fresh.ShowRates(true);
        return Paint(*live_, &fresh.Painter());
    };
    // Without a visible rate every later comparison would hold trivially.
    ASSERT_NE(Paint(*live_, &kept.Painter()), Paint(*live_, nullptr));  // a rate is drawn
    // Same parameter, range and bar as graph 0, so the curves coincide and only the order of
    // drawing decides which colour is seen.
    scene_.graphs[1] = {true, 1, {0, 30000, 30000, 0}, 0.0, 110.0, 0xFF0000D0u};
    EXPECT_EQ(Paint(*live_, &kept.Painter()), paintFresh()) << "a second graph of it";
    scene_.current = 1;
    EXPECT_EQ(Paint(*live_, &kept.Painter()), paintFresh()) << "the other on top";
    scene_.graphs[1].colour = 0xFF00A000u;
    EXPECT_EQ(Paint(*live_, &kept.Painter()), paintFresh()) << "another colour";
    // The changes build on each other: from here on graph 1 is the only one shown, so the next
    // step leaves no graph with a rate.
    scene_.graphs[0].shown = false;
    EXPECT_EQ(Paint(*live_, &kept.Painter()), paintFresh()) << "one hidden";
    scene_.graphs[1].param = 0;
    EXPECT_EQ(Paint(*live_, &kept.Painter()), paintFresh()) << "a graph without a rate";
}
