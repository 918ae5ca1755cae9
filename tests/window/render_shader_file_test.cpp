// A shader file that cannot be read, compiled or linked stops the start with an
// error that names the file and carries the driver's own words.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>

#include "render/shader_defines.h"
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

// Uses the game's own figures, which no line of it defines.
const char* const kFiguresFragment =
    "#version 330 core\n"
    "out vec4 color;\n"
    "void main() {\n"
    "  float seconds = INTRO_LENGTH + COUNTDOWN_LENGTH + SPAWN_PERIOD + SPAWN_WINDOW;\n"
    "  float sizes = PLAYER_DIAMETER + BLOCK_SIZE + OBJECT_SIZE + LAYOUT_PICTURE_HEIGHT;\n"
    "  int codes = KIND_LOOSE + KIND_SPAWNER + KIND_PLAYER + KIND_GOAL + SHAPE_TRIANGLE + SHAPE_BOX + SHAPE_CIRCLE\n"
    "            + KIND_BASE_OF(KIND_GOAL + 4);\n"
    "  color = vec4(seconds, sizes, float(codes), 1.0);\n"
    "}\n";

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

// A named pipe would hold the start until something wrote to it, and a device
// may never end: the load refuses anything but a regular file, at once.
TEST_F(ShaderFileTest, APathThatIsNoRegularFileIsRefusedAtOnceNamingIt) {
  const std::string pipe = folder + "/pipe.glsl";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  written.push_back(pipe);
  for (const std::string& path : {pipe, folder, std::string("/dev/null")}) {
    // No GL call is made before both files are read, so the load can run aside.
    std::future<std::string> message =
        std::async(std::launch::async, [&] { return loadError(vertexPath, path); });
    if (message.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      std::ofstream{pipe};  // a writer lets the blocked open return
      FAIL() << "loading " << path << " did not return";
    }
    const std::string text = message.get();
    EXPECT_NE(text.find("\"" + path + "\""), std::string::npos) << text;
    EXPECT_NE(text.find("not a regular file"), std::string::npos) << text;
  }
}

TEST_F(ShaderFileTest, EveryProgramSeesTheGamesOwnFigures) {
  EXPECT_EQ(loadError(vertexPath, write("figures.glsl", kFiguresFragment)), "");
}

// The figures go after the version line, which must come first; the #line
// after them keeps the driver's line numbers those of the file.
TEST(ShaderDefines, GoRightAfterTheVersionLineAndKeepTheFilesLineNumbers) {
  const struct {
    const char* source;
    const char* expected;
  } cases[] = {
      {"#version 330 core\nvoid main() {}\n", "#version 330 core\n#define X 1\n#line 2\nvoid main() {}\n"},
      {"// a program\n  #version 330 core\nout vec4 c;\n",
       "// a program\n  #version 330 core\n#define X 1\n#line 3\nout vec4 c;\n"},
      {"#version 330 core", "#version 330 core\n#define X 1\n"},
      {"void main() {}\n", "#define X 1\n#line 1\nvoid main() {}\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(withDefines(c.source, "#define X 1\n"), c.expected) << c.source;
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
