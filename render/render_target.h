#pragma once
// A framebuffer that renders into a sampleable colour texture, with no depth
// buffer: the shape pass's depth test then never hides an object.
#include <nanogui/glutil.h>

class RenderTarget : public nanogui::GLFramebuffer {
 public:
  RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Creates the framebuffer and its texture; nearest or linear filtering.
  void inittexture(const nanogui::Vector2i& size, bool nearest);

  // Binds the texture to `unit`. With `followSize` set the texture is first
  // reallocated when its size differs from `size`, so a target always holds a
  // picture of the current render size.
  void bindtexture(const nanogui::Vector2i& size, int unit, bool followSize);

  // Brings the texture to `size` without touching the texture units; called
  // before the target is drawn into, so that no later bind in the frame finds
  // a size to follow and throws away what was drawn.
  void fitTo(const nanogui::Vector2i& size);

  const nanogui::Vector2i& textureSize() const { return mSize; }
  GLuint texture() const { return mTexture; }

 private:
  void allocate(const nanogui::Vector2i& size);
  GLuint mTexture = 0;
};
