#pragma once

#include <QStringList>

class SettingsStore;

// One column (or row) of a splitter: the size it asks for and the least it may have.
struct SplitterPane {
    int ideal = 0;
    int minimum = 0;
};

// Sizes of a two-pane splitter after layout; a hidden pane has size 0.
struct SplitterSizes {
    int first = 0;
    int last = 0;
    bool operator==(const SplitterSizes&) const = default;
};

// The main window's remembered size and the sizing rules of its two columns,
// free of widgets so that the rules can be checked on their own.
class WindowSizes {
public:
    static constexpr int kDefaultWidth = 590;
    static constexpr int kDefaultHeight = 510;
    static constexpr int kDefaultFormWidth = 210;
    // At or below this client height the form column gets kShortWindowExtra more.
    static constexpr int kShortClientHeight = 464;
    static constexpr int kShortWindowExtra = 15;
    // What the splitter itself takes beside the two columns (bar and borders).
    static constexpr int kSplitterAllowance = 15;
    static constexpr int kLeftMinimum = 20;
    static constexpr int kFormMinimum = 50;
    // Height the list row asks for when the panes are first made.
    static constexpr int kListInitialHeight = 50;
    // At the first start (no size stored) the window takes this share of the
    // screen's free area, and the graph this share of the window's height.
    static constexpr double kFirstStartScreenShare = 0.9;
    static constexpr double kFirstStartGraphShare = 0.6;

    int iStrtWndWidth = kDefaultWidth;
    int iStrtWndHeight = kDefaultHeight;
    int iFrmViewWidth = kDefaultFormWidth;
    int bSaveWindowSizes = 1;
    int bFixFV = 1;

    // The widest form column a window of `windowWidth` takes: the graph and
    // the list keep their least width beside it.
    static int WidestForm(int windowWidth);

    // Reads the five values in order; each missing one is written back with its
    // default, and so is one the window cannot show (a form column that leaves
    // the graph and the list no room, a flag other than 0 or 1), which is also
    // named in LoadProblems(). The window's size is fitted by FitToScreen.
    void Load(SettingsStore& store);
    const QStringList& LoadProblems() const { return loadProblems_; }
    // Whether Load found no stored window size: the program's first start.
    bool FirstStart() const { return firstStart_; }
    // On exit: the two flags always, the size only while bSaveWindowSizes is 1.
    void Store(SettingsStore& store) const;

    // The smallest window the stored size is taken as.
    static constexpr int kMinimumWidth = 200;
    static constexpr int kMinimumHeight = 150;
    // Fits the stored sizes to a screen whose free area has this size: none
    // larger than the screen, none smaller than the minimum. True when the
    // stored window did not fit: it is then shown maximised. At the first
    // start the window takes most of the free area instead.
    bool FitToScreen(int availableWidth, int availableHeight);

    // A size change of the window. Returns true when the columns are to be fitted
    // again (FitPanes); then the new outer size has been taken as the stored size.
    bool OnSizeChanged(bool restored, bool layoutReady, int outerWidth, int outerHeight);

    struct Columns {
        SplitterPane left;
        SplitterPane form;
    };
    // The columns asked for by a window whose client area (bars included) has this size.
    Columns FitPanes(int clientWidth, int clientHeight) const;
    // The columns and rows asked for when the panes are first made.
    Columns InitialColumns() const;
    struct Rows {
        SplitterPane graph;
        SplitterPane list;
    };
    // The graph takes half the window's height, at the first start more.
    Rows InitialRows() const;

    // The splitter's rule for `total` pixels: the first pane gets its ideal size (hidden
    // when that is below its minimum), the last one what remains (hidden when that is
    // below its minimum, its space then going to the first).
    static SplitterSizes LayOut(int total, SplitterPane first, SplitterPane last);

private:
    QStringList loadProblems_;
    bool firstStart_ = false;
};
