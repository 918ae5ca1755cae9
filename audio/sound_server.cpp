#include "audio/sound_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pulse/context.h>
#include <pulse/mainloop.h>

#include "audio/sound_server_config.h"

namespace {

bool isDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The first of PULSE_SERVER's addresses, without the machine it is meant for ("{id}...").
std::string firstAddress(const char* list) {
  std::string address(list);
  const size_t start = address.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  address = address.substr(start, address.find(' ', start) - start);
  if (address[0] == '{') {
    const size_t end = address.find('}');
    address = end == std::string::npos ? "" : address.substr(end + 1);
  }
  return address;
}

}  // namespace

std::string expectedServerSocket(const char* pulseServer, const char* runtimeDir) {
  if (pulseServer != nullptr && *pulseServer != '\0') {
    const std::string address = firstAddress(pulseServer);
    if (address.rfind("unix:", 0) == 0) return address.substr(5);
    if (!address.empty() && address[0] == '/') return address;
    return "";  // a server elsewhere on the network: whether it answers is OpenAL Soft's to find out
  }
  // The server's folder stays there after it ends; without it, this session has none.
  if (runtimeDir != nullptr && *runtimeDir != '\0' && isDirectory(std::string(runtimeDir) + "/pulse")) {
    return std::string(runtimeDir) + "/pulse/native";
  }
  return "";
}

bool serverSocketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return true;  // not ours to judge
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return true;
  const bool answers = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
                       errno == EAGAIN || errno == EINPROGRESS;
  close(probe);
  return answers;
}

bool pulseServerAnswers(std::chrono::milliseconds limit) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + limit;
  pa_mainloop* const loop = pa_mainloop_new();
  if (loop == nullptr) return false;
  pa_context* const context = pa_context_new(pa_mainloop_get_api(loop), "Shaftball");
  bool ready = false;
  // The server is looked for as OpenAL Soft's own connection looks for it; none is started.
  if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(context);
      ready = state == PA_CONTEXT_READY;
      if (ready || !PA_CONTEXT_IS_GOOD(state)) break;
      const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
      if (left <= 0) break;
      if (pa_mainloop_prepare(loop, static_cast<int>(left)) < 0 || pa_mainloop_poll(loop) < 0 ||
          pa_mainloop_dispatch(loop) < 0) {
        break;
      }
    }
    pa_context_disconnect(context);
  }
  if (context != nullptr) pa_context_unref(context);
  pa_mainloop_free(loop);
  return ready;
}

bool soundServerMissing() {
  if (!soundConfigTriesPulse()) return false;
  const std::string socketPath = expectedServerSocket(std::getenv("PULSE_SERVER"), std::getenv("XDG_RUNTIME_DIR"));
  if (socketPath.empty()) return false;
  // Nothing listening is told at once; only a socket something listens on needs the greeting.
  return !serverSocketAnswers(socketPath) || !pulseServerAnswers(serverAnswerLimit);
}
