// Cost of the game's sound: what the frame pays to hand its events to the voices, and what
// OpenAL Soft's threads spend beside it.
//
// Design. 20 s of frames at 60 a second in real time, so that voices play, overlap and end as
// in the game, on OpenAL Soft's null device (it mixes like a real one and plays to nowhere).
// Each frame carries a busy game's events: impacts nearly every frame, a throw every second,
// a jump every 1.5 s, a blast with a handful of removals every 5 s; the ball rolls most of the
// time and the charge tone sounds before each blast. playFrameSounds is timed each frame; the
// CPU time of OpenAL Soft's threads is read from /proc at the end.
//
// Then the frames that hold, let go and reset, as a pause, its end and Reset make them: 10 s of
// the same busy frames, paused for a quarter of a second every second and reset every 2 s;
// the first frame of a pause, the later ones, the first frame after it and a reset's frame are
// timed apart.
//
// Then the device's life cycle: what the frame pays to ask whether the device is still there
// (every call of followSoundDevice on an open device, the asking itself a few times a second), and
// what a frame pays while no device is there and one is tried every 2 s (a driver that opens
// nothing; each try runs on the opener's thread and is timed there too).
//
// Then what each try of the opener asks before OpenAL Soft is called (its configuration files,
// whether the PulseAudio server greets), and 5 s of frames while a server that hangs is expected.
//
// The music: how long its thread takes to make the parts and how much room they take, what the
// frame pays to follow its layers (playFrameMusic, timed each frame of the run above, whose
// facts climb, stall, enter and leave the danger band and pass a best), and whether frames at
// 10 a second starve it: the loops' position against the wall clock, read at every such frame.
//
// The last line is "sound per 60 Hz frame: P %", the frame's share (the music's included) plus
// that of OpenAL Soft's threads and the music's, as a share of 1/60 s.

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include <AL/alext.h>

