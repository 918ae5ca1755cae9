#pragma once
// What the window system says about the game's window.
#include <nanogui/opengl.h>
#include <nanogui/screen.h>

// Minimised: nothing of the game can be seen, so there is nothing to draw.
inline bool windowIconified(GLFWwindow* window) {
  return glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_TRUE;
}

// The window in the pixels it shows, which the picture is drawn in: the screen's size
// times the desktop's pixel ratio, as the toolkit takes it for the widgets. (The
// screen's own size and the positions of its events are in pixels that many times larger.)
inline nanogui::Vector2i framebufferSize(const nanogui::Screen& screen) {
  return (screen.size().cast<float>() * screen.pixelRatio()).cast<int>();
}
