// Counts the game's frames from outside: preloaded into the game, it wraps
// glfwSwapBuffers and keeps the number of swaps so far in the file named by
// SWAP_COUNT_FILE, rewritten in place at every swap. With SWAP_TIMES_FILE set it
// also appends the wall time of each swap, in microseconds as bash's
// EPOCHREALTIME reads without its point, so that a test can bound a time it
// measures by the frame periods the game really had.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef struct GLFWwindow GLFWwindow;

static unsigned long swaps;
static int countFile = -2;
static int timesFile = -2;

static int openNamed(const char* variable, int flags) {
  const char* path = getenv(variable);
  return path ? open(path, O_WRONLY | O_CREAT | flags, 0644) : -1;
}

void glfwSwapBuffers(GLFWwindow* window) {
  static void (*real)(GLFWwindow*);
  if (!real) real = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
  real(window);
  if (countFile == -2) countFile = openNamed("SWAP_COUNT_FILE", O_TRUNC);
  if (timesFile == -2) timesFile = openNamed("SWAP_TIMES_FILE", O_APPEND | O_TRUNC);
  char text[32];
  ++swaps;
  if (countFile >= 0) {
    const int length = snprintf(text, sizeof text, "%020lu\n", swaps);
    if (pwrite(countFile, text, (size_t)length, 0) < 0) countFile = -1;
  }
  if (timesFile >= 0) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const int length =
        snprintf(text, sizeof text, "%lld\n", (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000);
    if (write(timesFile, text, (size_t)length) < 0) timesFile = -1;
  }
}
