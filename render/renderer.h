#pragma once
// What every pass shares: the seven programs, the two target sets with their copy
// targets, and the largest picture the GL can hold. The screen owns one; the passes
// are free functions over it.
#include <limits>
#include <vector>

#include "render/shader_program.h"
#include "render/targets.h"

// One full-screen or shape pass as it ran: which program wrote which target
// (nullptr: the window). Recorded only when a test asks for it.
struct PassRecord {
  const ShaderProgram* program;
  const RenderTarget* output;
};

// The settings the passes and the render size read, taken once a frame.
struct RenderSettings {
  bool fxaa;
  int qualityLevel;          // selected index, "Minimal" to "Best"
  int resolutionScaleIndex;  // selected index, "x3 Minimal" to "x0.5 Best"
  int maxResolution;
  bool linearFiltering;
  bool paused;
};

struct Renderer {
  ShaderProgram mainScreenShader;
  ShaderProgram pauseShader;
  ShaderProgram fxaaShader;
  ShaderProgram graysShader;
  ShaderProgram shapeShader;
  ShaderProgram shapeTextureShader;
  TargetSet nearestTargets;
  TargetSet linearTargets;
  ShaderProgram cpShader;
  RenderTarget nearestCpTarget;
  RenderTarget linearCpTarget;
  // Asked when the resources are made; until then nothing limits the size.
  nanogui::Vector2i renderSizeLimit{std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
  // When set, every pass appends what it wrote; tests read it.
  std::vector<PassRecord>* passTrace = nullptr;
};

// The target of that role in the set the filtering setting picks.
RenderTarget& activeTarget(Renderer& render, const RenderSettings& settings, TargetRole role);
