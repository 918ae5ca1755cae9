#include "app/fatal_error.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <vector>

extern char** environ;

namespace {

bool haveDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

bool onPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

// The message is outside text: it goes to the tool as one argument, never
// through a shell, and zenity is told not to read it as markup.
std::vector<std::string> boxCommand(const std::string& text) {
  if (onPath("zenity")) return {"zenity", "--error", "--no-markup", "--text", text};
  if (onPath("kdialog")) return {"kdialog", "--error", text};
  if (onPath("xmessage")) return {"xmessage", "-center", text};
  return {};
}

void showErrorBox(const std::string& text) {
  if (!haveDisplay()) return;
  std::vector<std::string> command = boxCommand(text);
  if (command.empty()) return;
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return;
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

void reportFatalError(const std::string& message) {
  const std::string text = "Caught a fatal error: " + message;
  std::cerr << text << std::endl;
  showErrorBox(text);
}
