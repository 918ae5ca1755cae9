#pragma once
// Opens the sound device on a thread of its own. An open can take half a minute (a server that
// takes the call and never answers) and the frame must not wait for it; only the device is
// opened there, and its context and all it holds are made on the frame's thread.
#include <AL/alc.h>

#include <chrono>
#include <functional>
#include <memory>

struct DeviceCalls {
  std::function<ALCdevice*()> open;  // null when no device opened
  std::function<void(ALCdevice*)> close;
};

// The default device, asked for quietly, and only once the sound server it needs answers.
DeviceCalls defaultDeviceCalls();

class DeviceOpener {
 public:
  explicit DeviceOpener(DeviceCalls calls);
  // A device not taken is closed. An open that has not ended is left to end on its own thread,
  // which then closes what it got: the game never waits for it.
  ~DeviceOpener();
  DeviceOpener(const DeviceOpener&) = delete;
  DeviceOpener& operator=(const DeviceOpener&) = delete;

  // Starts an open unless one is under way or its outcome waits to be taken.
  void request();
  // True once an open has ended since the last take, with what it opened (null if nothing).
  bool take(ALCdevice*& device);
  // As take, waiting up to `limit` for the open under way.
  bool waitFor(std::chrono::milliseconds limit, ALCdevice*& device);
  // An open is under way or its outcome waits to be taken.
  bool busy() const;

  struct Shared;

 private:
  std::shared_ptr<Shared> shared;
};
