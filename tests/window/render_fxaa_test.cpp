// The FXAA program against the plain copy on the same picture: a hard,
// slightly slanted edge comes out straighter, and flat areas come out as the
// copy leaves them, at the scales that stretch the picture and at full size,
// with either filtering.
#include <cmath>
#include <string>

#include "render/core/geometry.h"
#include "tests/window/render_helpers.h"

namespace {

using nanogui::Vector2i;

const char* const kQuadVertex =
    "#version 330 core\n"
    "in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";
// Dark below a line through `centre` at the given slope, light above; no smoothing.
const char* const kHardEdgeFragment =
    "#version 330 core\n"
    "uniform vec2 normal;\n"
    "uniform vec2 centre;\n"
    "out vec4 color;\n"
    "void main() {\n"
    "  float above = step(0.0, dot(gl_FragCoord.xy - centre, normal));\n"
    "  color = vec4(vec3(0.1 + 0.8 * above), 1.0);\n"
    "}\n";

struct EdgeCase {
  const char* name;
  int scaleIndex;
  float degrees;
  bool linear;  // the filtering check box
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

const EdgeCase kEdges[] = {
    {"LowestShallow", 1, 8.0f, true},        {"LowestSteeper", 1, 20.0f, true},
    {"LowShallow", 2, 8.0f, true},           {"LowSteeper", 2, 20.0f, true},
    {"MediumShallow", 3, 8.0f, true},        {"LowestShallowNearest", 1, 8.0f, false},
    {"LowSteeperNearest", 2, 20.0f, false},
};

double luma(const Rgb& c) { return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0; }

// How far the edge strays from a straight line, in window pixels: in each
// column the height where luma crosses half way, and the RMS distance of
// those heights from their least-squares line.
double staircase(const Picture& p, int fromX, int toX, int fromY, int toY) {
  std::vector<double> xs;
  std::vector<double> ys;
  for (int x = fromX; x < toX; ++x)
    for (int y = fromY; y < toY; ++y) {
      const double below = luma(p.at(x, y)) - 0.5;
      const double above = luma(p.at(x, y + 1)) - 0.5;
      if (below < 0.0 && above >= 0.0) {
        xs.push_back(x);
        ys.push_back(y + below / (below - above));
        break;
      }
    }
  EXPECT_GT(xs.size(), static_cast<size_t>(toX - fromX) * 9 / 10) << "the edge runs through every column";
  const double n = static_cast<double>(xs.size());
  double mx = 0.0, my = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) {
    mx += xs[i] / n;
    my += ys[i] / n;
  }
  double sxy = 0.0, sxx = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) {
    sxy += (xs[i] - mx) * (ys[i] - my);
    sxx += (xs[i] - mx) * (xs[i] - mx);
  }
  const double slope = sxy / sxx;
  double sum = 0.0;
  for (size_t i = 0; i < xs.size(); ++i) {
    const double off = ys[i] - my - slope * (xs[i] - mx);
    sum += off * off;
  }
  return std::sqrt(sum / n);
}

class FxaaTest : public RenderTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    frame();  // the reset path puts the scale back; the case's scale is set after it
    resolutionScale->setSelectedIndex(GetParam().scaleIndex);
    linearFiltering->setChecked(GetParam().linear);
    frames(2);
    edge.init("hard_edge", kQuadVertex, kHardEdgeFragment);
    edge.bind();
    edge.uploadIndices(buildShapeIndices(ShapeGeometry::Quad));
    edge.uploadAttrib("position", buildShapeVertices(ShapeGeometry::Quad, {0.0f, 0.0f}, {1.0f, 1.0f}, 1.0f));
  }
  void TearDown() override {
    edge.free();
    RenderTest::TearDown();
  }

  // The edge, drawn into the target the FXAA pass reads, at the render size.
  void drawEdge(RenderTarget& target, float degrees) {
    const Vector2i render = renderSize();
    target.fitTo(render);
    target.bind();
    glViewport(0, 0, render.x(), render.y());
    edge.bind();
    const float a = degrees * 3.14159265f / 180.0f;
    glUniform2f(edge.uniform("normal"), -std::sin(a), std::cos(a));
    glUniform2f(edge.uniform("centre"), render.x() * 0.5f, render.y() * 0.5f);
    edge.drawIndexed(GL_TRIANGLES, 0, 2);
    target.release();
  }

  // A finishing program run on `input` into the window, as the chain runs it.
  Picture finish(ShaderProgram& program, RenderTarget& input) {
    const Vector2i render = renderSize();
    const Vector2i screenPixels = screenSize();
    const Vector2i viewport = chainViewport(resolutionScale->selectedIndex(), render, screenPixels);
    const Vector2i resolution = render != screenPixels ? screenPixels : render;
    glViewport(0, 0, viewport.x(), viewport.y());
    program.bind();
    input.bindtexture(render, 0, true);
    glUniform1i(program.uniform("u_texture1", 0, false), 0);
    glUniform2f(program.uniform("u_resolution", 1, false), resolution.x(), resolution.y());
    program.drawIndexed(GL_TRIANGLES, 0, 2);
    glFinish();

    Picture p;
    p.width = screen->size().x();
    p.height = screen->size().y();
    p.pixels.resize(static_cast<size_t>(p.width) * p.height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, p.width, p.height, GL_RGB, GL_UNSIGNED_BYTE, p.pixels.data());
    return p;
  }

  nanogui::GLShader edge;
};

TEST_P(FxaaTest, AHardEdgeComesOutStraighterThanTheCopyAndFlatAreasStayAsTheCopyLeavesThem) {
  const EdgeCase& c = GetParam();
  glfwMakeContextCurrent(screen->glfwWindow());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  RenderTarget& input = activeTargetOf(*screen, TargetRole::Fxaa);
  drawEdge(input, c.degrees);
  const Picture copied = finish(screen->render.cpShader, input);
  const Picture smoothed = finish(screen->render.fxaaShader, input);

  const Vector2i area = screenSize();
  const int fromX = area.x() / 2 - 300;
  const int toX = area.x() / 2 + 300;
  const int fromY = area.y() / 2 - 150;
  const int toY = area.y() / 2 + 150;
  const double copyStairs = staircase(copied, fromX, toX, fromY, toY);
  const double fxaaStairs = staircase(smoothed, fromX, toX, fromY, toY);
  // A stretched hard edge strays by about a third to half a pixel after the copy.
  EXPECT_GT(copyStairs, 0.25);
  EXPECT_LT(fxaaStairs, 0.8 * copyStairs) << "copy " << copyStairs << ", FXAA " << fxaaStairs;

  // Well away from the edge both sides keep their colour.
  for (const WindowPoint& p : {WindowPoint{area.x() / 2, area.y() / 8}, WindowPoint{area.x() / 2, area.y() * 7 / 8},
                               WindowPoint{area.x() / 8, area.y() / 2 + 120}}) {
    EXPECT_LE(largestChannelGap(smoothed.at(p.x, p.y), copied.at(p.x, p.y)), 2)
        << "at (" << p.x << ", " << p.y << "): " << smoothed.at(p.x, p.y) << " against " << copied.at(p.x, p.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Picture, FxaaTest, ::testing::ValuesIn(kEdges),
                         [](const ::testing::TestParamInfo<EdgeCase>& test) { return test.param.name; });

}  // namespace
