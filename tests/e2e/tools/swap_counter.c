// Counts the game's frames from outside: preloaded into the game, it wraps
// glfwSwapBuffers and keeps the number of swaps so far in the file named by
// SWAP_COUNT_FILE, rewritten in place at every swap.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

typedef struct GLFWwindow GLFWwindow;

static unsigned long swaps;
static int countFile = -2;

void glfwSwapBuffers(GLFWwindow* window) {
  static void (*real)(GLFWwindow*);
  if (!real) real = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  real(window);
  if (countFile == -2) {
    const char* path = getenv("SWAP_COUNT_FILE");
    countFile = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
  }
  if (countFile < 0) return;
  char text[32];
  const int length = snprintf(text, sizeof text, "%020lu\n", ++swaps);
  if (pwrite(countFile, text, (size_t)length, 0) < 0) countFile = -1;
}
