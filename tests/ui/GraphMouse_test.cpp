#include "ui/views/GraphMouse.h"

#include "graph/ColorTable.h"
#include "graph/GraphAxis.h"
#include "graph/GraphGestures.h"
#include "graph/GraphTable.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "platform/FileIo.h"
#include "platform/SettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/RecordingDialogs.h"
#include "ui/views/GraphReadoutTip.h"
#include "ui/views/GraphView.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

DataSample TempSample(int t) {
    DataSample s;
    s.Time = t;
    s.DephTemp = static_cast<std::int16_t>((30 + t % 7) * 16);
    s.ColTemp = static_cast<std::int16_t>((60 + t % 11) * 16);
    return s;
}

// The rectangles of the regions the viewport paints.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                rects.push_back(rect);
        }
        return false;
    }
    std::vector<QRect> rects;
};

bool Has(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

int CountOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

class GraphMouseTest : public testing::Test {
protected:
    GraphMouseTest() {
        // "Тдеф" and "Ткол" shown, "Ткол" current.
        for (int i = 0; i < GraphTable::kGraphCount; ++i)
            graphs[i].Show = i == 2 || i == 3;
        doc.GraphView().iCurGraph = 3;
        for (int j = 0; j < GraphViewState::kGraphCount; ++j) {
            doc.GraphView().dGraphMin[j] = 0.0;
            doc.GraphView().dGraphMax[j] = 110.0;
        }
        view = std::make_unique<GraphView>(doc, graphs, colours);
        view->resize(540, 340);
        view->show();
        view->InitialUpdate();
    }

    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            doc.AppendSample(TempSample(static_cast<int>(doc.Samples.size())));
            doc.InvalidateGraph(false);
        }
    }
    QWidget* Viewport() const { return view->viewport(); }
    int Width() const { return Viewport()->width(); }
    TimeAxis Axis() const {
        return TimeAxis::Of(0, doc.GraphView().iMaxTime, view->TimeScroll(), Width());
    }

    void Wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, Viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, Viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &event);
    }
    void Drag(QPoint from, QPoint to) {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    void Hover(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void PaintNow() {
        view->Render();
        QApplication::processEvents();
    }

    SettingsStore store;
    Document doc{store};
    GraphTable graphs;
    ColorTable colours;
    std::unique_ptr<GraphView> view;
};

TEST_F(GraphMouseTest, WheelZoomsTimeAroundThePointerAndTheToolbarGoesOnFromThere) {
    view->SetTimeScroll({0, 10000, 40, 100});
    const QPoint at(Width() / 4, 50);
    const TimeAxis before = Axis();
    const double pointed = static_cast<double>(before.start) + at.x() / before.scaleX;

    Wheel(at, 120);
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 20, 105}));
    const TimeAxis after = Axis();
    EXPECT_NEAR((pointed - static_cast<double>(after.start)) * after.scaleX, at.x(), 1.0);
    // The bar, the stored state and the toolbar's commands all go from here.
    EXPECT_EQ(doc.GraphView().TimeHScroll, view->TimeScroll());
    EXPECT_EQ(view->TimeBar()->pageStep(), 20);
    EXPECT_EQ(view->TimeBar()->value(), 105);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
    view->ZoomOutX();
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 40, 95}));

    // Half a notch does nothing yet; the other half zooms out.
    Wheel(at, -60);
    EXPECT_EQ(view->TimeScroll().nPage, 40);
    Wheel(at, -60);
    EXPECT_EQ(view->TimeScroll().nPage, 80);
    // Two notches at once are two steps; the values stayed alone.
    Wheel(at, 240);
    EXPECT_EQ(view->TimeScroll().nPage, 20);
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 30000, 0}));
}

