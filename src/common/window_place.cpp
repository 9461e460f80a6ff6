// Keeping the main window inside the screen's work area.
#include "window_place.h"

#include <algorithm>

namespace common {

namespace {

int placeOnAxis(int designed, int size, int areaStart, int areaSize) {
    return std::max(std::min(designed, areaStart + areaSize - size), areaStart);
}

} // namespace

ScreenPoint placeInWorkArea(ScreenPoint designed, int width, int height, ScreenRect workArea) {
    return {placeOnAxis(designed.x, width, workArea.left, workArea.width),
            placeOnAxis(designed.y, height, workArea.top, workArea.height)};
}

} // namespace common
