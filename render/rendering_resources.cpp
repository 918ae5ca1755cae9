// The programs, the render targets and the full-screen quad every pass shares.
#include "app/game_screen.h"
#include "render/core/geometry.h"
#include "render/program_upload.h"
#include "ui/widgets.h"

namespace {

const char* const kVertexFile = "shaders/mainv.glsl";

void initTargetSet(TargetSet& set, RenderTarget& copyTarget, bool nearest) {
  const nanogui::Vector2i start(1280, 720);
  set.pauseTarget.inittexture(start, nearest);
  set.fxaaTarget.inittexture(start, nearest);
  copyTarget.inittexture(start, nearest);
  set.graysTarget.inittexture(start, nearest);
  set.shapeTarget.inittexture(start, nearest);
}

}  // namespace

RenderTarget& GameScreen::activeTarget(TargetRole role) {
  const bool linear = linearFiltering->checked();
  TargetSet& set = linear ? linearTargets : nearestTargets;
  switch (role) {
    case TargetRole::Pause: return set.pauseTarget;
    case TargetRole::Fxaa: return set.fxaaTarget;
    case TargetRole::Copy: return linear ? linearCpTarget : nearestCpTarget;
    case TargetRole::Grays: return set.graysTarget;
    case TargetRole::Shape: return set.shapeTarget;
  }
  return set.shapeTarget;
}

void GameScreen::initRenderingResources() {
  queryRenderSizeLimit();
  initTargetSet(nearestTargets, nearestCpTarget, /*nearest*/ true);
  initTargetSet(linearTargets, linearCpTarget, /*nearest*/ false);

  mainScreenShader.initFromFiles("main_screen", kVertexFile, "shaders/main_screen.glsl", "");
  pauseShader.initFromFiles("pause_sh", kVertexFile, "shaders/pause.glsl", "");
  fxaaShader.initFromFiles("mvfxaa_sh", kVertexFile, "shaders/nv_fxaa.glsl", "");
  graysShader.initFromFiles("grays_sh", kVertexFile, "shaders/graysfb.glsl", "");
  cpShader.initFromFiles("cp_sh", kVertexFile, "shaders/cp.glsl", "");
  shapeShader.initFromFiles("shape_sh", kVertexFile, "shaders/shape.glsl", "");
  shapeTextureShader.initFromFiles("shape_sh_texture", kVertexFile, "shaders/shape_texture.glsl", "");

  const IndexList quadIndices = buildShapeIndices(ShapeGeometry::Quad);
  const VertexList quadVertices =
      buildShapeVertices(ShapeGeometry::Quad, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f);
  const Eigen::Vector2f screen = size().cast<float>();

  ShaderProgram* const uploadOrder[] = {&pauseShader, &fxaaShader,  &cpShader,        &shapeTextureShader,
                                        &graysShader, &shapeShader, &mainScreenShader};
  for (ShaderProgram* program : uploadOrder) {
    // Uploads reach the vertex array of the bound program only.
    program->bind();
    uploadIndices(*program, quadIndices);
    uploadPositions(*program, quadVertices);
    glUniform2f(program->uniform("u_resolution", -1, false), screen.x(), screen.y());
  }
}
