// Counting clicks: a press soon after a double click and near it selects by lines, by each
// platform's rule of time and distance; any other press by characters, extended with Shift.
#include "memo/click_count.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using memo::ClickCounter;
using memo::TripleClickRange;
using Unit = memo::MemoEditor::Unit;
using Shape = TripleClickRange::Shape;

// Windows' defaults: 500 ms, a 4 by 4 rectangle; Qt's: 400 ms, a drag starting at 10 pixels.
constexpr TripleClickRange kBox{500, Shape::Box, 2, 2};
constexpr TripleClickRange kDiamond{400, Shape::Diamond, 10, 10};

TEST(ClickCount, APressAfterADoubleClickIsATripleClickWhenSoonAndNear) {
    const struct {
        const char* name;
        TripleClickRange range;
        std::uint32_t after; // ms after the double click
        int dx;
        int dy;
        Unit unit;
    } cases[] = {
        {"box: at the same place", kBox, 100, 0, 0, Unit::Line},
        {"box: at the interval's end", kBox, 500, 0, 0, Unit::Line},
        {"box: past the interval", kBox, 501, 0, 0, Unit::Character},
        {"box: at its corner", kBox, 100, 2, -2, Unit::Line},
        {"box: a pixel past its side", kBox, 100, 3, 0, Unit::Character},
        {"box: a pixel below it", kBox, 100, 0, 3, Unit::Character},
        {"diamond: nine pixels apart", kDiamond, 100, 5, -4, Unit::Line},
        {"diamond: ten pixels apart", kDiamond, 100, 5, 5, Unit::Character},
        {"diamond: past the interval", kDiamond, 401, 0, 0, Unit::Character},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClickCounter counter;
        EXPECT_EQ(counter.doubleClick(1000, 50, 60).unit, Unit::Word);
        const memo::Click click =
            counter.press(c.range, 1000 + c.after, 50 + c.dx, 60 + c.dy, true);
        EXPECT_EQ(click.unit, c.unit);
        // Shift extends a press by characters only.
        EXPECT_EQ(click.extend, c.unit == Unit::Character);
    }
}

TEST(ClickCount, OnlyTheFirstPressAfterADoubleClickCanBeATripleClick) {
    ClickCounter counter;
    EXPECT_EQ(counter.press(kBox, 10, 5, 5, false).unit, Unit::Character);
    counter.doubleClick(20, 5, 5);
    EXPECT_EQ(counter.press(kBox, 30, 5, 5, false).unit, Unit::Line);
    EXPECT_EQ(counter.press(kBox, 40, 5, 5, false).unit, Unit::Character);
    // A double click at 0 ms seen from a clock that starts at 0 counts as any other.
    ClickCounter fresh;
    EXPECT_EQ(fresh.press(kBox, 0, 0, 0, false).unit, Unit::Character);
}

TEST(ClickCount, ATripleClickIsCountedAcrossTheClocksWrapAround) {
    ClickCounter counter;
    counter.doubleClick(UINT32_MAX - 100, 5, 5);
    EXPECT_EQ(counter.press(kBox, 200, 5, 5, false).unit, Unit::Line);
}

} // namespace