#include "audio/audio_device.h"
#include "audio/frame_sounds.h"
#include "audio/music_frame.h"
#include "audio/music_player.h"
#include "audio/sound_server.h"
#include "audio/sound_server_config.h"
#include "world/game_world.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int32_t frames = 20 * 60;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// User and system time of every thread but the main one, in seconds: the bench starts none,
// so these are OpenAL Soft's (its mixer, and one that waits for device events).
double otherThreadsSeconds() {
  double seconds = 0.0;
  const std::string self = std::to_string(getpid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // After the name in parentheses: the state, ten numbers, then utime and stime.
    const char* rest = std::strrchr(line.c_str(), ')') + 2;
    unsigned long long utime = 0, stime = 0;
    std::sscanf(rest, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime);
    seconds += static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  return seconds;
}

// A point of the view's lower half, spread across it, in metres.
b2Vec2 somewhere(int32_t n) {
  return b2Vec2(2.0f + static_cast<float>((n * 37) % 130) * 0.1f, 6.0f + static_cast<float>(n % 30) * 0.1f);
}

void busyFrame(GameWorld& world, int32_t frame) {
  for (int32_t i = 0; i < frame % 4; ++i) {
    const GameEventKind kind = i % 2 == 0 ? GameEventKind::BoxImpact : GameEventKind::BallImpact;
    appendGameEvent(world.events, kind, somewhere(frame + i), 0.1f + static_cast<float>((frame * 7 + i) % 25) * 0.1f);
  }
  if (frame % 60 == 0) appendGameEvent(world.events, GameEventKind::Throw, somewhere(frame));
  if (frame % 90 == 45) appendGameEvent(world.events, GameEventKind::JumpFirstCharge, somewhere(frame));
  const int32_t blastFrame = frame % 300;
  world.charging = blastFrame >= 288;
  world.power = world.charging ? static_cast<float>(blastFrame - 288) / 12.0f : 0.0f;
  if (blastFrame == 0 && frame > 0) {
    appendGameEvent(world.events, GameEventKind::BlastFired, somewhere(frame));
    for (int32_t i = 0; i < 6; ++i) appendGameEvent(world.events, GameEventKind::Removal, somewhere(frame + i));
  }
}

// The run's facts at `frame`: it climbs for 8 s, stalls for 8, the ball sinks into the band
// for 3 s of every 10, and the best of the run before is passed at about 7 s.
MusicFacts musicFactsAt(int32_t frame, double gameTime) {
  const double seconds = frame / 60.0;
  const float climbed = static_cast<float>(std::min(std::fmod(seconds, 16.0), 8.0) * 60.0 + 300.0 * std::floor(seconds / 16.0));
  return MusicFacts{frame == 0, gameTime, false, false, climbed, true, 400.0f, std::fmod(seconds, 10.0) >= 7.0};
}

bool waitForMusic(FrameSounds& sounds) {
  const Clock::time_point limit = Clock::now() + std::chrono::seconds(60);
  while (!musicReport(sounds.music).onDevice && Clock::now() < limit) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return musicReport(sounds.music).onDevice;
}

// Frames at 10 a second for 5 s in play: how far the loops' position strays from the wall
// clock's at any frame (a starved stream would fall behind, a restart jump back).
void measureSlowFrames(FrameSounds& sounds, GameWorld& world) {
  const double firstTime = 60.0;
  playFrameMusic(sounds, world, MusicFacts{true, firstTime, false, false, 0.0f, false, 0.0f, false}, false, 50.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const Clock::time_point start = Clock::now();
  const double startLoop = musicReport(sounds.music).loopSeconds;
  double worst = 0.0;
  double loopNow = startLoop;
  for (int32_t frame = 1; frame <= 50; ++frame) {
    std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * frame));
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    playFrameMusic(sounds, world, MusicFacts{false, firstTime + wall, false, false, 0.0f, false, 0.0f, frame > 25}, false,
                   50.0f);
    loopNow = musicReport(sounds.music).loopSeconds;
    worst = std::max(worst, std::fabs((loopNow - startLoop) - wall));
  }
  std::printf("music at 10 fps: the loops went %.2f s in 5.00 s of frames, %.0f ms off the clock at worst\n",
              loopNow - startLoop, 1000.0 * worst);
}

std::vector<double> timedFollows(FrameSounds& sounds, int32_t count) {
  std::vector<double> microseconds;
  const Clock::time_point start = Clock::now();
  for (int32_t frame = 0; frame < count; ++frame) {
    const Clock::time_point before = Clock::now();
    followSoundDevice(sounds.device, deviceClockNow(), sounds.onDevice);
    microseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (frame + 1)));
  }
  return microseconds;
}

void printTimes(const char* what, const std::vector<double>& microseconds) {
  double sum = 0.0;
  for (const double us : microseconds) sum += us;
  std::printf("%s  median %7.2f us  mean %7.2f us  most %7.2f us\n", what, median(microseconds),
              sum / static_cast<double>(microseconds.size()),
              *std::max_element(microseconds.begin(), microseconds.end()));
}

