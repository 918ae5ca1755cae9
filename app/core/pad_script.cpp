/*
 * Parses a pad script into timed states and looks up the state for a game time. The text is cut at
 * spaces into entries, each entry at its colon into time and state, and the state at '+' into
 * controls that are matched against two name tables. The first failure stops the parse, and its
 * reason travels up through `error`, where the entry's number is put before it.
 */
#include "app/core/pad_script.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace {

struct ButtonName {
  const char* name;
  bool PadState::*field;
};

struct AxisName {
  const char* name;
  float PadState::*field;
  double lowest;
};

const ButtonName kButtons[] = {
    {"south", &PadState::south}, {"start", &PadState::start}, {"back", &PadState::back},
    {"rb", &PadState::rightShoulder}, {"left", &PadState::dpadLeft}, {"right", &PadState::dpadRight},
};

const AxisName kAxes[] = {
    {"lx", &PadState::leftX, -1.0}, {"rx", &PadState::rightX, -1.0},
    {"ry", &PadState::rightY, -1.0}, {"rt", &PadState::rightTrigger, 0.0},
};

bool fail(std::string& error, const char* why) {
  error = why;
  return false;
}

// Seven whole digits hold any game time a run can reach.
constexpr size_t kMaxWholeDigits = 7;

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t begin = 0;
  for (;;) {
    const size_t end = text.find(separator, begin);
    // With no separator left, `end` is npos and the count runs past the text, so substr takes the
    // rest. Two separators in a row give an empty part, which parseEntry or parseControl refuses.
    parts.push_back(text.substr(begin, end - begin));
    if (end == std::string::npos) return parts;
    begin = end + 1;
  }
}

bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Digits with at most one point between digits; no sign, no exponent, no locale.
bool parseUnsigned(const std::string& text, double& value) {
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  // A missing point counts as a fraction of 0, but "3." leaves an empty fraction and ".5" an empty
  // whole part, and both fail. "1.2.3" fails because its fraction still holds a point.
  const std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
  if (!allDigits(whole) || !allDigits(fraction) || whole.size() > kMaxWholeDigits) return false;
  value = 0.0;
  for (const char c : whole) value = value * 10.0 + (c - '0');
  double scale = 0.1;
  for (const char c : fraction) {
    value += (c - '0') * scale;
    scale *= 0.1;
  }
  return true;
}

bool parseSigned(const std::string& text, double& value) {
  // One minus at most is taken off, so "--1" and a lone "-" fail in parseUnsigned.
  const bool negative = !text.empty() && text[0] == '-';
  if (!parseUnsigned(negative ? text.substr(1) : text, value)) return false;
  if (negative) value = -value;
  return true;
}

bool parseControl(const std::string& control, PadState& state, std::string& error) {
  for (const ButtonName& button : kButtons) {
    if (control != button.name) continue;
    state.*button.field = true;
    return true;
  }
  const size_t equals = control.find('=');
  const std::string name = control.substr(0, equals);
  for (const AxisName& axis : kAxes) {
    // A button name with a value, such as "south=1", or an axis without one, such as "lx", matches
    // neither table and ends as an unknown control.
    if (equals == std::string::npos || name != axis.name) continue;
    double value = 0.0;
    if (!parseSigned(control.substr(equals + 1), value)) return fail(error, "an axis value is not a number");
    if (value < axis.lowest || value > 1.0) return fail(error, "an axis value is out of range");
    state.*axis.field = static_cast<float>(value);
    return true;
  }
  return fail(error, "an unknown control");
}

bool parseState(const std::string& text, PadState& state, std::string& error) {
  // Nothing carries over from the entry before: in "30:south 31:rb" south is let go at 31.
  state = PadState{};
  if (text == "none") return true;
  state.present = true;
  if (text == "rest") return true;
  std::vector<std::string> named;
  for (const std::string& control : split(text, '+')) {
    // The name is compared without its value, so "lx=0.5+lx=1" is caught as a repeat.
    const std::string name = control.substr(0, control.find('='));
    if (std::find(named.begin(), named.end(), name) != named.end())
      return fail(error, "a control given twice");
    named.push_back(name);
    if (!parseControl(control, state, error)) return false;
  }
  return true;
}

bool parseEntry(const std::string& text, PadScriptEntry& entry, std::string& error) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return fail(error, "no ':' between time and state");
  if (!parseUnsigned(text.substr(0, colon), entry.time)) return fail(error, "the time is not a number");
  return parseState(text.substr(colon + 1), entry.state, error);
}

}  // namespace

bool parsePadScript(const std::string& text, std::vector<PadScriptEntry>& entries, std::string& error) {
  entries.clear();
  if (text.empty()) return fail(error, "empty");
  if (text.size() > kPadScriptMaxLength) return fail(error, "too long");
  const std::vector<std::string> pieces = split(text, ' ');
  if (pieces.size() > kPadScriptMaxEntries) return fail(error, "too many entries");

  // Entries are gathered here and moved out only when the whole text has parsed, so a failure at
  // the last entry still leaves the caller's list empty.
  std::vector<PadScriptEntry> parsed;
  for (size_t i = 0; i < pieces.size(); ++i) {
    PadScriptEntry entry{};
    std::string why;
    if (!parseEntry(pieces[i], entry, why)) {
      error = "entry " + std::to_string(i + 1) + ": " + why;
      return false;
    }
    // Equal times are refused too: "30:rest 30:south" fails at entry 2. padStateAt needs this
    // order, as it stops at the first entry later than t.
    if (!parsed.empty() && entry.time <= parsed.back().time) {
      error = "entry " + std::to_string(i + 1) + ": the times do not rise";
      return false;
    }
    parsed.push_back(entry);
  }
  entries = std::move(parsed);
  return true;
}

PadState padStateAt(const std::vector<PadScriptEntry>& entries, double t) {
  PadState state;
  for (const PadScriptEntry& entry : entries) {
    // An entry counts from its own time on: at t = 30 the entry for 30 already holds.
    if (entry.time > t) break;
    state = entry.state;
  }
  return state;
}
