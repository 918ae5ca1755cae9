#include "audio/music_player.h"

#include <AL/al.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "audio/music_synth.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto tickPeriod = std::chrono::milliseconds(10);
// Fades, in seconds from silence to full level or back. A part's are long, to be heard as
// the music's own; a pause's short, so that the music is gone as soon as the effects are,
// yet several ticks long, so that it is heard to fade rather than stop.
constexpr float layerEnterSeconds = 0.3f;
constexpr float layerLeaveSeconds = 0.6f;
constexpr float holdSeconds = 0.06f;
constexpr float restartSeconds = 0.15f;
constexpr float endSeconds = 2.5f;
constexpr float returnSeconds = 0.5f;
constexpr float duckSeconds = 0.06f;
constexpr float unduckSeconds = 0.5f;
// A source OpenAL Soft starts or resumes plays its first block at the level set then, without
// a ramp, and a level set just before a pause or a stop may not have been mixed yet: the music
// is silent for a block (23 ms at the library's usual 1024 samples) after a start before it
// rises, and before a pause or a stop.
constexpr int32_t settleTicks = 3;
// About 6 dB down under a blast, the win and the loss.
constexpr float duckedGain = 0.5f;

constexpr int32_t loopSource(MusicPart part) { return static_cast<int32_t>(part); }

// What the thread does with the sources, carried from tick to tick.
struct MusicPlay {
  uint32_t runs = 0;
  uint32_t phrasesPlayed = 0;
  bool loopsPlaying = false;
  bool leadInStarted = false;
  bool restarting = false;
  bool paused = false;
  int32_t settling = 0;     // ticks left at silence after a start
  int32_t quietTicks = 0;  // ticks in a row heard at silence
  float layerGains[musicLoopCount] = {};
  float layerTargets[musicLoopCount] = {};
  float hold = 1.0f;
  float duck = 1.0f;
  float stageFade = 1.0f;
  int64_t lastBeat = 0;
};

}  // namespace

struct MusicShared {
  std::mutex lock;
  std::condition_variable wake;
  bool quit = false;
  // The thread works in the music's context; before it is destroyed the thread lets go of it,
  // or the library would keep it, half gone, past its device's end.
  bool threadHolds = false;
  bool releasing = false;
  std::condition_variable released;
  std::atomic<bool> stopMaking{false};
  // From the game, under a lock of their own that is only ever held to copy them: the frame
  // never waits for the thread's work on the device.
  std::mutex askedLock;
  MusicCue asked;
  bool askedHeld = false;
  // As the thread last took them.
  MusicCue cue;
  bool held = false;
  ALCdevice* device = nullptr;
  // Made by the thread: the samples stay, so that a device that comes back has them at once.
  bool made = false;
  double makeSeconds = 0.0;
  std::vector<int16_t> pcm[musicPartCount];
  // On the device, made by the thread and taken away by either, always under the lock.
  ALCcontext* context = nullptr;
  ALuint buffers[musicPartCount] = {};
  ALuint sources[musicPartCount] = {};
  MusicPlay play;
  float listenerGain = 0.0f;
  double loopSeconds = 0.0;
  double longestTickSeconds = 0.0;
};

