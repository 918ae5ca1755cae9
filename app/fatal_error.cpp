#include "app/fatal_error.h"

#include <spawn.h>
#include <sys/wait.h>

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

// The message is outside text: it goes to the tool as one argument, never
// through a shell, and zenity is told not to read it as markup.
std::vector<std::vector<std::string>> boxCommands(const std::string& text) {
  return {{"zenity", "--error", "--no-markup", "--text", text},
          {"kdialog", "--error", text},
          {"xmessage", "-center", text}};
}

// posix_spawnp searches PATH and fails when the tool is not there: the first that starts shows it.
bool runBox(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& arg : command) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return true;
}

void showErrorBox(const std::string& text) {
  if (!haveDisplay()) return;
  for (const std::vector<std::string>& command : boxCommands(text))
    if (runBox(command)) return;
}

}  // namespace

void reportFatalError(const std::string& message) {
  const std::string text = "Caught a fatal error: " + message;
  std::cerr << text << std::endl;
  showErrorBox(text);
}
