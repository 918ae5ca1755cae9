// The full-screen passes that bring the shape picture to the window:
// grays, composition, pause (while paused), then FXAA or a scaled copy.
#include "render/post_process.h"

#include <functional>

namespace {

// An input's place in the list decides its sampler name, while unit independently decides the
// texture unit it is bound to.
struct PassInput {
  RenderTarget* target;
  int unit;
};

}  // namespace

// Each pass reads what an earlier one wrote, so their order is fixed. Paused with FXAA, the
// picture goes through Grays, Pause and Fxaa to the window; unpaused, without FXAA and with equal
// sizes, the composition draws straight to the window.
void postProcess(Renderer& render, const RenderSettings& settings, const SceneView& scene, double gameTime,
                 const nanogui::Vector2i& renderSize, const nanogui::Vector2i& screenSize, bool sizeDiffers) {
  const bool fxaa = settings.fxaa;
  const bool paused = settings.paused;
  const float renderW = static_cast<float>(renderSize.x());
  const float renderH = static_cast<float>(renderSize.y());
  const float time = static_cast<float>(gameTime);

  // Binds the output (nullptr: the window), the program and the inputs, sets the
  // remaining uniforms, draws the quad and releases the output again. The output
  // takes the render size before it is drawn into, never after.
  auto runPass = [&](RenderTarget* output, ShaderProgram& program, std::initializer_list<PassInput> inputs,
                     const std::function<void()>& setUniforms) {
    if (output) {
      output->fitTo(renderSize);
      output->bind();
    }
    // Has to precede the uniform calls, because glUniform writes to the program currently in use.
    program.bind();
    int slot = 0;
    for (const PassInput& input : inputs) {
      input.target->bindtexture(renderSize, input.unit, true);
      // The first input is u_texture1 and any later one u_texture2, so a pass can tell at most two
      // inputs apart. The number passed with each name counts on from the inputs, which is why the
      // setters below start at 1 after one input and at 2 after two.
      glUniform1i(program.uniform(slot == 0 ? "u_texture1" : "u_texture2", slot, false), input.unit);
      ++slot;
    }
    setUniforms();
    program.drawIndexed(GL_TRIANGLES, 0, 2);
    if (output) output->release();
    // Recorded in drawing order when a trace is attached; a null output stands for the window.
    if (render.passTrace) render.passTrace->push_back({&program, output});
  };
  auto target = [&](TargetRole role) -> RenderTarget& { return activeTarget(render, settings, role); };
  // Where a pass writes when the finishing passes still follow it.
  auto finishingInput = [&]() -> RenderTarget* {
    // FXAA is tested first because its pass also covers differing sizes, making a separate copy
    // unnecessary.
    if (fxaa) return &target(TargetRole::Fxaa);
    if (sizeDiffers) return &target(TargetRole::Copy);
    return nullptr;
  };

  runPass(&target(TargetRole::Grays), render.graysShader, {{&target(TargetRole::Shape), 0}}, [&] {
    glUniform2f(render.graysShader.uniform("u_resolution", 1, false), renderW, renderH);
    glUniform1f(render.graysShader.uniform("u_time", 2, false), time);
  });

  // Pausing slips one more target in between: the composition writes to Pause, and the pause pass
  // then takes over the output it would have had.
  RenderTarget* const composed = paused ? &target(TargetRole::Pause) : finishingInput();
  runPass(composed, render.mainScreenShader,
          {{&target(TargetRole::Grays), 0}, {&target(TargetRole::Shape), 1}}, [&] {
            ShaderProgram& p = render.mainScreenShader;
            const float blastSize = scene.scaleY * playerDiameter;
            glUniform1f(p.uniform("u_time", 2, false), time);
            glUniform2f(p.uniform("u_resolution", 3, false), renderW, renderH);
            // Shifts the level to count from zero, so level 1 is sent as 0.
            glUniform1i(p.uniform("QUALITY", 4, false), settings.qualityLevel - 1);
            glUniform1f(p.uniform("ppower", 5, false), scene.power);
            glUniform1f(p.uniform("ppowerhitr", 6, false), scene.blast);
            glUniform2f(p.uniform("xshape_size", 7, false), blastSize, blastSize);
            glUniform2f(p.uniform("xshape_pos", 8, false), scene.blastScreenX, scene.blastScreenY);
          });

  if (paused) {
    runPass(finishingInput(), render.pauseShader, {{&target(TargetRole::Pause), 0}}, [&] {
      glUniform2f(render.pauseShader.uniform("u_resolution", 1, false), renderW, renderH);
    });
  }

  const float screenW = static_cast<float>(screenSize.x());
  const float screenH = static_cast<float>(screenSize.y());
  // If neither branch runs, finishingInput returned nullptr and the window already holds the
  // finished picture.
  if (fxaa) {
    runPass(nullptr, render.fxaaShader, {{&target(TargetRole::Fxaa), 0}}, [&] {
      if (sizeDiffers)
        glUniform2f(render.fxaaShader.uniform("u_resolution", 1, false), screenW, screenH);
      else
        glUniform2f(render.fxaaShader.uniform("u_resolution", 1, false), renderW, renderH);
    });
  } else if (sizeDiffers) {
    runPass(nullptr, render.cpShader, {{&target(TargetRole::Copy), 0}}, [&] {
      glUniform2f(render.cpShader.uniform("u_resolution", 1, false), screenW, screenH);
    });
  }
}
