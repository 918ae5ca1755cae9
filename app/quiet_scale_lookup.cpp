#include "app/quiet_scale_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The report as dash words it, and as bash does where it is the shell; and gsettings' own word
// that the desktop's schema or its scale key is not installed (a system with GLib's tools but
// no desktop schemas). Either way there is no scale to read, which is no news to the player.
bool isMissingScaleTool(const std::string& line) {
  for (const std::string tool : {"gsettings", "kreadconfig5"}) {
    if (line == "sh: 1: " + tool + ": not found" || line == "sh: line 1: " + tool + ": command not found")
      return true;
  }
  // The quotes around the name are the locale's ("?" in the C locale).
  const auto names = [&line](const char* words, const char* name) {
    return line.rfind(words, 0) == 0 && line.find(name) != std::string::npos;
  };
  return line == "No schemas installed" || names("No such schema ", "org.gnome.desktop.interface") ||
         names("No such key ", "scaling-factor");
}

// The desktop's settings store, asked by the scale tool, reports a runtime folder it cannot use
// ("dconf-CRITICAL **: unable to create directory ...") as GLib words it, after a blank line. The
// tool still reads the scale; the game's own lines say what matters to the player.
bool isSettingsStoreReport(const std::string& line) {
  // "(NAME:PID): dconf-LEVEL **: ..."
  const size_t close = line.find("): dconf-");
  if (line.empty() || line[0] != '(' || close == std::string::npos) return false;
  const size_t colon = line.rfind(':', close);
  if (colon == std::string::npos || colon + 1 == close) return false;
  for (size_t i = colon + 1; i < close; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  const size_t level = close + 9;
  const size_t stars = line.find(" **: ", level);
  if (stars == std::string::npos || stars == level) return false;
  for (size_t i = level; i < stars; ++i) {
    if (line[i] < 'A' || line[i] > 'Z') return false;
  }
  return true;
}

void writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    data += written;
    size -= static_cast<size_t>(written);
  }
}

// Runs until every writer has closed the pipe; a last line without an end is passed on too.
void passLinesOn(int from, int to, std::promise<void> drained) {
  std::string pending;
  bool heldBlank = false;  // a blank line, passed on unless a settings store report follows
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(buffer, static_cast<size_t>(got));
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
      const std::string line = pending.substr(0, end);
      const bool blank = line.empty();
      const bool report = isSettingsStoreReport(line);
      if (heldBlank && !report) writeAll(to, "\n", 1);
      heldBlank = blank;
      if (!blank && !report && !isMissingScaleTool(line)) writeAll(to, pending.data(), end + 1);
    }
  }
  if (heldBlank) writeAll(to, "\n", 1);
  writeAll(to, pending.data(), pending.size());
  close(from);
  close(to);
  drained.set_value();
}

}  // namespace

QuietScaleLookup::QuietScaleLookup() {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return;
  terminal = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  // The thread writes to a copy of its own, so that it can outlive this object.
  const int forwardTo = terminal < 0 ? -1 : fcntl(terminal, F_DUPFD_CLOEXEC, 3);
  if (forwardTo < 0) {
    if (terminal >= 0) close(terminal);
    terminal = -1;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return;
  }
  std::promise<void> done;
  drained = done.get_future();
  std::thread(passLinesOn, pipeEnds[0], forwardTo, std::move(done)).detach();
  std::cerr.flush();
  std::fflush(stderr);
  dup2(pipeEnds[1], STDERR_FILENO);
  close(pipeEnds[1]);
}

// Standard error is the terminal again. A process started meanwhile may still hold
// the pipe (a helper the lookup left running): then the thread goes on passing its
// lines on, and the program does not wait for it.
QuietScaleLookup::~QuietScaleLookup() {
  if (terminal < 0) return;
  std::cerr.flush();
  std::fflush(stderr);
  dup2(terminal, STDERR_FILENO);
  close(terminal);
  drained.wait_for(std::chrono::seconds(1));
}
