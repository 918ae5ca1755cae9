#pragma once
#include <string>

// Writes "Caught a fatal error: " and the message to standard error and shows
// it in the desktop's message box, when there is a display and a box tool.
void reportFatalError(const std::string& message);
