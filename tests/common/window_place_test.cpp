// The main window's place: as designed where it fits the work area, else moved just enough.
#include "common/window_place.h"

#include <gtest/gtest.h>

#include <ostream>

namespace common {

// GoogleTest finds this through the argument's namespace, so it has to stand in `common`; without
// it a failure would show a point as raw bytes.
void PrintTo(const ScreenPoint& point, std::ostream* os) {
    *os << "(" << point.x << ", " << point.y << ")";
}

} // namespace common

namespace {

using common::ScreenPoint;
using common::ScreenRect;

// A work area is left, top, width, height. The far edges pull the window back first, 1024 - 666 =
// 358, and the near edges have the last word: 800 - 999 would give -199, but a window too large
// starts at 0. With the screen on the left, the right edge is -1280 + 1280 = 0, so x becomes -666.
TEST(WindowPlace, DesignedPlaceKeptWhereTheWindowFitsElseMovedJustEnough) {
    constexpr ScreenPoint kDesigned{451, 274};
    const struct {
        const char* name;
        int width, height;
        ScreenRect workArea;
        ScreenPoint expected;
    } cases[] = {
        {"fits_a_large_screen", 666, 444, {0, 0, 1920, 1040}, {451, 274}},
        {"fits_exactly", 666, 444, {0, 0, 1117, 718}, {451, 274}},
        {"past_the_right_edge_of_1024x768", 666, 444, {0, 0, 1024, 728}, {358, 274}},
        {"past_the_bottom_above_a_task_bar", 666, 444, {0, 0, 1280, 680}, {451, 236}},
        {"past_both_edges", 666, 444, {0, 0, 800, 600}, {134, 156}},
        {"work_area_after_a_left_panel", 666, 444, {500, 0, 1100, 1000}, {500, 274}},
        {"work_area_below_a_top_panel", 666, 444, {0, 300, 1280, 724}, {451, 300}},
        {"second_screen_on_the_left", 666, 444, {-1280, 0, 1280, 1024}, {-666, 274}},
        {"larger_than_the_work_area", 999, 666, {0, 0, 800, 600}, {0, 0}},
        {"scaled_window_on_a_scaled_screen", 999, 666, {0, 0, 1280, 1024}, {281, 274}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::placeInWorkArea(kDesigned, c.width, c.height, c.workArea), c.expected)
            << c.name;
    }
}

} // namespace