namespace {

using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

SetThreadContext threadContextCall() {
  static const auto call = reinterpret_cast<SetThreadContext>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
  return call;
}

float ramp(float value, float target, float seconds, float fadeSeconds) {
  const float step = seconds / fadeSeconds;
  return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

// The parts' samples, one after the other. At the thread's normal priority: lowered, a busy
// software renderer would keep it from its second of work for most of the introduction.
void makeParts(MusicShared& shared) {
  const auto start = Clock::now();
  std::vector<int16_t> pcm[musicPartCount];
  for (int32_t i = 0; i < musicPartCount; ++i) {
    const MusicPart part = static_cast<MusicPart>(i);
    const std::vector<float> samples = renderMusicPart(part, &shared.stopMaking);
    if (shared.stopMaking.load()) return;
    pcm[i] = musicPcm(part, samples);
  }
  const std::lock_guard<std::mutex> guard(shared.lock);
  for (int32_t i = 0; i < musicPartCount; ++i) shared.pcm[i] = std::move(pcm[i]);
  shared.makeSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  shared.made = true;
}

void deleteOnDevice(MusicShared& shared) {
  if (shared.sources[0] != 0) {
    alSourceStopv(musicPartCount, shared.sources);
    alDeleteSources(musicPartCount, shared.sources);
  }
  if (shared.buffers[0] != 0) alDeleteBuffers(musicPartCount, shared.buffers);
  std::fill(std::begin(shared.sources), std::end(shared.sources), 0u);
  std::fill(std::begin(shared.buffers), std::end(shared.buffers), 0u);
}

// A context of its own on the effects' device, with everything the music plays from. Made
// without attributes: asking for any would reset the device under the effects.
bool putOnDevice(MusicShared& shared) {
  SetThreadContext setContext = threadContextCall();
  if (setContext == nullptr) return false;
  shared.context = alcCreateContext(shared.device, nullptr);
  if (shared.context == nullptr) return false;
  setContext(shared.context);
  shared.threadHolds = true;
  alDistanceModel(AL_NONE);
  alGetError();
  alGenBuffers(musicPartCount, shared.buffers);
  alGenSources(musicPartCount, shared.sources);
  if (alGetError() != AL_NO_ERROR) {
    std::fill(std::begin(shared.sources), std::end(shared.sources), 0u);
    std::fill(std::begin(shared.buffers), std::end(shared.buffers), 0u);
    return false;
  }
  for (int32_t i = 0; i < musicPartCount; ++i) {
    const std::vector<int16_t>& pcm = shared.pcm[i];
    alBufferData(shared.buffers[i], AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 musicSampleRate);
    alSourcei(shared.sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(shared.sources[i], AL_BUFFER, static_cast<ALint>(shared.buffers[i]));
    alSourcei(shared.sources[i], AL_LOOPING, musicPartLoops(static_cast<MusicPart>(i)) ? AL_TRUE : AL_FALSE);
    alSourcef(shared.sources[i], AL_GAIN, 0.0f);
  }
  alListenerf(AL_GAIN, 0.0f);
  // It comes in where the game is, fading up; what was asked before is not played late.
  shared.play = MusicPlay{};
  shared.play.runs = shared.cue.layers.runs;
  shared.play.phrasesPlayed = shared.cue.layers.newBests;
  shared.play.stageFade = 0.0f;
  return alGetError() == AL_NO_ERROR;
}

void stopEverything(MusicShared& shared) {
  alSourceStopv(musicPartCount, shared.sources);
  for (const ALuint source : shared.sources) alSourcef(source, AL_GAIN, 0.0f);
  MusicPlay& play = shared.play;
  play.loopsPlaying = false;
  play.leadInStarted = false;
  std::fill(std::begin(play.layerGains), std::end(play.layerGains), 0.0f);
}

float layerTarget(const MusicLayers& layers, int32_t loop) {
  if (loop == loopSource(MusicPart::Calm)) return 1.0f;
  if (loop == loopSource(MusicPart::Climb)) return layers.climb ? 1.0f : 0.0f;
  return layers.danger ? 1.0f : 0.0f;
}

// The loops start together at their top, each at the level the game calls for now.
void startLoops(MusicShared& shared) {
  MusicPlay& play = shared.play;
  for (int32_t i = 0; i < musicLoopCount; ++i) {
    play.layerGains[i] = play.layerTargets[i] = layerTarget(shared.cue.layers, i);
    alSourcef(shared.sources[i], AL_GAIN, play.layerGains[i]);
  }
  alSourcePlayv(musicLoopCount, shared.sources);
  play.loopsPlaying = true;
  play.settling = settleTicks;
  play.lastBeat = 0;
}

// True once the loops have passed a beat line since the last look.
bool beatPassed(MusicShared& shared) {
  ALint offset = 0;
  alGetSourcei(shared.sources[loopSource(MusicPart::Calm)], AL_SAMPLE_OFFSET, &offset);
  shared.loopSeconds = static_cast<double>(offset) / musicSampleRate;
  const int64_t beat = offset / musicBeatSamples();
  const bool passed = beat != shared.play.lastBeat;
  shared.play.lastBeat = beat;
  return passed;
}

void followLayers(MusicShared& shared, float seconds) {
  MusicPlay& play = shared.play;
  if (!play.loopsPlaying) startLoops(shared);
  // Layers and the phrase change only on a beat line; a fade carries them from there.
  if (beatPassed(shared)) {
    if (play.phrasesPlayed != shared.cue.layers.newBests) {
      const ALuint phrase = shared.sources[static_cast<int32_t>(MusicPart::NewBest)];
      alSourceStop(phrase);
      alSourcef(phrase, AL_GAIN, 1.0f);
      alSourcePlay(phrase);
      play.phrasesPlayed = shared.cue.layers.newBests;
    }
    for (int32_t i = 0; i < musicLoopCount; ++i) play.layerTargets[i] = layerTarget(shared.cue.layers, i);
  }
  for (int32_t i = 0; i < musicLoopCount; ++i) {
    const float target = play.layerTargets[i];
    const float fade = target > play.layerGains[i] ? layerEnterSeconds : layerLeaveSeconds;
    const float gain = ramp(play.layerGains[i], target, seconds, fade);
    if (gain != play.layerGains[i]) alSourcef(shared.sources[i], AL_GAIN, gain);
    play.layerGains[i] = gain;
  }
}

void startLeadIn(MusicShared& shared) {
  if (shared.play.leadInStarted) return;
  const ALuint leadIn = shared.sources[static_cast<int32_t>(MusicPart::LeadIn)];
  alSourcef(leadIn, AL_GAIN, 1.0f);
  alSourcePlay(leadIn);
  shared.play.leadInStarted = true;
}

// Every part playing waits where it is; its gain is already down to nothing.
void pauseParts(const ALuint* sources) {
  alSourcePausev(musicPartCount, sources);
}

// The parts paused play on from there.
void resumeParts(const ALuint* sources) {
  for (int32_t i = 0; i < musicPartCount; ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(sources[i], AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(sources[i]);
  }
}

// Pause and resume: a fade, then the sources wait where they are.
bool followHold(MusicShared& shared, float seconds) {
  MusicPlay& play = shared.play;
  if (play.settling == 0) play.hold = ramp(play.hold, shared.held ? 0.0f : 1.0f, seconds, holdSeconds);
  if (shared.held && play.hold == 0.0f && play.quietTicks >= settleTicks && !play.paused) {
    pauseParts(shared.sources);
    play.paused = true;
  }
  if (!shared.held && play.paused) {
    resumeParts(shared.sources);
    play.settling = settleTicks;
    play.paused = false;
  }
  return play.paused;
}

void followStage(MusicShared& shared, float seconds) {
  MusicPlay& play = shared.play;
  const MusicLayers& layers = shared.cue.layers;
  if (layers.runs != play.runs) play.restarting = true;
  if (play.restarting) {
    play.stageFade = ramp(play.stageFade, 0.0f, seconds, restartSeconds);
    if (play.stageFade > 0.0f || play.quietTicks < settleTicks) return;
    stopEverything(shared);
    play.runs = layers.runs;
    play.phrasesPlayed = layers.newBests;
    play.restarting = false;
    // From the top, where the loop's own last notes still ring: it fades up from silence.
    play.stageFade = 0.0f;
  }
  switch (layers.stage) {
    case MusicStage::Quiet:
      break;
    case MusicStage::LeadIn:
      play.stageFade = ramp(play.stageFade, 1.0f, seconds, returnSeconds);
      startLeadIn(shared);
      break;
    case MusicStage::Play:
      play.stageFade = ramp(play.stageFade, 1.0f, seconds, returnSeconds);
      followLayers(shared, seconds);
      break;
    case MusicStage::Ended:
      play.stageFade = ramp(play.stageFade, 0.0f, seconds, endSeconds);
      if (play.stageFade == 0.0f && play.quietTicks >= settleTicks && play.loopsPlaying) stopEverything(shared);
      break;
  }
}

void tick(MusicShared& shared, float seconds) {
  MusicPlay& play = shared.play;
  play.duck = ramp(play.duck, shared.cue.ducked ? duckedGain : 1.0f, seconds,
                   shared.cue.ducked ? duckSeconds / (1.0f - duckedGain) : unduckSeconds / (1.0f - duckedGain));
  if (!followHold(shared, seconds)) followStage(shared, seconds);
  const float gain = play.settling > 0 ? 0.0f : shared.cue.gain * play.duck * play.hold * play.stageFade;
  if (play.settling > 0) --play.settling;
  play.quietTicks = gain == 0.0f ? play.quietTicks + 1 : 0;
  if (gain != shared.listenerGain) alListenerf(AL_GAIN, gain);
  shared.listenerGain = gain;
}

void run(MusicShared& shared) {
  makeParts(shared);
  SetThreadContext setContext = threadContextCall();
  ALCcontext* current = nullptr;
  auto last = Clock::now();
  std::unique_lock<std::mutex> guard(shared.lock);
  while (!shared.quit) {
    shared.wake.wait_for(guard, tickPeriod);
    const auto now = Clock::now();
    const float sinceLast = std::chrono::duration<float>(now - last).count();
    last = now;
    if (shared.context != nullptr) shared.longestTickSeconds = std::max(shared.longestTickSeconds, double{sinceLast});
    // A stall of the whole machine is not a fade's end.
    const float seconds = std::min(0.05f, sinceLast);
    if (shared.releasing) {
      if (setContext != nullptr) setContext(nullptr);
      current = nullptr;
      shared.threadHolds = false;
      shared.released.notify_all();
      continue;
    }
    if (shared.quit || !shared.made) continue;
    {
      const std::lock_guard<std::mutex> asked(shared.askedLock);
      shared.cue = shared.asked;
      shared.held = shared.askedHeld;
    }
    if (shared.device != nullptr && shared.context == nullptr && !putOnDevice(shared)) {
      // The device could not hold the music: it stays silent on this device.
      deleteOnDevice(shared);
      if (shared.context != nullptr) {
        setContext(nullptr);
        alcDestroyContext(shared.context);
        shared.context = nullptr;
      }
      shared.threadHolds = false;
      shared.device = nullptr;
    }
    if (setContext != nullptr && shared.context != current) {
      setContext(shared.context);
      current = shared.context;
      shared.threadHolds = current != nullptr;
    }
    if (shared.context != nullptr) tick(shared, seconds);
  }
  if (setContext != nullptr) setContext(nullptr);
  shared.threadHolds = false;
}

}  // namespace

void startMusic(MusicPlayer& player) {
  player.shared = std::make_shared<MusicShared>();
  player.thread = std::thread(run, std::ref(*player.shared));
}

void endMusic(MusicPlayer& player) {
  if (!player.shared) return;
  player.shared->stopMaking = true;
  {
    const std::lock_guard<std::mutex> guard(player.shared->lock);
    player.shared->quit = true;
  }
  player.shared->wake.notify_all();
  if (player.thread.joinable()) player.thread.join();
}

void attachMusicDevice(MusicPlayer& player, ALCdevice* device) {
  const std::lock_guard<std::mutex> guard(player.shared->lock);
  player.shared->device = device;
}

void detachMusicDevice(MusicPlayer& player) {
  MusicShared& shared = *player.shared;
  std::unique_lock<std::mutex> guard(shared.lock);
  shared.device = nullptr;
  if (shared.context == nullptr) return;
  // A device lost: the frame waits for the thread's next tick, a few milliseconds at most.
  if (shared.threadHolds) {
    shared.releasing = true;
    shared.wake.notify_all();
    shared.released.wait_for(guard, std::chrono::milliseconds(500), [&shared] { return !shared.threadHolds; });
    shared.releasing = false;
  }
  // The frame's thread works in the music's context for a moment, then goes back to its own.
  SetThreadContext setContext = threadContextCall();
  setContext(shared.context);
  deleteOnDevice(shared);
  setContext(nullptr);
  alcDestroyContext(shared.context);
  shared.context = nullptr;
}

void cueMusic(MusicPlayer& player, const MusicCue& cue) {
  const std::lock_guard<std::mutex> guard(player.shared->askedLock);
  player.shared->asked = cue;
}

void holdMusic(MusicPlayer& player) {
  const std::lock_guard<std::mutex> guard(player.shared->askedLock);
  player.shared->askedHeld = true;
}

void resumeMusic(MusicPlayer& player) {
  const std::lock_guard<std::mutex> guard(player.shared->askedLock);
  player.shared->askedHeld = false;
}

MusicReport musicReport(const MusicPlayer& player) {
  MusicShared& shared = *player.shared;
  const std::lock_guard<std::mutex> guard(shared.lock);
  MusicReport report{};
  report.made = shared.made;
  report.onDevice = shared.context != nullptr;
  report.loopsPlaying = shared.play.loopsPlaying;
  report.held = shared.play.paused;
  size_t samples = 0;
  for (const std::vector<int16_t>& pcm : shared.pcm) samples += pcm.size();
  report.bytes = samples * sizeof(int16_t) * (report.onDevice ? 2 : 1);
  report.makeSeconds = shared.makeSeconds;
  std::copy(std::begin(shared.play.layerGains), std::end(shared.play.layerGains), report.layerGains);
  report.listenerGain = shared.listenerGain;
  report.phrasesPlayed = shared.play.phrasesPlayed;
  report.loopSeconds = shared.loopSeconds;
  report.longestTickSeconds = shared.longestTickSeconds;
  return report;
}
