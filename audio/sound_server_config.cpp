#include "audio/sound_server_config.h"

#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>

namespace {

// The outputs of Debian's OpenAL Soft 1.19 in its own order, as it lists them at start.
const std::array<const char*, 8> builtInOrder = {"jack", "pulse", "alsa", "sndio", "oss", "port", "null", "wave"};

bool isSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string trimmed(const std::string& text) {
  size_t start = 0, end = text.size();
  while (start < end && isSpace(text[start])) ++start;
  while (end > start && isSpace(text[end - 1])) --end;
  return text.substr(start, end - start);
}

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// "$NAME", "${NAME}" and "$$" in a value, as OpenAL Soft expands them; an unset name is empty.
std::string expanded(const std::string& value, const EnvironmentLookup& environment) {
  std::string out;
  for (size_t i = 0; i < value.size();) {
    if (value[i] != '$') {
      out += value[i++];
      continue;
    }
    ++i;
    if (i < value.size() && value[i] == '$') {
      out += '$';
      ++i;
      continue;
    }
    const bool braces = i < value.size() && value[i] == '{';
    if (braces) ++i;
    const size_t nameStart = i;
    while (i < value.size() && (std::isalnum(static_cast<unsigned char>(value[i])) != 0 || value[i] == '_')) ++i;
    const std::string name = value.substr(nameStart, i - nameStart);
    if (braces) {
      if (i >= value.size() || value[i] != '}') continue;
      ++i;
    }
    if (const char* found = environment(name.c_str())) out += found;
  }
  return out;
}

// A value in quotes loses them; what follows the closing quote is not part of it.
std::string unquoted(const std::string& value) {
  if (value.size() < 2 || (value[0] != '"' && value[0] != '\'')) return value;
  const size_t close = value.find(value[0], 1);
  return close == std::string::npos ? value : value.substr(1, close - 1);
}

// A "[block]" line: true with the block's name ("" for general), false for a line OpenAL
// Soft rejects, which leaves the block as it was.
bool blockName(const std::string& line, std::string& block) {
  const size_t close = line.find(']');
  if (close == std::string::npos || !trimmed(line.substr(close + 1)).empty()) return false;
  block = line.substr(1, close - 1);
  if (strcasecmp(block.c_str(), "general") == 0) block.clear();
  return true;
}

}  // namespace

std::vector<std::string> soundConfigFiles(const EnvironmentLookup& environment, const std::string& programFolder) {
  std::vector<std::string> files = {"/etc/openal/alsoft.conf"};
  // The first folder of XDG_CONFIG_DIRS is the most important, so it is read last.
  const char* const dirs = environment("XDG_CONFIG_DIRS");
  std::string list = isSet(dirs) ? dirs : "/etc/xdg";
  for (;;) {
    const size_t colon = list.rfind(':');
    const std::string folder = colon == std::string::npos ? list : list.substr(colon + 1);
    if (!folder.empty() && folder[0] == '/') files.push_back(folder + (folder.back() == '/' ? "" : "/") + "alsoft.conf");
    if (colon == std::string::npos) break;
    list.erase(colon);
  }
  const char* const home = environment("HOME");
  if (isSet(home)) files.push_back(std::string(home) + "/.alsoftrc");
  const char* const configHome = environment("XDG_CONFIG_HOME");
  if (isSet(configHome)) {
    files.push_back(std::string(configHome) + "/alsoft.conf");
  } else if (isSet(home)) {
    files.push_back(std::string(home) + "/.config/alsoft.conf");
  }
  if (!programFolder.empty()) files.push_back(programFolder + "/alsoft.conf");
  const char* const named = environment("ALSOFT_CONF");
  if (isSet(named)) files.push_back(named);
  return files;
}

void readSoundConfigFile(const std::string& path, const EnvironmentLookup& environment, SoundOutputConfig& config) {
  std::ifstream file(path);
  std::string block;
  for (std::string line; std::getline(file, line);) {
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (line[0] == '[') {
      blockName(line, block);
      continue;
    }
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = (block.empty() ? "" : block + "/") + trimmed(line.substr(0, equals));
    const std::string value = expanded(unquoted(trimmed(line.substr(equals + 1))), environment);
    if (key == "drivers") config.drivers = value;
    if (key == "wave/file") config.waveHasFile = !value.empty();
  }
}

SoundOutputConfig soundOutputConfig(const EnvironmentLookup& environment, const std::string& programFolder) {
  SoundOutputConfig config;
  for (const std::string& path : soundConfigFiles(environment, programFolder)) {
    readSoundConfigFile(path, environment, config);
  }
  const char* const drivers = environment("ALSOFT_DRIVERS");
  if (isSet(drivers)) config.drivers = drivers;
  return config;
}

// Each name moves to the next place of the list; "-name" takes it out. Only names not yet
// placed are looked for, so a repeated name does nothing. Unless the list ends in an empty
// name (a trailing ',', or an empty list), what was not named is left out.
std::vector<std::string> soundOutputOrder(const std::string& drivers) {
  std::vector<std::string> order(builtInOrder.begin(), builtInOrder.end());
  size_t placed = 0;
  bool onlyNamed = false;
  size_t start = 0;
  for (;;) {
    const size_t comma = drivers.find(',', start);
    std::string name = trimmed(drivers.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    const bool remove = !name.empty() && name[0] == '-';
    if (remove) name.erase(0, 1);
    onlyNamed = !name.empty();
    const auto found = std::find(order.begin() + static_cast<std::ptrdiff_t>(placed), order.end(), name);
    if (!name.empty() && found != order.end()) {
      if (remove) {
        order.erase(found);
      } else {
        std::rotate(order.begin() + static_cast<std::ptrdiff_t>(placed), found, found + 1);
        ++placed;
      }
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (onlyNamed) order.resize(placed);
  return order;
}

bool soundConfigTriesPulse(const SoundOutputConfig& config) {
  for (const std::string& output : soundOutputOrder(config.drivers)) {
    if (output == "pulse") return true;
    // These always start and play; JACK and PortAudio start only with their server or library,
    // and the wave writer only with a file to write.
    if (output == "alsa" || output == "sndio" || output == "oss" || output == "null") return false;
    if (output == "wave" && config.waveHasFile) return false;
  }
  return false;
}

bool soundConfigTriesPulse() {
  // OpenAL Soft looks for an alsoft.conf beside the program too.
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
  const std::string path = length > 0 && length < static_cast<ssize_t>(sizeof program)
                               ? std::string(program, static_cast<size_t>(length))
                               : "";
  const std::string folder = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
  return soundConfigTriesPulse(soundOutputConfig([](const char* name) { return std::getenv(name); }, folder));
}
