#include "render/render_frame.h"

#include "render/post_process.h"
#include "render/shape_pass.h"

void renderFrame(Renderer& render, const RenderSettings& settings, const SceneView& scene, double gameTime,
                 const FrameSizes& sizes, bool targetsStale) {
  glDisable(GL_BLEND);
  if (targetsStale) followRenderSize(render, settings, sizes.render);
  drawShapes(render, settings, scene, static_cast<float>(sizes.render.x()), static_cast<float>(sizes.render.y()),
             gameTime);
  // The shape pass drew with its own viewport; the chain draws with the frame's.
  glViewport(0, 0, sizes.viewport.x(), sizes.viewport.y());
  postProcess(render, settings, scene, gameTime, sizes.render, sizes.screen, sizes.sizeDiffers);
}
