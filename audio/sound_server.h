#pragma once
// OpenAL Soft settles at its first call which of its outputs it uses for the whole run: a
// PulseAudio server (or PipeWire's stand-in for one) that is not up then is never tried again,
// even once it is. So while the server the environment names does not answer, the game makes
// no OpenAL call at all.
#include <string>

// The socket of the server OpenAL Soft would talk to, from PULSE_SERVER, XDG_RUNTIME_DIR and
// ALSOFT_DRIVERS as given (null where unset); empty where no such server is expected or its
// address is not a local socket.
std::string expectedServerSocket(const char* pulseServer, const char* runtimeDir, const char* drivers);
// True when something listens on the socket; a server too busy to take the call counts too.
bool serverSocketAnswers(const std::string& path);
// From the environment: a server is expected and does not answer.
bool soundServerMissing();
