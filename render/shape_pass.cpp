// Draws every object of the world into the shape target, one draw per object.
#include "render/shape_pass.h"

#include "render/core/geometry.h"
#include "render/program_upload.h"

namespace {

// Loose objects, spawners and the ball glow over what lies below them; blocks
// and goals overwrite their square.
struct DrawCase {
  ShapeGeometry geometry;
  bool blended;
  // How far the object's u_time runs behind u_rtime. The ball's 15 s are handed on as the
  // pass has always handed them, though the program draws the ball from u_rtime alone.
  float timeShift;
};

DrawCase drawCaseOf(int32_t subKind) {
  switch (subKind) {
    case ObjectKind::Loose: return {ShapeGeometry::Circle, true, 0.0f};
    case ObjectKind::Spawner: return {ShapeGeometry::Circle, true, 0.0f};
    case ObjectKind::Player: return {ShapeGeometry::Quad, true, 15.0f};
    default: return {ShapeGeometry::Quad, false, 0.0f};
  }
}

void setBlendedState(bool on) {
  if (on) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
  } else {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
  }
}

Eigen::Vector2f clipCentre(const ShapeInstance& entry, float w, float h) {
  const float qx = entry.x / w;
  const float qy = entry.y / h;
  return {static_cast<float>(1.0 - 2.0 * static_cast<double>(qx)),
          static_cast<float>(1.0 - 2.0 * static_cast<double>(qy))};
}

}  // namespace

void drawShapes(Renderer& render, const RenderSettings& settings, const SceneView& scene, float w, float h,
                double t) {
  RenderTarget& target = activeTarget(render, settings, TargetRole::Shape);
  // Sized before drawing: the chain's texture binds then find nothing to reallocate.
  target.fitTo({static_cast<int>(w), static_cast<int>(h)});
  target.bind();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glViewport(0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h));

  ShaderProgram& program = render.shapeTextureShader;
  const float rtime = static_cast<float>(t);
  for (int32_t i = 0; i < scene.shapeCount; ++i) {
    const ShapeInstance& entry = scene.shapes[i];
    const DrawCase drawCase = drawCaseOf(entry.subKind);
    setBlendedState(drawCase.blended);

    // Bound first: uploads reach the bound program's vertex array only.
    program.bind();
    uploadIndices(program, buildShapeIndices(drawCase.geometry));
    uploadPositions(program, buildShapeVertices(drawCase.geometry, clipCentre(entry, w, h),
                                                {h / w, 1.0f}, entry.boundHeight / h));

    glUniform2f(program.uniform("u_resolution", 0, false), w, h);
    glUniform1i(program.uniform("shape_type", 1, false), entry.shape);
    glUniform2f(program.uniform("shape_size", 2, false), entry.width, entry.height);
    glUniform2f(program.uniform("shape_pos", 3, false), entry.x, entry.y);
    glUniform1f(program.uniform("shape_rotate_an", 4, false), entry.angle);
    glUniform1f(program.uniform("shape_rotate_Urot", 5, false), scene.aimAngle);
    glUniform1f(program.uniform("u_time", 6, false), rtime - drawCase.timeShift + entry.phase);
    glUniform1f(program.uniform("u_rtime", 7, false), rtime);
    glUniform1f(program.uniform("ppower", 8, false), scene.power);
    glUniform1f(program.uniform("ajcd", 9, false), scene.jumpCharge1 / scene.jumpChargeMax);
    glUniform1f(program.uniform("ajcd2", 10, false), scene.jumpCharge2 / scene.jumpChargeMax);
    glUniform1i(program.uniform("shape_tile", 11, false), entry.kindBase + entry.subKind);

    program.drawIndexed(GL_TRIANGLES, 0, static_cast<uint32_t>(triangleCount(drawCase.geometry)));
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  target.release();
  if (render.passTrace) render.passTrace->push_back({&program, &target});
}
