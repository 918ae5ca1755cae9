#include "render/shader_program.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

std::string readShaderFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Cannot read shader file \"" + path + "\"");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("Cannot read shader file \"" + path + "\"");
  return text.str();
}

// nanogui prints the driver's log and throws a bare message; compiling once here
// first puts the log and the file name into the error the player sees.
void checkCompiles(GLenum type, const std::string& source, const std::string& path) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {0};
    glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("Shader \"" + path + "\" does not compile:\n" + log);
  }
  glDeleteShader(shader);
}

bool isDirectory(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool ShaderProgram::initFromFiles(const std::string& name, const std::string& vertexFile,
                                  const std::string& fragmentFile, const std::string& geometryFile) {
  const std::string vertexPath = shaderPath(vertexFile);
  const std::string fragmentPath = shaderPath(fragmentFile);
  const std::string vertex = readShaderFile(vertexPath);
  const std::string fragment = readShaderFile(fragmentPath);
  const std::string geometry = geometryFile.empty() ? "" : readShaderFile(shaderPath(geometryFile));
  checkCompiles(GL_VERTEX_SHADER, vertex, vertexPath);
  checkCompiles(GL_FRAGMENT_SHADER, fragment, fragmentPath);
  try {
    return init(name, vertex, fragment, geometry);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error("Program \"" + name + "\" (" + fragmentPath + "): " + e.what());
  }
}

GLint ShaderProgram::uniform(const std::string& name, int slot, bool warn) {
  if (slot < 0 || slot >= kSlots) return nanogui::GLShader::uniform(name, warn);
  GLint& cached = slotLocations[static_cast<size_t>(slot)];
  if (cached == kUnknown) cached = nanogui::GLShader::uniform(name, warn);
  return cached;
}

std::string shaderPath(const std::string& file) {
  // `file` names the folder as well ("shaders/x.glsl").
  if (isDirectory("shaders")) return file;
#ifdef SHAFTBALL_DATA_DIR
  const std::string installed = std::string(SHAFTBALL_DATA_DIR) + "/" + file;
  if (isDirectory(std::string(SHAFTBALL_DATA_DIR) + "/shaders")) return installed;
#endif
  return file;
}
