#pragma once
// The toolkit asks the desktop for its scale factor by running `gsettings` (or
// `kreadconfig5` on KDE) through a shell while it builds the window; where that
// tool is not installed, the shell reports it on our standard error at every
// start. Where the desktop's runtime folder is unusable, the settings store that
// gsettings asks reports so (dconf, through GLib) twice at every start. While a
// QuietScaleLookup lives, standard error runs through a pipe and every line is
// passed on at once except exactly those reports (a blank line waits for the next
// one, since GLib puts one before each report).
#include <future>

class QuietScaleLookup {
 public:
  QuietScaleLookup();
  ~QuietScaleLookup();
  QuietScaleLookup(const QuietScaleLookup&) = delete;
  QuietScaleLookup& operator=(const QuietScaleLookup&) = delete;

 private:
  int terminal = -1;  // the standard error we started with, -1 when not filtering
  std::future<void> drained;
};
