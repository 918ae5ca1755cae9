#pragma once
// A GLShader that reports unreadable files and compile or link failures as
// exceptions naming the file, and caches uniform locations by slot.
#include <nanogui/glutil.h>

#include <array>
#include <string>

class ShaderProgram : public nanogui::GLShader {
 public:
  ShaderProgram() { slotLocations.fill(kUnknown); }

  // Reads the files, compiles and links; throws std::runtime_error on any failure.
  bool initFromFiles(const std::string& name, const std::string& vertexFile,
                     const std::string& fragmentFile, const std::string& geometryFile = "");

  // Location of a uniform. A slot of 0 or more caches it for the program's life;
  // slot -1 looks it up by name every time.
  GLint uniform(const std::string& name, int slot, bool warn);
  using nanogui::GLShader::uniform;

  static constexpr int kSlots = 16;

 private:
  static constexpr GLint kUnknown = -2;
  std::array<GLint, kSlots> slotLocations;
};

// Where the shaders folder is: the working directory's first, then the installed one.
std::string shaderPath(const std::string& file);
