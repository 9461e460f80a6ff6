// Where the main window goes on the screen, by the same rule in both windows.
#pragma once

namespace common {

struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The top-left corner of a window of `width` by `height` pixels (its frame included) that
// was designed at `designed`, on a screen whose work area (the screen less the task bar or
// panels) is `workArea`. The designed place where the window fits there; otherwise the place
// moved just enough to fit. A window larger than the work area is put at its left or top
// edge, so that its title bar and first columns stay in reach.
ScreenPoint placeInWorkArea(ScreenPoint designed, int width, int height, ScreenRect workArea);

} // namespace common
