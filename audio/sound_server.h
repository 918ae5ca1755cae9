#pragma once
// OpenAL Soft settles at its first call which of its outputs it uses for the whole run: a
// PulseAudio server (or PipeWire's stand-in for one) that is not up then is never tried again,
// even once it is. So where OpenAL Soft's configuration would try PulseAudio and the server the
// environment names does not answer as a PulseAudio server, the game makes no OpenAL call at all.
#include <chrono>
#include <string>

// How long a server has to answer before it counts as hung; a working one answers in milliseconds.
constexpr std::chrono::milliseconds serverAnswerLimit{1500};

// The socket of the server OpenAL Soft would talk to, from PULSE_SERVER and XDG_RUNTIME_DIR as
// given (null where unset); empty where no such server is expected or its address is not a
// local socket.
std::string expectedServerSocket(const char* pulseServer, const char* runtimeDir);
// True when something listens on the socket; a server too busy to take the call counts too.
bool serverSocketAnswers(const std::string& path);
// True when the server PulseAudio's own client library finds from the environment completes
// its greeting within `limit`: a process that takes the call and never answers does not.
bool pulseServerAnswers(std::chrono::milliseconds limit);
// From the environment and OpenAL Soft's configuration: it would try a PulseAudio server, one
// is expected, and it does not answer.
bool soundServerMissing();
