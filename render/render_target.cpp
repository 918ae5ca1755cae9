/*
 * Makes a texture with a framebuffer around it and keeps mSize equal to the size of the texture's
 * storage. inittexture has to run first; after that, bindtexture and fitTo reallocate only when
 * the wanted size differs from mSize, because new storage loses the picture.
 */
#include "render/render_target.h"

#include <stdexcept>

// Acts on the texture bound to the active unit, so callers bind mTexture first. The framebuffer
// attachment survives, as the texture name stays the same.
void RenderTarget::allocate(const nanogui::Vector2i& size) {
  mSize = size;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x(), size.y(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void RenderTarget::inittexture(const nanogui::Vector2i& size, bool nearest) {
  mSamples = 1;
  glGenTextures(1, &mTexture);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  allocate(size);

  glGenFramebuffers(1, &mFramebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexture, 0);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glBindTexture(GL_TEXTURE_2D, 0);
  // Thrown only once both bindings are back at 0, so a failure leaves neither object bound.
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("Could not create a render target (framebuffer incomplete)");
}

void RenderTarget::bindtexture(const nanogui::Vector2i& size, int unit, bool followSize) {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, mTexture);
  if (followSize && size != mSize) allocate(size);
}

void RenderTarget::fitTo(const nanogui::Vector2i& size) {
  if (size == mSize) return;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, mTexture);
  allocate(size);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}
