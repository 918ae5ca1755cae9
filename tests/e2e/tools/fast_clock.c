// Runs the game's clock fast for a while: preloaded into the game, it wraps
// glfwGetTime so that from its first reading, as the window is made, the clock
// runs RATE seconds a second until it has run UNTIL seconds, and at the true rate
// from there, without a jump. A test that is not about
// the introduction's 25 s of game time then waits a few seconds for it, while
// everything after UNTIL happens at the pace a player sees.
// FAST_CLOCK="RATE:UNTIL": RATE a whole number from 2 to 16, UNTIL whole seconds
// from 1 to 600. Anything else ends the game at its first clock reading.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int wholeNumber(const char* text, size_t length, long low, long high, long* value) {
  if (length == 0 || length > 3 || text[0] == '0') return 0;
  long n = 0;
  for (size_t i = 0; i < length; i++) {
    if (text[i] < '0' || text[i] > '9') return 0;
    n = n * 10 + (text[i] - '0');
  }
  *value = n;
  return n >= low && n <= high;
}

double glfwGetTime(void) {
  static double (*real)(void);
  static double rate, until, first;
  if (!real) {
    const char* text = getenv("FAST_CLOCK");
    const char* colon = text ? strchr(text, ':') : NULL;
    long r = 0, u = 0;
    if (!colon || !wholeNumber(text, (size_t)(colon - text), 2, 16, &r) ||
        !wholeNumber(colon + 1, strlen(colon + 1), 1, 600, &u)) {
      fprintf(stderr, "fast_clock: FAST_CLOCK must read RATE:UNTIL, e.g. 4:20, not '%s'\n",
              text ? text : "");
      _exit(2);
    }
    rate = (double)r;
    until = (double)u;
    real = (double (*)(void))dlsym(RTLD_NEXT, "glfwGetTime");
    first = real();
  }
  const double t = real() - first;
  return first + (t * rate < until ? t * rate : until + (t - until / rate));
}
