#include "render/shader_program.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "render/shader_defines.h"

namespace fs = std::filesystem;

namespace {

std::string readShaderFile(const std::string& path) {
  const std::string cannotRead = "Cannot read shader file \"" + path + "\"";
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) throw std::runtime_error(cannotRead);
  // Opening a named pipe waits for a writer and a device may never end: only a
  // regular file is opened at all.
  if (!fs::is_regular_file(status)) throw std::runtime_error(cannotRead + ": not a regular file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(cannotRead);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error(cannotRead);
  return text.str();
}

// nanogui prints the driver's log and throws a bare message, and it quietly
// skips an empty stage (a folder read as a file, an empty file). Compiling and
// linking once here first catches both and puts the log and the file name into
// the error the player sees; it costs a second compile at start only.
GLuint compileChecked(GLenum type, const std::string& source, const std::string& path) {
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
  return shader;
}

void checkProgramBuilds(const std::string& name, const std::string& vertex, const std::string& vertexPath,
                const std::string& fragment, const std::string& fragmentPath) {
  const GLuint vertexShader = compileChecked(GL_VERTEX_SHADER, vertex, vertexPath);
  GLuint fragmentShader = 0;
  try {
    fragmentShader = compileChecked(GL_FRAGMENT_SHADER, fragment, fragmentPath);
  } catch (...) {
    glDeleteShader(vertexShader);
    throw;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glLinkProgram(program);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  char log[2048] = {0};
  if (ok != GL_TRUE) glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
  glDeleteProgram(program);
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  if (ok != GL_TRUE)
    throw std::runtime_error("Program \"" + name + "\" (" + vertexPath + ", " + fragmentPath +
                             ") does not link:\n" + log);
}

bool isDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

// Every program sees the game's own figures under the same names.
std::string readProgramFile(const std::string& path) {
  return withDefines(readShaderFile(path), gameFigureDefines());
}

}  // namespace

bool ShaderProgram::initFromFiles(const std::string& name, const std::string& vertexFile,
                                  const std::string& fragmentFile, const std::string& geometryFile) {
  const std::string vertexPath = shaderPath(vertexFile);
  const std::string fragmentPath = shaderPath(fragmentFile);
  const std::string vertex = readProgramFile(vertexPath);
  const std::string fragment = readProgramFile(fragmentPath);
  const std::string geometry = geometryFile.empty() ? "" : readProgramFile(shaderPath(geometryFile));
  checkProgramBuilds(name, vertex, vertexPath, fragment, fragmentPath);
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
#ifdef SHAFTBALL_DATA_FROM_BIN
  // Installed: the data folder lies at the same place relative to the binary
  // (bin/ and share/shaftball/, or games/ and share/games/shaftball/ in the
  // Debian package) wherever the prefix was unpacked or moved to.
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    const fs::path data = exe.parent_path() / SHAFTBALL_DATA_FROM_BIN;
    if (isDirectory(data / "shaders")) return (data / file).string();
  }
#endif
#ifdef SHAFTBALL_DATA_DIR
  if (isDirectory(fs::path(SHAFTBALL_DATA_DIR) / "shaders")) return (fs::path(SHAFTBALL_DATA_DIR) / file).string();
#endif
  return file;
}