TEST_F(GraphMouseTest, CtrlWheelZoomsOnlyTheCurrentGraphsValues) {
    const auto saved = doc.GraphView().GraphVScroll;
    const ScrollState time = view->TimeScroll();
    Wheel(QPoint(100, 0), 120, Qt::ControlModifier);  // at the top: the top stays
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 15000, 0}));
    EXPECT_EQ(doc.GraphView().GraphVScroll[3], view->ValueScroll());
    EXPECT_EQ(doc.GraphView().GraphVScroll[2], saved[2]);
    EXPECT_EQ(view->TimeScroll(), time);
    view->ZoomInY();  // the toolbar goes on around the middle
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 7500, 3750}));

    // No current graph: nothing moves, no saved state changes.
    doc.GraphView().iCurGraph = -1;
    view->InitialUpdate();
    const auto before = doc.GraphView().GraphVScroll;
    const ScrollState bar = view->ValueScroll();
    Wheel(QPoint(100, 100), 120, Qt::ControlModifier);
    Drag(QPoint(100, 100), QPoint(100, 200));
    EXPECT_EQ(doc.GraphView().GraphVScroll, before);
    EXPECT_EQ(view->ValueScroll(), bar);
}

TEST_F(GraphMouseTest, DraggingPansTimeAndValuesUntilReleased) {
    view->SetTimeScroll({0, 10000, 40, 500});
    view->SetValueScroll({0, 30000, 15000, 7500});
    const int height = Viewport()->height();
    const QPoint from(300, 100);
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(view->Mouse().Dragging());
    const QPoint by(Width() / 2, height / 5);
    Mouse(QEvent::MouseMove, from + by, Qt::NoButton, Qt::LeftButton);
    // Half the width right: half a page earlier; a fifth of the height down:
    // a fifth of a page higher.
    EXPECT_EQ(view->TimeScroll().nPos, std::lround(500 - by.x() * 40.0 / Width()));
    EXPECT_EQ(view->ValueScroll().nPos, std::lround(7500 - by.y() * 15000.0 / height));
    EXPECT_EQ(doc.GraphView().GraphVScroll[3], view->ValueScroll());
    EXPECT_EQ(doc.GraphView().TimeHScroll, view->TimeScroll());
    // Back where it began: where it began.
    Mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(view->TimeScroll().nPos, 500);
    EXPECT_EQ(view->ValueScroll().nPos, 7500);
    Mouse(QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view->Mouse().Dragging());
    Hover(from + QPoint(Width() / 2, 0));
    EXPECT_EQ(view->TimeScroll().nPos, 500);

    // Far past the start it stops at the start, and the vertical bar at its top.
    Drag(from, from + QPoint(100 * Width(), 100 * height));
    EXPECT_EQ(view->TimeScroll().nPos, 0);
    EXPECT_EQ(view->ValueScroll().nPos, 0);
    EXPECT_EQ(view->ValueBar()->value(), 0);
}

TEST_F(GraphMouseTest, DoubleClickShowsTheWholeHistoryAndTheCurrentGraphsWholeRange) {
    Append(1000);
    view->SetValueScroll({0, 30000, 3000, 1000});
    doc.GraphView().GraphVScroll[2] = {0, 30000, 100, 50};
    Mouse(QEvent::MouseButtonDblClick, QPoint(40, 40), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 250, 0}));
    EXPECT_EQ(Axis().end, 1250);
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 30000, 0}));
    EXPECT_EQ(doc.GraphView().GraphVScroll[3], view->ValueScroll());
    EXPECT_EQ(doc.GraphView().GraphVScroll[2], (ScrollState{0, 30000, 100, 50}));
    EXPECT_EQ(doc.GraphView().TimeHScroll, view->TimeScroll());
}

