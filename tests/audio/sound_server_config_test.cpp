// Whether OpenAL Soft would try a PulseAudio server, read from its driver list and its
// configuration files as it reads them: the game waits for the server only then. Each case was
// tried against OpenAL Soft 1.19 itself (ALSOFT_LOGLEVEL=3 names the outputs it starts).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "audio/sound_server_config.h"

namespace {

// A made-up environment: only the names given are set.
EnvironmentLookup environmentOf(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(SoundServerConfig, PulseAudioIsTriedOnlyWhereTheDriverListReachesIt) {
  struct Case {
    const char* drivers;
    bool waveHasFile;
    bool triesPulse;
  };
  const Case cases[] = {
      {"", false, true},                // every output, JACK first, which starts only with its server
      {"pulse", false, true},
      {"pulse,alsa", false, true},
      {" pulse , alsa ", false, true},  // spaces around a name are not part of it
      {"alsa", false, false},           // a list without it never reaches it
      {"alsa,pulse", false, false},     // ALSA always starts, so PulseAudio is never reached
      {"oss,", false, false},           // first, then the rest: OSS starts
      {"null", false, false},
      {"-pulse,", false, false},        // every output but PulseAudio
      {"-pulse", false, false},         // no list after it: no output at all
      {"-alsa,", false, true},
      {"- pulse,", false, true},        // "- pulse" is no output's name; the rest follow
      {"pulse,-pulse,", false, true},   // a name already placed is not taken out again
      {"jack,pulse", false, true},
      {"port,pulse", false, true},      // PortAudio starts only with its library
      {"wave,pulse", false, true},      // the wave writer without a file plays nothing
      {"wave,pulse", true, false},
      {"wave,", true, false},
      {"nosuch", false, false},         // unknown names are passed over, and nothing else is listed
      {"nosuch,", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(soundConfigTriesPulse(SoundOutputConfig{c.drivers, c.waveHasFile}), c.triesPulse)
        << "drivers '" << c.drivers << "'" << (c.waveHasFile ? " with a wave file" : "");
  }
}

TEST(SoundServerConfig, TheFilesAreReadInOpenalSoftsOrder) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::string programFolder;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{}, "", {"/etc/openal/alsoft.conf", "/etc/xdg/alsoft.conf"}},
      {{{"HOME", "/h"}},
       "/opt/game",
       {"/etc/openal/alsoft.conf", "/etc/xdg/alsoft.conf", "/h/.alsoftrc", "/h/.config/alsoft.conf",
        "/opt/game/alsoft.conf"}},
      // The first of XDG_CONFIG_DIRS matters most, so it comes last; relative folders are passed over.
      {{{"XDG_CONFIG_DIRS", "/a:rel:/b/::/c"}, {"XDG_CONFIG_HOME", "/cfg"}, {"ALSOFT_CONF", "/named.conf"}},
       "",
       {"/etc/openal/alsoft.conf", "/c/alsoft.conf", "/b/alsoft.conf", "/a/alsoft.conf", "/cfg/alsoft.conf",
        "/named.conf"}},
      {{{"HOME", ""}, {"XDG_CONFIG_DIRS", ""}, {"XDG_CONFIG_HOME", ""}, {"ALSOFT_CONF", ""}},
       "",
       {"/etc/openal/alsoft.conf", "/etc/xdg/alsoft.conf"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> files = soundConfigFiles(environmentOf(c.environment), c.programFolder);
    std::string seen;
    for (const std::string& file : files) seen += file + " ";
    EXPECT_EQ(files, c.files) << "read: " << seen;
  }
}

std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(SoundServerConfig, AFileSaysWhatOpenalSoftReadsInIt) {
  struct Case {
    const char* text;
    std::string drivers;
    bool waveHasFile;
  };
  const Case cases[] = {
      {"[general]\ndrivers = alsa\n", "alsa", false},
      {"drivers=alsa\n", "alsa", false},  // before any block: general
      {"  drivers   =   pulse , alsa   # the usual\n", "pulse , alsa", false},
      {"drivers = \"wave\"\n", "wave", false},
      {"drivers = 'wave' \n", "wave", false},
      {"[GENERAL]\ndrivers = null\n", "null", false},
      {"[alsa]\ndrivers = null\n", "", false},       // an option of another block
      {"[ general ]\ndrivers = null\n", "", false},  // a block of that very name
      {"x/drivers = null\n", "", false},
      {"drivers = null\ndrivers = oss\n", "oss", false},  // the last one holds
      {"drivers\n", "", false},
      {"drivers = ${NOPE}$$x\n", "$x", false},
      {"[wave]\nfile = /tmp/heard.wav\n", "", true},
      {"wave/file = /tmp/heard.wav\n", "", true},
      {"[wave]\nfile =\n", "", false},
      {"[wave]\nfile = $NOPE\n", "", false},  // unset: empty
      {"[wave]\nfile = $HOME/heard.wav\n", "", true},
      {"[wave]\n[general] stray\nfile = x.wav\n", "", true},  // a bad block line changes no block
      {"[wave]\nfile = x.wav\n[general]\ndrivers = wave,\n", "wave,", true},
  };
  for (const Case& c : cases) {
    SoundOutputConfig config;
    readSoundConfigFile(writeFile("sound_config_case.conf", c.text), environmentOf({{"HOME", "/h"}}), config);
    EXPECT_EQ(config.drivers, c.drivers) << "file:\n" << c.text;
    EXPECT_EQ(config.waveHasFile, c.waveHasFile) << "file:\n" << c.text;
  }
}

TEST(SoundServerConfig, TheLaterFileAndThenTheEnvironmentHaveTheLastWord) {
  ASSERT_EQ(std::system(("mkdir -p " + testing::TempDir() + "sound_config_home").c_str()), 0);
  writeFile("sound_config_home/.alsoftrc", "[general]\ndrivers = alsa\n[wave]\nfile = a.wav\n");
  const std::string named = writeFile("sound_config_named.conf", "drivers = pulse\n");
  struct Case {
    const char* drivers;  // ALSOFT_DRIVERS, or null where unset
    bool triesPulse;
  };
  const Case cases[] = {{nullptr, true}, {"", true}, {"alsa", false}, {"wave", false}};
  for (const Case& c : cases) {
    std::map<std::string, std::string> environment = {{"HOME", testing::TempDir() + "sound_config_home"},
                                                      {"ALSOFT_CONF", named}};
    if (c.drivers != nullptr) environment["ALSOFT_DRIVERS"] = c.drivers;
    const SoundOutputConfig config = soundOutputConfig(environmentOf(environment), "");
    EXPECT_TRUE(config.waveHasFile) << "the wave file of the earlier file was lost";
    EXPECT_EQ(soundConfigTriesPulse(config), c.triesPulse)
        << "ALSOFT_DRIVERS " << (c.drivers ? c.drivers : "unset") << ": drivers read '" << config.drivers << "'";
  }
}

}  // namespace
