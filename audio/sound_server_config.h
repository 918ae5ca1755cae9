#pragma once
// OpenAL Soft takes, at its first call, the first of its outputs that starts, in the order its
// driver list gives: ALSOFT_DRIVERS, or else "drivers" in its configuration files. The game waits
// for a PulseAudio server only where that order would reach PulseAudio at all, so the list and
// the files are read here as OpenAL Soft 1.19 reads them.
#include <functional>
#include <string>
#include <vector>

// An environment variable's value, or null where it is unset.
using EnvironmentLookup = std::function<const char*(const char*)>;

// What the configuration says about the outputs.
struct SoundOutputConfig {
  std::string drivers;        // the driver list as written; empty: every output in its own order
  bool waveHasFile = false;   // "[wave] file" names a file, so the wave writer can play
};

// The files OpenAL Soft reads, in its order: a value in a later one replaces an earlier one's.
std::vector<std::string> soundConfigFiles(const EnvironmentLookup& environment, const std::string& programFolder);
// Takes what one file says into `config`; a file that cannot be read says nothing.
void readSoundConfigFile(const std::string& path, const EnvironmentLookup& environment, SoundOutputConfig& config);
// The files and then ALSOFT_DRIVERS, which wins where it is set and not empty.
SoundOutputConfig soundOutputConfig(const EnvironmentLookup& environment, const std::string& programFolder);
// The outputs in the order OpenAL Soft tries them, once the driver list has reordered and
// removed them.
std::vector<std::string> soundOutputOrder(const std::string& drivers);
// True when OpenAL Soft would try PulseAudio before an output that always starts and plays.
bool soundConfigTriesPulse(const SoundOutputConfig& config);
// From this process's environment and the folder of its program.
bool soundConfigTriesPulse();
