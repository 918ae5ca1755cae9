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
#include <vector>

#include "audio/device_opener.h"
#include "audio/sound_server.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(SoundServer, TheSocketWaitedForFollowsTheEnvironment) {
  const std::string runtime = testing::TempDir() + "sound_server_runtime";
  const std::string withPulse = runtime + "/with";
  ASSERT_EQ(std::system(("mkdir -p " + withPulse + "/pulse " + runtime + "/without").c_str()), 0);
  const std::string withoutPulse = runtime + "/without";
  struct Case {
    const char* pulseServer;
    std::string runtimeDir;
    std::string socket;
  };
  const Case cases[] = {
      {"unix:/run/a/native", "", "/run/a/native"},
      {"/run/b/native", "", "/run/b/native"},
      {"  {0123abc}unix:/run/c/native tcp:host", "", "/run/c/native"},
      {"tcp:localhost:4713", withPulse, ""},  // over the network: not ours to judge
      {nullptr, withPulse, withPulse + "/pulse/native"},
      {"", withPulse, withPulse + "/pulse/native"},
      {nullptr, withoutPulse, ""},  // no server was ever started in this session
      {nullptr, "", ""},
  };
  for (const Case& c : cases) {
    const char* runtimeDir = c.runtimeDir.empty() ? nullptr : c.runtimeDir.c_str();
    EXPECT_EQ(expectedServerSocket(c.pulseServer, runtimeDir), c.socket)
        << "PULSE_SERVER " << (c.pulseServer ? c.pulseServer : "unset") << ", runtime " << c.runtimeDir;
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

// A unix socket that takes calls and then does `reply` with each: nothing, hang up, or nonsense.
enum class Reply { None, HangUp, Nonsense };

struct FakeServer {
  int fd = -1;
  std::thread acceptor;

  FakeServer(const std::string& path, Reply reply) : fd(boundSocket(path)) {
    listen(fd, 8);
    acceptor = std::thread([this, reply] {
      std::vector<int> held;
      for (int call; (call = accept(fd, nullptr, nullptr)) >= 0;) {
        if (reply == Reply::Nonsense) {
          const char nonsense[64] = "HTTP/1.0 200 OK\r\n\r\nnot a sound server";
          (void)!write(call, nonsense, sizeof nonsense);
        }
        if (reply == Reply::HangUp) {
          close(call);
        } else {
          held.push_back(call);
        }
      }
      for (const int call : held) close(call);
    });
  }
  ~FakeServer() {
    shutdown(fd, SHUT_RDWR);  // wakes the accept
    acceptor.join();
    close(fd);
  }
};

TEST(SoundServer, OnlyAServerThatGreetsAsPulseAudioAnswers) {
  const std::string path = testing::TempDir() + "sound_server_fake";
  setenv("PULSE_SERVER", ("unix:" + path).c_str(), /*overwrite*/ 1);
  const std::chrono::milliseconds limit(300);
  struct Case {
    const char* what;
    bool listening;
    Reply reply;
  };
  const Case cases[] = {
      {"nothing listens", false, Reply::None},
      {"it takes the call and never answers", true, Reply::None},
      {"it hangs up", true, Reply::HangUp},
      {"it answers nonsense", true, Reply::Nonsense},
  };
  for (const Case& c : cases) {
    unlink(path.c_str());
    std::unique_ptr<FakeServer> server;
    if (c.listening) server = std::make_unique<FakeServer>(path, c.reply);
    const Clock::time_point start = Clock::now();
    EXPECT_FALSE(pulseServerAnswers(limit)) << c.what;
    // Generous against a busy machine; without its limit the client library waits far longer.
    EXPECT_LT(secondsSince(start), 10.0) << c.what << ": the look at the server outlived its limit";
  }
  unlink(path.c_str());
  unsetenv("PULSE_SERVER");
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
