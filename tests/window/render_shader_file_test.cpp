// A shader file that cannot be read, compiled or linked stops the start with an
// error that names the file and carries the driver's own words.
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tests/window/screen_fixture.h"

namespace {

const char* const kVertex =
    "#version 330 core\n"
    "in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";
const char* const kFragment =
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1.0); }\n";
const char* const kBrokenFragment =
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() { color = vec4(1.0) }\n";
// Compiles on its own, but calls a function that no stage defines.
const char* const kUnlinkableFragment =
    "#version 330 core\n"
    "out vec4 color;\n"
    "vec4 shade();\n"
    "void main() { color = shade(); }\n";

// What the driver itself says about a fragment source, compiled outside the program.
std::string driverCompileLog(const char* source) {
  const GLuint shader = glCreateShader(GL_FRAGMENT_SHADER);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  char log[2048] = {0};
  glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
  glDeleteShader(shader);
  return log;
}

std::string driverLinkLog(const char* vertexSource, const char* fragmentSource) {
  const GLuint program = glCreateProgram();
  for (const auto& [type, source] : {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);
  }
  glLinkProgram(program);
  char log[2048] = {0};
  glGetProgramInfoLog(program, sizeof(log) - 1, nullptr, log);
  glDeleteProgram(program);
  return log;
}

// The game screen supplies the GL context; the files live in a folder of their own.
class ShaderFileTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    char pattern[] = "/tmp/shaftball-shaders-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    vertexPath = write("vertex.glsl", kVertex);
  }
  void TearDown() override {
    for (const std::string& file : written) std::remove(file.c_str());
    std::remove(folder.c_str());
    ScreenTest::TearDown();
  }
  std::string write(const std::string& name, const char* text) {
    const std::string path = folder + "/" + name;
    std::ofstream(path) << text;
    written.push_back(path);
    return path;
  }
  // The message of the error loading throws, or "" when it loads.
  std::string loadError(const std::string& vertex, const std::string& fragment) {
    ShaderProgram program;
    try {
      program.initFromFiles("test_sh", vertex, fragment, "");
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }

  std::string folder;
  std::string vertexPath;
  std::vector<std::string> written;
};

TEST_F(ShaderFileTest, AWellFormedPairLoads) {
  EXPECT_EQ(loadError(vertexPath, write("good.glsl", kFragment)), "");
}

TEST_F(ShaderFileTest, AMissingFileIsAnErrorNamingIt) {
  const std::string missing = folder + "/missing.glsl";
  EXPECT_NE(loadError(vertexPath, missing).find(missing), std::string::npos);
  EXPECT_NE(loadError(missing, write("good.glsl", kFragment)).find(missing), std::string::npos);
}

TEST_F(ShaderFileTest, ADirectoryInPlaceOfAFileIsAnErrorNamingIt) {
  const std::string message = loadError(vertexPath, folder);
  EXPECT_NE(message.find(folder), std::string::npos) << message;
}

TEST_F(ShaderFileTest, ASyntaxErrorIsAnErrorNamingTheFileWithTheDriverLog) {
  const std::string broken = write("broken.glsl", kBrokenFragment);
  const std::string log = driverCompileLog(kBrokenFragment);
  ASSERT_FALSE(log.empty());
  const std::string message = loadError(vertexPath, broken);
  EXPECT_NE(message.find(broken), std::string::npos) << message;
  EXPECT_NE(message.find(log), std::string::npos) << message;
}

TEST_F(ShaderFileTest, ALinkFailureIsAnErrorNamingTheFileWithTheDriverLog) {
  const std::string unlinkable = write("unlinkable.glsl", kUnlinkableFragment);
  const std::string log = driverLinkLog(kVertex, kUnlinkableFragment);
  ASSERT_FALSE(log.empty());
  const std::string message = loadError(vertexPath, unlinkable);
  EXPECT_NE(message.find(unlinkable), std::string::npos) << message;
  EXPECT_NE(message.find(log), std::string::npos) << message;
}

}  // namespace
