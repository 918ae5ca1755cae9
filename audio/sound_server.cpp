#include "audio/sound_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string expectedServerSocket(const char* pulseServer, const char* runtimeDir, const char* drivers) {
  // A driver list without pulse (or one that only excludes it) never reaches a server.
  if (drivers != nullptr && *drivers != '\0') {
    const std::string list(drivers);
    if (list.find("pulse") == std::string::npos || list.find("-pulse") != std::string::npos) return "";
  }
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

bool soundServerMissing() {
  const std::string socketPath =
      expectedServerSocket(std::getenv("PULSE_SERVER"), std::getenv("XDG_RUNTIME_DIR"), std::getenv("ALSOFT_DRIVERS"));
  return !socketPath.empty() && !serverSocketAnswers(socketPath);
}
