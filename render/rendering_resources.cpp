// The programs, the render targets and the full-screen quad every pass shares.
#include "render/rendering_resources.h"

#include "render/core/geometry.h"
#include "render/program_upload.h"
#include "render/render_resolution.h"

namespace {

// Vertex stage of all seven programs, so a change to its attributes or uniforms has to suit the
// full-screen passes and the shape pass alike.
const char* const kVertexFile = "shaders/mainv.glsl";

// The copy target comes in separately because it lies beside the set in Renderer, not inside it.
void initTargetSet(TargetSet& set, RenderTarget& copyTarget, bool nearest) {
  const nanogui::Vector2i start(startTargetWidth, startTargetHeight);
  set.pauseTarget.inittexture(start, nearest);
  set.fxaaTarget.inittexture(start, nearest);
  copyTarget.inittexture(start, nearest);
  set.graysTarget.inittexture(start, nearest);
  set.shapeTarget.inittexture(start, nearest);
}

}  // namespace

// Hands out a reference into `render` itself, so it stays good as long as the renderer does. The
// filtering setting picks between two separate sets of textures: a picture drawn under one setting
// is not found under the other.
RenderTarget& activeTarget(Renderer& render, const RenderSettings& settings, TargetRole role) {
  const bool linear = settings.linearFiltering;
  TargetSet& set = linear ? render.linearTargets : render.nearestTargets;
  switch (role) {
    case TargetRole::Pause: return set.pauseTarget;
    case TargetRole::Fxaa: return set.fxaaTarget;
    case TargetRole::Copy: return linear ? render.linearCpTarget : render.nearestCpTarget;
    case TargetRole::Grays: return set.graysTarget;
    case TargetRole::Shape: return set.shapeTarget;
  }
  // Reached only by a value outside the five roles; it gives that path a valid reference to
  // return.
  return set.shapeTarget;
}

// Needs a current GL context. A program that cannot be read, compiled or linked throws out of
// here, leaving the ones after it unmade.
void initRenderingResources(Renderer& render, const nanogui::Vector2i& screenSize) {
  queryRenderSizeLimit(render);
  initTargetSet(render.nearestTargets, render.nearestCpTarget, /*nearest*/ true);
  initTargetSet(render.linearTargets, render.linearCpTarget, /*nearest*/ false);

  render.mainScreenShader.initFromFiles("main_screen", kVertexFile, "shaders/main_screen.glsl", "");
  render.pauseShader.initFromFiles("pause_sh", kVertexFile, "shaders/pause.glsl", "");
  render.fxaaShader.initFromFiles("mvfxaa_sh", kVertexFile, "shaders/nv_fxaa.glsl", "");
  render.graysShader.initFromFiles("grays_sh", kVertexFile, "shaders/graysfb.glsl", "");
  render.cpShader.initFromFiles("cp_sh", kVertexFile, "shaders/cp.glsl", "");
  render.shapeShader.initFromFiles("shape_sh", kVertexFile, "shaders/shape.glsl", "");
  render.shapeTextureShader.initFromFiles("shape_sh_texture", kVertexFile, "shaders/shape_texture.glsl", "");

  // One quad is built once and uploaded seven times, since each program keeps its own vertex
  // array.
  const IndexList quadIndices = buildShapeIndices(ShapeGeometry::Quad);
  const VertexList quadVertices =
      buildShapeVertices(ShapeGeometry::Quad, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f);
  const Eigen::Vector2f screen = screenSize.cast<float>();

  // Each program has to stand here once: one left out would have no indices or positions to draw
  // with. The shape pass later replaces the quad and resolution of shapeTextureShader for every
  // object.
  ShaderProgram* const uploadOrder[] = {&render.pauseShader, &render.fxaaShader,  &render.cpShader,
                                        &render.shapeTextureShader, &render.graysShader, &render.shapeShader,
                                        &render.mainScreenShader};
  for (ShaderProgram* program : uploadOrder) {
    // Uploads reach the vertex array of the bound program only.
    program->bind();
    uploadIndices(*program, quadIndices);
    uploadPositions(*program, quadVertices);
    // Slot -1 looks the name up without touching the cached slots, whose numbering belongs to the
    // pass that uses them. A program without this uniform yields location -1, which GL silently
    // ignores.
    glUniform2f(program->uniform("u_resolution", -1, false), screen.x(), screen.y());
  }
}

// Call it while the GL context is still current, because freeing a program deletes GL objects.
void releaseRenderingResources(Renderer& render) {
  render.cpShader.free();
  render.shapeTextureShader.free();
  render.shapeShader.free();
  render.graysShader.free();
  render.fxaaShader.free();
  render.pauseShader.free();
  render.mainScreenShader.free();
}
