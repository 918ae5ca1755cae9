#pragma once
// Which part of the window carries the picture, how large the off-screen picture
// is drawn, and the viewport of the frame. Plain arithmetic, no GL.
#include <Eigen/Core>

// Indices of the resolution-scale list, "x3 Minimal" to "x0.5 Best". The list names how
// many window pixels a picture pixel spans; the index names the render size as a share of
// the window's: "x3" draws at a third of it (ScaleThird), "x0.5" at twice it (ScaleDouble),
// brought down to the window by the last pass.
enum ResolutionScaleIndex { ScaleThird = 0, ScaleHalf = 1, ScaleTwoThirds = 2, ScaleOne = 3, ScaleDouble = 4 };

// The window's width and the largest height that keeps the picture at most 16:9.
Eigen::Vector2i screenSizeOf(const Eigen::Vector2i& window);

// The largest picture the GL can draw into and sample: a texture side and a viewport.
Eigen::Vector2i renderSizeLimitOf(int maxTextureSize, const Eigen::Vector2i& maxViewport);

// A point in render-target pixels measured from the picture's left and bottom edges:
// the placement coordinates the world takes its cursor and objects in.
using PlacementPoint = Eigen::Vector2f;

// Scales `size` in place from window pixels to render pixels by the scale index, caps it
// at maxResolution and then at `limit` (aspect kept, every side at least 1); returns
// `windowPoint` (window pixels from the top-left) mapped into the render size.
PlacementPoint computeRenderSize(Eigen::Vector2i& size, Eigen::Vector2f windowPoint, int scaleIndex,
                                 int maxResolution, const Eigen::Vector2i& limit);

// Width and height of the viewport with origin (0, 0) that the chain draws with.
Eigen::Vector2i chainViewport(int scaleIndex, const Eigen::Vector2i& renderSize,
                              const Eigen::Vector2i& screenSize);
