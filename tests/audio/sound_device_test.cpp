// The sound device's life cycle without a sound server: which server the game waits for, how it
// tells that one answers, and the opener's thread, which must never hold the frame up.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <memory>
#include <string>
#include <thread>

#include "audio/device_opener.h"
#include "audio/sound_server.h"

namespace {

using Clock = std::chrono::steady_clock;

TEST(SoundServer, TheSocketWaitedForFollowsTheEnvironment) {
  const std::string runtime = testing::TempDir() + "sound_server_runtime";
  const std::string withPulse = runtime + "/with";
  ASSERT_EQ(std::system(("mkdir -p " + withPulse + "/pulse " + runtime + "/without").c_str()), 0);
  const std::string withoutPulse = runtime + "/without";
  struct Case {
    const char* pulseServer;
    std::string runtimeDir;
    const char* drivers;
    std::string socket;
  };
  const Case cases[] = {
      {"unix:/run/a/native", "", nullptr, "/run/a/native"},
      {"/run/b/native", "", nullptr, "/run/b/native"},
      {"  {0123abc}unix:/run/c/native tcp:host", "", nullptr, "/run/c/native"},
      {"tcp:localhost:4713", withPulse, nullptr, ""},  // over the network: not ours to judge
      {"unix:/run/a/native", "", "pulse,alsa", "/run/a/native"},
      {"unix:/run/a/native", "", "alsa", ""},  // a driver list without pulse never asks a server
      {"unix:/run/a/native", "", "-pulse,", ""},
      {"unix:/run/a/native", "", "", "/run/a/native"},
      {nullptr, withPulse, nullptr, withPulse + "/pulse/native"},
      {"", withPulse, "pulse", withPulse + "/pulse/native"},
      {nullptr, withoutPulse, nullptr, ""},  // no server was ever started in this session
      {nullptr, "", nullptr, ""},
  };
  for (const Case& c : cases) {
    const char* runtimeDir = c.runtimeDir.empty() ? nullptr : c.runtimeDir.c_str();
    EXPECT_EQ(expectedServerSocket(c.pulseServer, runtimeDir, c.drivers), c.socket)
        << "PULSE_SERVER " << (c.pulseServer ? c.pulseServer : "unset") << ", runtime " << c.runtimeDir
        << ", drivers " << (c.drivers ? c.drivers : "unset");
  }
}

int boundSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  unlink(path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  return fd;
}

TEST(SoundServer, OnlyASocketSomethingListensOnAnswers) {
  const std::string listening = testing::TempDir() + "sound_server_listening";
  const std::string stale = testing::TempDir() + "sound_server_stale";
  const int server = boundSocket(listening);
  ASSERT_EQ(listen(server, 1), 0);
  // Left by a server that crashed: the file is there, nobody listens.
  close(boundSocket(stale));
  EXPECT_TRUE(serverSocketAnswers(listening));
  // One that takes calls and never answers them still counts: the open is the opener's to wait for.
  EXPECT_TRUE(serverSocketAnswers(listening)) << "a second call, never accepted";
  EXPECT_FALSE(serverSocketAnswers(stale));
  EXPECT_FALSE(serverSocketAnswers(testing::TempDir() + "sound_server_nothing"));
  close(server);
  unlink(listening.c_str());
  unlink(stale.c_str());
}

// An open that stalls until the test lets it go, and counts what it opens and closes.
struct StalledOpen {
  std::mutex lock;
  std::condition_variable changed;
  bool released = false;
  std::atomic<int32_t> opens{0};
  std::atomic<int32_t> closes{0};
  int device = 0;

  ALCdevice* fakeDevice() { return reinterpret_cast<ALCdevice*>(&device); }

  DeviceCalls calls() {
    return DeviceCalls{[this] {
                         ++opens;
                         std::unique_lock<std::mutex> hold(lock);
                         changed.wait(hold, [this] { return released; });
                         return fakeDevice();
                       },
                       [this](ALCdevice* closing) {
                         EXPECT_EQ(closing, fakeDevice());
                         ++closes;
                       }};
  }

  void release() {
    const std::lock_guard<std::mutex> hold(lock);
    released = true;
    changed.notify_all();
  }
};

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(DeviceOpener, AStalledOpenHoldsUpNoCallAndItsDeviceIsHandedOverOnceWhenItEnds) {
  StalledOpen stalled;
  DeviceOpener opener(stalled.calls());
  ALCdevice* device = nullptr;
  const Clock::time_point start = Clock::now();
  opener.request();
  opener.request();  // one open at a time
  EXPECT_TRUE(opener.busy());
  EXPECT_FALSE(opener.take(device));
  EXPECT_FALSE(opener.waitFor(std::chrono::milliseconds(50), device));
  // Generous against a busy machine; a call that waited for the open would never return here.
  EXPECT_LT(secondsSince(start), 5.0);

  stalled.release();
  ASSERT_TRUE(opener.waitFor(std::chrono::seconds(30), device)) << "the open ended but was not handed over";
  EXPECT_EQ(device, stalled.fakeDevice());
  EXPECT_FALSE(opener.busy());
  EXPECT_FALSE(opener.take(device)) << "handed over twice";
  EXPECT_EQ(stalled.opens, 1);
  EXPECT_EQ(stalled.closes, 0) << "the device taken is the taker's to close";

  opener.request();
  ASSERT_TRUE(opener.waitFor(std::chrono::seconds(30), device));
  EXPECT_EQ(stalled.opens, 2);
}

// Waits up to 30 s for the count to reach `want`.
bool reaches(const std::atomic<int32_t>& count, int32_t want) {
  for (const Clock::time_point start = Clock::now(); count < want && secondsSince(start) < 30.0;) {
    std::this_thread::yield();
  }
  return count >= want;
}

TEST(DeviceOpener, GoingAwayWaitsForNoStalledOpenAndClosesWhatWasNotTaken) {
  StalledOpen stalled;
  auto opener = std::make_unique<DeviceOpener>(stalled.calls());
  opener->request();
  ASSERT_TRUE(reaches(stalled.opens, 1));
  const Clock::time_point start = Clock::now();
  opener.reset();
  EXPECT_LT(secondsSince(start), 5.0) << "going away waited for the stalled open";
  // The open outlived its opener; once it ends, its thread closes the device itself.
  stalled.release();
  EXPECT_TRUE(reaches(stalled.closes, 1)) << "the device of an open that outlived its opener was left open";

  StalledOpen ended;
  ended.release();
  opener = std::make_unique<DeviceOpener>(ended.calls());
  opener->request();
  ALCdevice* device = nullptr;
  ASSERT_TRUE(opener->waitFor(std::chrono::seconds(30), device));
  opener->request();
  ASSERT_TRUE(reaches(ended.opens, 2));
  opener.reset();
  EXPECT_EQ(ended.closes, 1) << "the device opened and never taken was left open";
}

}  // namespace
