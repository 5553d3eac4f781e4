/*
 * Keeps the main window's size and the width of its form column, and works out pane sizes from
 * them. Load() reads the stored values, FitToScreen() then fits them to the screen,
 * OnSizeChanged() follows the user's resizing and Store() writes back. The pane methods only
 * compute from the current values.
 */
#include "desktop/WindowSizes.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/StoredRange.h"

#include <algorithm>

namespace ks = keys::settings;

// Computed in long long, so that a very low stored width cannot overflow. The result is never
// below kFormMinimum, even in a window too narrow for it.
int WindowSizes::WidestForm(int windowWidth) {
    const long long room = static_cast<long long>(windowWidth) - kSplitterAllowance - kLeftMinimum;
    return static_cast<int>(std::max<long long>(kFormMinimum, room));
}

void WindowSizes::Load(SettingsStore& store) {
    loadProblems_.clear();
    const auto read = [&](const char* name, int def, int min, int max) {
        return stored_range::Read(store, ks::kSection, name, def, min, max, loadProblems_);
    };
    // The window's size is fitted to the screen when it is shown (FitToScreen).
    firstStart_ = store.ReadInt(ks::kSection, ks::kStrtWndWidth) == -1 &&
                  store.ReadInt(ks::kSection, ks::kStrtWndHeight) == -1;
    iStrtWndWidth = store.ReadIntOrDefault(ks::kSection, ks::kStrtWndWidth, kDefaultWidth);
    iStrtWndHeight = store.ReadIntOrDefault(ks::kSection, ks::kStrtWndHeight, kDefaultHeight);
    // The form column leaves the graph and the list their least width; one
    // narrower than its minimum hides the form.
    const int widestForm = WidestForm(iStrtWndWidth);
    // The default is capped as well, so that it lies within the range given with it.
    iFrmViewWidth = read(ks::kFrmViewWidth, std::min(kDefaultFormWidth, widestForm), 0, widestForm);
    bSaveWindowSizes = read(ks::kSaveWindowSizes, 1, 0, 1);
    bFixFV = read(ks::kFixFV, 1, 0, 1);
}

bool WindowSizes::FitToScreen(int availableWidth, int availableHeight) {
    // The minimum wins over a smaller screen, which also keeps the bounds of std::clamp below in
    // order.
    const int maxWidth = std::max(availableWidth, kMinimumWidth);
    const int maxHeight = std::max(availableHeight, kMinimumHeight);
    if (firstStart_) {
        iStrtWndWidth = static_cast<int>(maxWidth * kFirstStartScreenShare);
        iStrtWndHeight = static_cast<int>(maxHeight * kFirstStartScreenShare);
    }
    // Noted before the clamping, after which neither size can be too large.
    const bool tooLarge = iStrtWndWidth > maxWidth || iStrtWndHeight > maxHeight;
    iStrtWndWidth = std::clamp(iStrtWndWidth, kMinimumWidth, maxWidth);
    iStrtWndHeight = std::clamp(iStrtWndHeight, kMinimumHeight, maxHeight);
    iFrmViewWidth = std::min(iFrmViewWidth, WidestForm(iStrtWndWidth));
    return tooLarge;
}

void WindowSizes::Store(SettingsStore& store) const {
    store.WriteInt(ks::kSection, ks::kFixFV, bFixFV);
    store.WriteInt(ks::kSection, ks::kSaveWindowSizes, bSaveWindowSizes);
    // With saving off, the sizes already in the store stay as they are.
    if (bSaveWindowSizes == 1) {
        store.WriteInt(ks::kSection, ks::kStrtWndWidth, iStrtWndWidth);
        store.WriteInt(ks::kSection, ks::kStrtWndHeight, iStrtWndHeight);
    }
}

bool WindowSizes::OnSizeChanged(bool restored, bool layoutReady, int outerWidth, int outerHeight) {
    if (!restored || !layoutReady || bFixFV != 1)
        return false;
    iStrtWndWidth = outerWidth;
    iStrtWndHeight = outerHeight;
    return true;
}

WindowSizes::Columns WindowSizes::FitPanes(int clientWidth, int clientHeight) const {
    // In a short window the form gains this width and the left column loses it.
    const int a = clientHeight <= kShortClientHeight ? kShortWindowExtra : 0;
    Columns c;
    c.left = {std::max(1, clientWidth - iFrmViewWidth - a - kSplitterAllowance), kLeftMinimum};
    c.form = {iFrmViewWidth + a, kFormMinimum};
    return c;
}

WindowSizes::Columns WindowSizes::InitialColumns() const {
    return {{iStrtWndWidth - iFrmViewWidth, 0}, {iFrmViewWidth, 0}};
}

WindowSizes::Rows WindowSizes::InitialRows() const {
    const int graph =
        firstStart_ ? static_cast<int>(iStrtWndHeight * kFirstStartGraphShare) : iStrtWndHeight / 2;
    return {{graph, 0}, {kListInitialHeight, 0}};
}

// With total 500, a first pane of ideal 450 and minimum 200 leaves 50; if the last needs 100, the
// first gets all 500. An ideal of 150 is below the first's minimum, so it gets 0 and the last 500.
SplitterSizes WindowSizes::LayOut(int total, SplitterPane first, SplitterPane last) {
    total = std::max(0, total);
    SplitterSizes s;
    s.first = first.ideal >= first.minimum ? std::min(std::max(0, first.ideal), total) : 0;
    s.last = total - s.first;
    // A last pane squeezed below its minimum gives its room to the first, unless the
    // first is hidden already: one pane always stays.
    if (s.first > 0 && s.last < last.minimum) {
        s.first = total;
        s.last = 0;
    }
    return s;
}
