#pragma once
// What the window system says about the game's window.
#include <nanogui/opengl.h>

// Minimised: nothing of the game can be seen, so there is nothing to draw.
inline bool windowIconified(GLFWwindow* window) {
  return glfwGetWindowAttrib(window, GLFW_ICONIFIED) == GLFW_TRUE;
}