TEST_F(GraphMouseTest, HoverShowsTheSampleAndRepaintsOnlyTheCrossHairStrips) {
    Append(60);
    PaintNow();
    ASSERT_EQ(doc.GraphView().bRedrawAll, 0);
    const QImage picture = view->Picture();
    PaintRecorder paints;
    Viewport()->installEventFilter(&paints);

    const TimeAxis axis = Axis();  // 10.8 pixels a sample
    const QPoint at(axis.X(12) + 2, 80);
    Hover(at);
    ASSERT_TRUE(view->Mouse().CrossHair());
    EXPECT_EQ(*view->Mouse().CrossHair(), QPoint(axis.X(12), 80));
    EXPECT_EQ(view->Mouse().Readout(), QStringLiteral("12 с (0:00:12)\nТдеф: 35.00\nТкол: 61.00"));
    // Beside the pointer, each graph with a square of its colour.
    GraphReadoutTip* tip = view->Mouse().ReadoutTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    const QImage shownTip = tip->grab().toImage();
    EXPECT_TRUE(Has(shownTip, 0xFFFF0000u));  // "Тдеф"
    EXPECT_TRUE(Has(shownTip, 0xFF0000FFu));  // "Ткол"
    // The colours stay in their squares (less than a line's height across):
    // the names and values are in the text's colour, readable whatever the
    // graph's colour.
    const int line = shownTip.height() / 3;
    EXPECT_LT(CountOf(shownTip, 0xFFFF0000u), line * line);
    EXPECT_LT(CountOf(shownTip, 0xFF0000FFu), line * line);
    EXPECT_GT(CountOf(shownTip, 0xFF000000u), 2 * line * line);
    QApplication::processEvents();
    // Over the next sample: the cross-hair moves, nothing else is repainted.
    Hover(QPoint(axis.X(13) + 1, 90));
    QApplication::processEvents();
    EXPECT_EQ(*view->Mouse().CrossHair(), QPoint(axis.X(13), 90));
    ASSERT_FALSE(paints.rects.empty());
    for (const QRect& rect : paints.rects)
        EXPECT_TRUE(rect.width() == 1 || rect.height() == 1)
            << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
    EXPECT_EQ(doc.GraphView().bRedrawAll, 0);
    EXPECT_EQ(view->Picture(), picture);  // drawn over the picture, not into it

    // The cross-hair is on the screen, in the picture's place.
    const QImage shown = Viewport()->grab().toImage();
    EXPECT_NE(shown.pixel(axis.X(13), 10), picture.pixel(axis.X(13), 10));
    EXPECT_NE(shown.pixel(5, 90), picture.pixel(5, 90));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Viewport(), &leave);
    EXPECT_FALSE(view->Mouse().CrossHair());
    EXPECT_TRUE(view->Mouse().Readout().isEmpty());
    EXPECT_FALSE(tip->isVisible());
    QApplication::processEvents();
    const QImage after = Viewport()->grab().toImage();
    EXPECT_EQ(after.pixel(axis.X(13), 10), picture.pixel(axis.X(13), 10));
}

TEST_F(GraphMouseTest, NoReadoutWhereNoSampleIs) {
    Hover(QPoint(100, 100));  // an empty history
    EXPECT_FALSE(view->Mouse().CrossHair());
    Append(20);
    Hover(QPoint(Width() - 5, 100));  // after the newest: the newest
    ASSERT_TRUE(view->Mouse().CrossHair());
    EXPECT_EQ(view->Mouse().CrossHair()->x(), Axis().X(19));
    EXPECT_TRUE(view->Mouse().Readout().startsWith(QStringLiteral("19 с")));
    view->SetTimeScroll({0, 10000, 10, 100});  // samples 500.. : the history is left of it
    Hover(QPoint(100, 100));
    EXPECT_FALSE(view->Mouse().CrossHair());
    EXPECT_TRUE(view->Mouse().Readout().isEmpty());
}

TEST_F(GraphMouseTest, TheReadoutFollowsThePictureWhileThePointerRests) {
    Append(20);
    PaintNow();
    const QPoint at(Width() - 30, 100);
    Hover(at);  // after the newest sample: the newest
    EXPECT_EQ(view->Mouse().CrossHair()->x(), Axis().X(19));
    Append(5);
    QApplication::processEvents();
    EXPECT_EQ(view->Mouse().CrossHair()->x(), Axis().X(24));
    EXPECT_TRUE(view->Mouse().Readout().startsWith(QStringLiteral("24 с")));

    // A double click (press, release, double click, release) rescales; the
    // cross-hair stands on the sample now under the pointer.
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(Axis().end, 100);
    ASSERT_TRUE(view->Mouse().CrossHair());
    const auto sample = graph_gestures::SampleAtColumn(Axis(), at.x(), Width(), 25);
    ASSERT_TRUE(sample);
    EXPECT_EQ(view->Mouse().CrossHair()->x(), Axis().X(*sample));

    // Another scale from elsewhere (the keys, the toolbar) under a resting
    // pointer: the same.
    view->SetTimeScroll({0, 10000, 2, 0});  // 10 samples across
    view->Invalidate(true);
    QApplication::processEvents();
    const auto zoomed = graph_gestures::SampleAtColumn(Axis(), at.x(), Width(), 25);
    ASSERT_TRUE(zoomed);
    EXPECT_EQ(view->Mouse().CrossHair()->x(), Axis().X(*zoomed));
}

