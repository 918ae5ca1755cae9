// The full-screen passes that bring the shape picture to the window:
// grays, composition, pause (while paused), then FXAA or a scaled copy.
#include <functional>

#include "app/game_screen.h"
#include "ui/widgets.h"
#include "world/game_world.h"

namespace {

struct PassInput {
  RenderTarget* target;
  int unit;
};

}  // namespace

void GameScreen::postProcess(double gameTime, const nanogui::Vector2i& renderSize,
                             const nanogui::Vector2i& screenSize, bool sizeDiffers) {
  const bool fxaa = fxaaEnabled->checked();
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
    program.bind();
    int slot = 0;
    for (const PassInput& input : inputs) {
      input.target->bindtexture(renderSize, input.unit, true);
      glUniform1i(program.uniform(slot == 0 ? "u_texture1" : "u_texture2", slot, false), input.unit);
      ++slot;
    }
    setUniforms();
    program.drawIndexed(GL_TRIANGLES, 0, 2);
    if (output) output->release();
    if (passTrace) passTrace->push_back({&program, output});
  };
  // Where a pass writes when the finishing passes still follow it.
  auto finishingInput = [&]() -> RenderTarget* {
    if (fxaa) return &activeTarget(TargetRole::Fxaa);
    if (sizeDiffers) return &activeTarget(TargetRole::Copy);
    return nullptr;
  };

  runPass(&activeTarget(TargetRole::Grays), graysShader, {{&activeTarget(TargetRole::Shape), 0}}, [&] {
    glUniform2f(graysShader.uniform("u_resolution", 1, false), renderW, renderH);
    glUniform1f(graysShader.uniform("u_time", 2, false), time);
  });

  RenderTarget* const composed = paused ? &activeTarget(TargetRole::Pause) : finishingInput();
  runPass(composed, mainScreenShader,
          {{&activeTarget(TargetRole::Grays), 0}, {&activeTarget(TargetRole::Shape), 1}}, [&] {
            ShaderProgram& p = mainScreenShader;
            const float blastSize = world->scaleY * 90.0f;
            glUniform1f(p.uniform("u_time", 2, false), time);
            glUniform2f(p.uniform("u_resolution", 3, false), renderW, renderH);
            glUniform1i(p.uniform("QUALITY", 4, false), qualityLevel->selectedIndex() - 1);
            glUniform1f(p.uniform("ppower", 5, false), world->power);
            glUniform1f(p.uniform("ppowerhitr", 6, false), world->blast);
            glUniform2f(p.uniform("xshape_size", 7, false), blastSize, blastSize);
            glUniform2f(p.uniform("xshape_pos", 8, false), world->blastScreenX, world->blastScreenY);
          });

  if (paused) {
    runPass(finishingInput(), pauseShader, {{&activeTarget(TargetRole::Pause), 0}}, [&] {
      glUniform2f(pauseShader.uniform("u_resolution", 1, false), renderW, renderH);
    });
  }

  const float screenW = static_cast<float>(screenSize.x());
  const float screenH = static_cast<float>(screenSize.y());
  if (fxaa) {
    runPass(nullptr, fxaaShader, {{&activeTarget(TargetRole::Fxaa), 0}}, [&] {
      if (sizeDiffers)
        glUniform2f(fxaaShader.uniform("u_resolution", 1, false), screenW, screenH);
      else
        glUniform2f(fxaaShader.uniform("u_resolution", 1, false), renderW, renderH);
    });
  } else if (sizeDiffers) {
    runPass(nullptr, cpShader, {{&activeTarget(TargetRole::Copy), 0}}, [&] {
      glUniform2f(cpShader.uniform("u_resolution", 1, false), screenW, screenH);
    });
  }
}
