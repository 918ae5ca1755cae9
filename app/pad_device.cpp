#include "app/pad_device.h"

#include <nanogui/opengl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/pad_script.h"

namespace {

// The pad in use, or -1. Joystick events arrive while the toolkit polls its events.
int activePad = -1;
bool deviceStarted = false;
bool mappingRejected = false;

int firstGamepadOtherThan(int skipped) {
  for (int jid = GLFW_JOYSTICK_1; jid <= GLFW_JOYSTICK_LAST; ++jid)
    if (jid != skipped && glfwJoystickIsGamepad(jid)) return jid;
  return -1;
}

void joystickChanged(int jid, int event) {
  // The first gamepad present stays in use until it goes; then the next one takes over.
  if (event == GLFW_CONNECTED && activePad < 0 && glfwJoystickIsGamepad(jid)) activePad = jid;
  if (event == GLFW_DISCONNECTED && jid == activePad) activePad = firstGamepadOtherThan(jid);
}

void startDevice() {
  if (deviceStarted) return;
  deviceStarted = true;
  if (const char* mappings = std::getenv("SDL_GAMECONTROLLERCONFIG")) addGamepadMappings(mappings);
  glfwSetJoystickCallback(joystickChanged);
  activePad = firstGamepadOtherThan(-1);
}

// GLFW passes over most lines it cannot read without a word, so each line is
// checked first: a GUID of 32 hex digits, a name, then fields "name:value".
bool isMappingLine(const std::string& line) {
  constexpr size_t kGuidLength = 32;
  if (line.size() <= kGuidLength || line[kGuidLength] != ',') return false;
  for (size_t i = 0; i < kGuidLength; ++i)
    if (!std::isxdigit(static_cast<unsigned char>(line[i]))) return false;
  const size_t nameEnd = line.find(',', kGuidLength + 1);
  return nameEnd != std::string::npos && line.find(':', nameEnd) != std::string::npos;
}

bool holdsOnlyMappings(const std::string& text) {
  bool found = false;
  size_t begin = 0;
  while (begin < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", begin), text.size());
    const std::string line = text.substr(begin, end - begin);
    begin = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (!isMappingLine(line)) return false;
    found = true;
  }
  return found;
}

void noteRejectedMapping(int /*code*/, const char* /*description*/) { mappingRejected = true; }

std::vector<PadScriptEntry> scriptEntries;

PadState readScriptedPad(double gameTime) { return padStateAt(scriptEntries, gameTime); }

}  // namespace

bool addGamepadMappings(const char* text) {
  bool taken = holdsOnlyMappings(text);
  if (taken) {
    // The toolkit's own error report would add a second line; this one says it all.
    mappingRejected = false;
    const GLFWerrorfun previous = glfwSetErrorCallback(noteRejectedMapping);
    taken = glfwUpdateGamepadMappings(text) == GLFW_TRUE && !mappingRejected;
    glfwSetErrorCallback(previous);
  }
  if (!taken) std::fprintf(stderr, "Ignoring SDL_GAMECONTROLLERCONFIG: it holds no gamepad mapping\n");
  return taken;
}

PadState padStateOf(const GLFWgamepadstate& pad) {
  PadState state;
  state.present = true;
  state.leftX = pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X];
  state.rightX = pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_X];
  state.rightY = pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_Y];
  // GLFW reports a trigger from -1 at rest to 1 pulled all the way.
  state.rightTrigger = (pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] + 1.0f) * 0.5f;
  state.south = pad.buttons[GLFW_GAMEPAD_BUTTON_A] == GLFW_PRESS;
  state.start = pad.buttons[GLFW_GAMEPAD_BUTTON_START] == GLFW_PRESS;
  state.back = pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS;
  state.rightShoulder = pad.buttons[GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER] == GLFW_PRESS;
  state.dpadLeft = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_LEFT] == GLFW_PRESS;
  state.dpadRight = pad.buttons[GLFW_GAMEPAD_BUTTON_DPAD_RIGHT] == GLFW_PRESS;
  return state;
}

PadState readDevicePad(double /*gameTime*/) {
  startDevice();
  GLFWgamepadstate pad;
  if (activePad < 0 || glfwGetGamepadState(activePad, &pad) != GLFW_TRUE) return PadState{};
  return padStateOf(pad);
}

PadReader padReaderFromEnvironment() {
  const char* text = std::getenv("SHAFTBALL_PAD_SCRIPT");
  if (text == nullptr) return readDevicePad;
  std::string error;
  if (!parsePadScript(text, scriptEntries, error)) {
    std::fprintf(stderr, "Ignoring SHAFTBALL_PAD_SCRIPT: %s\n", error.c_str());
    return readDevicePad;
  }
  return readScriptedPad;
}
