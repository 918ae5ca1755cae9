#pragma once
// Where a widget's tooltip opens: beside the window that holds the widget, level with
// the widget, so that it covers no control of another row. Window pixels from the top-left.
#include <vector>

#include "ui/core/guide_layout.h"

// The tip's box of `width` by `height`: right of the window where the screen has room,
// else left of it, else under it, else over it; kept on the screen. A place that would
// cover one of `keepClear` (an open pop-up's list) is passed over while another is free.
GuideRect tooltipBeside(const GuideRect& widget, const GuideRect& window, float width, float height,
                        float screenWidth, float screenHeight, const std::vector<GuideRect>& keepClear = {});