// 5 s of frames on the open device, then 5 s of frames with a device that is gone.
void measureDeviceLife() {
  {
    FrameSounds sounds;
    if (!soundOn(sounds)) return;
    const double checkStart = deviceClockNow();
    ALCint connected = 0;
    for (int32_t i = 0; i < 1000; ++i) alcGetIntegerv(sounds.device.audio.device, ALC_CONNECTED, 1, &connected);
    std::printf("ALC_CONNECTED     %7.2f us a reading\n", (deviceClockNow() - checkStart) * 1000.0);
    printTimes("device open      ", timedFollows(sounds, 5 * 60));
    // As when the device is lost: all it held goes, and the opener is asked every 2 s.
    releaseDeviceSounds(sounds);
    closeAudioDevice(sounds.device.audio);
    // From here on the opener opens nothing, as with a server gone, and says how long each try took.
    sounds.device.opener = std::make_unique<DeviceOpener>(DeviceCalls{[] {
      const Clock::time_point before = Clock::now();
      ALCdevice* const none = alcOpenDevice("no such device");
      std::printf("  a try on the opener's thread: %.1f us\n",
                  std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      return none;
    }, [](ALCdevice* device) { alcCloseDevice(device); }});
    printTimes("device missing   ", timedFollows(sounds, 5 * 60));
  }
}

void measureHoldsAndResets(GameWorld& world) {
  FrameSounds sounds;
  if (!soundOn(sounds)) return;
  std::vector<double> holding, held, lettingGo, resets;
  bool wasPaused = false;
  double gameTime = 25.0;
  const Clock::time_point start = Clock::now();
  for (int32_t frame = 0; frame < 10 * 60; ++frame) {
    const bool paused = frame % 60 >= 45;
    world.resetPending = frame % 120 == 30;
    if (!paused) busyFrame(world, frame);
    const Clock::time_point before = Clock::now();
    playFrameSounds(sounds, world, gameTime, paused, 70.0f);
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - before).count();
    if (paused) {
      (wasPaused ? held : holding).push_back(us);
    } else if (wasPaused) {
      lettingGo.push_back(us);
    } else if (world.resetPending) {
      resets.push_back(us);
    }
    wasPaused = paused;
    if (!paused) gameTime += 1.0 / 60.0;
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (frame + 1)));
  }
  world.resetPending = false;
  printTimes("a pause's first  ", holding);
  printTimes("paused           ", held);
  printTimes("the first after  ", lettingGo);
  printTimes("a reset          ", resets);
}

// The seconds one call of `check` takes, as the mean of `count` calls.
template <typename Check>
double secondsPerCall(int32_t count, Check check) {
  const Clock::time_point start = Clock::now();
  for (int32_t i = 0; i < count; ++i) check();
  return std::chrono::duration<double>(Clock::now() - start).count() / count;
}

// A socket that takes calls into its backlog and never answers them, as a hung server does.
int hungSocket(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  unlink(path.c_str());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 64) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// What each try of the opener now asks before OpenAL Soft is called: its configuration, read
// from the files each time, and whether the PulseAudio server greets. Then 5 s of frames with
// no device while a server is expected and hangs, each try running to its limit on the
// opener's thread.
void measureServerChecks() {
  std::printf("reading OpenAL Soft's configuration  %8.1f us a try\n",
              1e6 * secondsPerCall(200, [] { (void)soundConfigTriesPulse(); }));
  const std::string path = "/tmp/bench_sound_" + std::to_string(getpid()) + ".socket";
  setenv("PULSE_SERVER", ("unix:" + path).c_str(), /*overwrite*/ 1);
  std::printf("nothing listening on the socket      %8.1f us a try\n",
              1e6 * secondsPerCall(50, [&] { (void)(serverSocketAnswers(path) && pulseServerAnswers(serverAnswerLimit)); }));
  const int hung = hungSocket(path);
  if (hung < 0) return;
  std::printf("a hung server                        %8.1f ms a try (its limit %lld ms)\n",
              1e3 * secondsPerCall(2, [] { (void)pulseServerAnswers(serverAnswerLimit); }),
              static_cast<long long>(serverAnswerLimit.count()));
  {
    FrameSounds sounds;
    if (!soundOn(sounds)) return;
    releaseDeviceSounds(sounds);
    closeAudioDevice(sounds.device.audio);
    // OpenAL Soft settled on the null output long ago; the game's checks still follow the variable.
    setenv("ALSOFT_DRIVERS", "pulse", /*overwrite*/ 1);
    const DeviceCalls calls = defaultDeviceCalls();
    sounds.device.opener = std::make_unique<DeviceOpener>(DeviceCalls{[calls] {
      const Clock::time_point before = Clock::now();
      ALCdevice* const device = calls.open();
      std::printf("  a try with the server hung, on the opener's thread: %.1f ms, %s\n",
                  std::chrono::duration<double, std::milli>(Clock::now() - before).count(),
                  device == nullptr ? "no device" : "a device");
      return device;
    }, calls.close});
    printTimes("server hung      ", timedFollows(sounds, 5 * 60));
    ALCdevice* none = nullptr;
    sounds.device.opener->waitFor(std::chrono::seconds(3), none);  // the last try ends before its line is due
  }
  close(hung);
  unlink(path.c_str());
}

}  // namespace

