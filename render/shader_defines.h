#pragma once
// The game's own figures as GLSL #define lines, made from the constants the C++
// code reads, so that a program and the world never disagree about them.
#include <string>

// One "#define NAME value" line per figure.
std::string gameFigureDefines();

// `source` with `defines` right after its #version line (at the top when it has
// none), followed by a #line directive: the driver's messages keep the file's
// own line numbers.
std::string withDefines(const std::string& source, const std::string& defines);
