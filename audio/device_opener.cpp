/*
 * Opens the device on a worker thread, one open at a time, and passes the outcome back through a
 * state that runs Idle, Asked, Opening, Ended and, once taken, Idle again. One mutex guards that
 * state, and one condition variable wakes both the worker and a caller in waitFor. The open itself
 * runs with the mutex free, so request, take and busy need not wait for it.
 */
#include "audio/device_opener.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "audio/audio_device.h"
#include "audio/sound_server.h"

enum class OpenState { Idle, Asked, Opening, Ended };

// Held by the opener and its thread alike, so that either may be the last to go.
struct DeviceOpener::Shared {
  DeviceCalls calls;
  std::mutex lock;
  std::condition_variable changed;
  OpenState state = OpenState::Idle;
  ALCdevice* opened = nullptr;
  bool quit = false;
  std::thread worker;
};

namespace {

void openWhenAsked(const std::shared_ptr<DeviceOpener::Shared>& shared) {
  std::unique_lock<std::mutex> hold(shared->lock);
  for (;;) {
    shared->changed.wait(hold, [&] { return shared->quit || shared->state == OpenState::Asked; });
    if (shared->quit) return;
    shared->state = OpenState::Opening;
    hold.unlock();
    ALCdevice* const device = shared->calls.open();
    hold.lock();
    // The opener went away during the open: nobody is left to take the device, so this thread
    // closes it.
    if (shared->quit) {
      if (device != nullptr) shared->calls.close(device);
      return;
    }
    shared->opened = device;
    shared->state = OpenState::Ended;
    shared->changed.notify_all();
  }
}

bool takeEnded(DeviceOpener::Shared& shared, ALCdevice*& device) {
  if (shared.state != OpenState::Ended) return false;
  // A null device is an outcome too: the caller gets true, and the next request may try again.
  device = shared.opened;
  shared.opened = nullptr;
  shared.state = OpenState::Idle;
  return true;
}

}  // namespace

DeviceCalls defaultDeviceCalls() {
  return DeviceCalls{[]() -> ALCdevice* { return soundServerMissing() ? nullptr : openDefaultDeviceQuietly(); },
                     [](ALCdevice* device) { alcCloseDevice(device); }};
}

DeviceOpener::DeviceOpener(DeviceCalls calls) : shared(std::make_shared<Shared>()) {
  shared->calls = std::move(calls);
  shared->worker = std::thread(openWhenAsked, shared);
}

DeviceOpener::~DeviceOpener() {
  std::unique_lock<std::mutex> hold(shared->lock);
  shared->quit = true;
  shared->changed.notify_all();
  // Outside Opening the worker returns on quit without another open, so the join below is short.
  const bool stalled = shared->state == OpenState::Opening;
  if (shared->state == OpenState::Ended && shared->opened != nullptr) shared->calls.close(shared->opened);
  shared->opened = nullptr;
  hold.unlock();
  if (stalled) {
    // The worker's own shared_ptr keeps the block alive; without the detach, destroying the still
    // joinable thread with it would end the program.
    shared->worker.detach();
  } else {
    shared->worker.join();
  }
}

void DeviceOpener::request() {
  const std::lock_guard<std::mutex> hold(shared->lock);
  if (shared->state != OpenState::Idle) return;
  shared->state = OpenState::Asked;
  shared->changed.notify_all();
}

bool DeviceOpener::take(ALCdevice*& device) {
  const std::lock_guard<std::mutex> hold(shared->lock);
  return takeEnded(*shared, device);
}

bool DeviceOpener::waitFor(std::chrono::milliseconds limit, ALCdevice*& device) {
  std::unique_lock<std::mutex> hold(shared->lock);
  // With nothing requested this waits out the whole limit, then gives false.
  shared->changed.wait_for(hold, limit, [&] { return shared->state == OpenState::Ended; });
  return takeEnded(*shared, device);
}

bool DeviceOpener::busy() const {
  const std::lock_guard<std::mutex> hold(shared->lock);
  return shared->state != OpenState::Idle;
}