TEST_F(GraphMouseTest, KeysScrollAsTheBarsDo) {
    view->SetTimeScroll({0, 10000, 10, 100});
    view->SetValueScroll({0, 30000, 15000, 7500});
    auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(view->TimeScroll().nPos, 101);  // a line: nPage / iHLineDiv
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(view->TimeScroll().nPos, 99);
    press(Qt::Key_Down);
    EXPECT_EQ(view->ValueScroll().nPos, 7650);  // a line: nPage / iVLineDiv
    press(Qt::Key_PageDown);
    EXPECT_EQ(view->ValueScroll().nPos, 15000);  // a page, at most nMax - nPage
    press(Qt::Key_PageUp);
    EXPECT_EQ(view->ValueScroll().nPos, 0);
    EXPECT_EQ(doc.GraphView().GraphVScroll[3], view->ValueScroll());
}

TEST_F(GraphMouseTest, ContextMenuSavesThePictureAsPng) {
    Append(60);
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    view->Mouse().RememberFoldersIn(store);
    const std::unique_ptr<QMenu> menu(view->Mouse().NewContextMenu(view.get()));
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* save = menu->actions().front();
    EXPECT_EQ(save->text(), QStringLiteral("Сохранить изображение…"));

    Hover(QPoint(100, 100));
    const std::unique_ptr<QMenu> again(view->Mouse().NewContextMenu(view.get()));
    EXPECT_FALSE(view->Mouse().CrossHair());  // the read-out makes way for the menu
    Hover(QPoint(100, 100));                  // the cross-hair is not part of the picture
    const QString path = dir.filePath("graph.png");
    dialogs.answers << path;
    save->trigger();
    ASSERT_EQ(dialogs.saveDialogs.size(), 1);
    EXPECT_EQ(dialogs.saveDialogs[0].defaultSuffix, QStringLiteral("png"));
    EXPECT_EQ(dialogs.saveDialogs[0].filters.front(), QStringLiteral("Изображения PNG (*.png)"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.size(), Viewport()->size());
    // The picture with the graphs' legend over it.
    EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), view->SavedPicture());
    EXPECT_NE(view->SavedPicture(), view->Picture());

    // The next dialog opens where the last image went; a cancel writes nothing.
    save->trigger();
    ASSERT_EQ(dialogs.saveDialogs.size(), 2);
    EXPECT_EQ(dialogs.saveDialogs[1].startFolder, dir.path());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);

    // A folder that is not there: a message naming the file.
    const QString nowhere = dir.filePath("gone/graph.png");
    dialogs.answers << nowhere;
    save->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        QStringLiteral("Ошибка при записи файла %1").arg(QDir::toNativeSeparators(nowhere))));
    EXPECT_FALSE(QFileInfo::exists(nowhere));

    // A full disk over the earlier picture: told with the reason, the picture kept.
    const QByteArray before = FileBytes(path);
    dialogs.answers << path;
    {
        const FileSizeLimit full(64);
        ASSERT_TRUE(full.Active());
        save->trigger();
    }
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[1].toStdString(),
              QStringLiteral("Ошибка при записи файла %1\nFile too large")
                  .arg(QDir::toNativeSeparators(path))
                  .toStdString());
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// A FIFO or a device chosen in the dialog is no picture file: it is refused
// with a message, never written through nor replaced, and the window does not
// wait for a reader.
TEST_F(GraphMouseTest, APictureIsNeverWrittenIntoAFifo) {
    Append(10);
    RecordingDialogs dialogs;
    QTemporaryDir dir;
    const QString fifo = dir.filePath("graph.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A reader is there, so that a picture sent into the FIFO arrives instead
    // of blocking the test.
    const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const std::unique_ptr<QMenu> menu(view->Mouse().NewContextMenu(view.get()));
    dialogs.answers << fifo;
    menu->actions().front()->trigger();

    char byte = 0;
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0].toStdString(),
              QStringLiteral("Ошибка при записи файла %1\n%2")
                  .arg(QDir::toNativeSeparators(fifo), file_io::NotRegularText())
                  .toStdString());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

}  // namespace
