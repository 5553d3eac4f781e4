#pragma once

// A scroll bar's range, page and position, as the graph view saves them.
struct ScrollState {
    int nMin = 0;
    int nMax = 0;
    int nPage = 0;
    int nPos = 0;

    bool operator==(const ScrollState&) const = default;
};
