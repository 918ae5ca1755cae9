// Sanitized builds only. glfwTerminate unloads Mesa's software GL driver before
// LeakSanitizer looks for leaks at exit; the blocks the driver's own globals still
// point to would then be reported as leaks, from frames that have no names left.
// Holding the driver open to the end keeps those pointers in sight.
#include <dlfcn.h>

namespace {

struct GlDriverHold {
  GlDriverHold() { dlopen(SHAFTBALL_GL_DRIVER, RTLD_NOW | RTLD_NODELETE); }
};

const GlDriverHold hold;

}  // namespace
