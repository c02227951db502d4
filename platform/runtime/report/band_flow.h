// Where detail bands go on a page. Bands fill the detail area from the top; a band
// narrower than the area goes to the right of the band printed before it while it
// fits on that line, otherwise to the left edge of a new line below the tallest band
// of the line. A band as wide as the area always takes a line of its own.
#pragma once

#include <optional>

namespace krv::report {

struct DetailArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct BandPlace {
    int x = 0;
    int y = 0;
    int clipBottom = 0;  // nothing of the band prints below this line
};

class BandFlow {
public:
    // A fresh page: the area is empty.
    void startPage(const DetailArea& area);

    // Places a band of the given size and takes its room. No value means the band
    // belongs on the next page. On a page that holds no band yet every band is
    // placed, clipped at the area's bottom when it is taller than the area, so a
    // band never waits for a page that cannot come.
    std::optional<BandPlace> place(int width, int height);

    bool empty() const { return empty_; }
    // The height left below the bands placed so far.
    int roomBelow() const { return empty_ ? area_.height : area_.height - (lineTop_ + lineHeight_); }

private:
    DetailArea area_;
    int lineTop_ = 0;     // top of the current line, relative to the area
    int lineHeight_ = 0;  // tallest band on the current line
    int lineRight_ = 0;   // where the next band of the line would start
    bool empty_ = true;
};

}  // namespace krv::report