int main() {
  setenv("ALSOFT_DRIVERS", "null", /*overwrite*/ 0);
  WorldPtr world;
  createWorld(world);
  std::vector<double> frameMicroseconds;
  std::vector<double> musicMicroseconds;
  double mixerSeconds = 0.0;
  double wallSeconds = 0.0;
  {
    FrameSounds sounds;
    if (!soundOn(sounds)) {
      std::fprintf(stderr, "no sound device to measure\n");
      return 1;
    }
    if (!waitForMusic(sounds)) {
      std::fprintf(stderr, "the music was not made within a minute\n");
      return 1;
    }
    const MusicReport made = musicReport(sounds.music);
    std::printf("music: made in %.2f s on its thread, %.1f MB of loops and phrases (in the game and on the device)\n",
                made.makeSeconds, made.bytes / 1e6);
    b2Body* const ball = world->playerMotor->GetBodyB();
    const double mixerBefore = otherThreadsSeconds();
    const Clock::time_point start = Clock::now();
    for (int32_t frame = 0; frame < frames; ++frame) {
      // The ball rolls on its platform 2 s of every 3.
      world->physicsWorld->Step(1.0f / 60.0f, 6, 3);
      ball->SetAngularVelocity(frame % 180 < 120 ? 3.0f : 0.0f);
      busyFrame(*world, frame);
      const double gameTime = 25.0 + frame / 60.0;
      const Clock::time_point musicBefore = Clock::now();
      playFrameMusic(sounds, *world, musicFactsAt(frame, gameTime), /*paused*/ false, 50.0f);
      const Clock::time_point before = Clock::now();
      playFrameSounds(sounds, *world, gameTime, /*paused*/ false, 70.0f);
      frameMicroseconds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - before).count());
      musicMicroseconds.push_back(std::chrono::duration<double, std::micro>(before - musicBefore).count());
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667 * (frame + 1)));
    }
    wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    mixerSeconds = otherThreadsSeconds() - mixerBefore;
    std::printf("music: %u phrases for a new best in the run\n", musicReport(sounds.music).phrasesPlayed);
    measureSlowFrames(sounds, *world);
  }

  double sum = 0.0;
  for (const double us : frameMicroseconds) sum += us;
  const double mean = sum / frameMicroseconds.size();
  const double mixerShare = mixerSeconds / wallSeconds;
  std::printf("frames: %d at 60 a second, %.1f s\n", frames, wallSeconds);
  std::printf("playFrameSounds  median %7.2f us  mean %7.2f us  most %7.2f us\n", median(frameMicroseconds), mean,
              *std::max_element(frameMicroseconds.begin(), frameMicroseconds.end()));
  printTimes("playFrameMusic   ", musicMicroseconds);
  std::printf("OpenAL threads and the music's   %.2f %% of one core\n", 100.0 * mixerShare);
  measureHoldsAndResets(*world);
  measureDeviceLife();
  measureServerChecks();
  double musicSum = 0.0;
  for (const double us : musicMicroseconds) musicSum += us;
  const double musicMean = musicSum / musicMicroseconds.size();
  std::printf("sound per 60 Hz frame: %.2f %%\n", 100.0 * ((mean + musicMean) / 16667.0 + mixerShare));
  return 0;
}
