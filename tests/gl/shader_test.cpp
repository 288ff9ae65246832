// Shader loaders: programs that link and draw, the packed file's programs, and failures reported as 0.
#include "tests/gl/gl_fixture.h"

#include "ulo/core/gl_draw.h"
#include "ulo/core/shader.h"

#include <functional>

namespace {

// Ignores the vertex colour. DrawWith draws in red, so a green pixel proves that this shader ran.
const char* kGreen = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
// CR LF line ends, as an editor on another system may leave them.
const char* kColorFragment = "void main()\r\n{\r\n    gl_FragColor = gl_Color.bgra;\r\n}\r\n";
// Uses the fixed matrices, so the quad lands where the fixture's pixel projection puts it, and
// passes the colour on for the fragment shader to swizzle.
const char* kVertex = "void main() { gl_Position = ftransform(); gl_FrontColor = gl_Color; }\n";

class ShaderTest : public GlTest {
 protected:
  // Draws a centred quad with the program (red vertex colour) and returns its centre pixel.
  static void DrawWith(GLuint program, bool arb, unsigned char px[3]) {
    // The program is bound through the same family of calls, core or ARB, as the loader that made
    // it.
    if (arb)
      glUseProgramObjectARB(program);
    else
      glUseProgram(program);
    glColor3f(1, 0, 0);
    // The quad is 64 wide and high about (128, 128), so it spans 96 to 160 and the pixel read
    // below lies well inside.
    ULO_CreateQuad(0, 0, 128, 128, 0, 64, 64, 0);
    // Unbinding lets the caller's delete take effect at once, since GL only marks a program that
    // is still in use.
    if (arb)
      glUseProgramObjectARB(0);
    else
      glUseProgram(0);
    Pixel(128, 128, px);
  }
  static int Attached(GLuint program) {
    // Starts at a value that is no valid count, so a query that fails and writes nothing cannot
    // pass for a result.
    GLint n = -1;
    glGetProgramiv(program, GL_ATTACHED_SHADERS, &n);
    return n;
  }
  static bool Linked(GLuint program) {
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    return ok == GL_TRUE;
  }
};

TEST_F(ShaderTest, FragmentProgramsLinkAndDraw) {
  const std::string green = WriteScratch("green.frag", kGreen);
  unsigned char px[3];

  GLuint p = ULO_LoadFragmentShader(green.c_str());
  ASSERT_NE(0u, p);
  EXPECT_TRUE(Linked(p));
  // The shader must stay attached after linking; the packed file test relies on the same to look
  // up the shader's type.
  EXPECT_EQ(1, Attached(p));
  DrawWith(p, false, px);
  EXPECT_EQ(0, px[0]);
  EXPECT_EQ(255, px[1]);
  glDeleteProgram(p);

  GLuint a = ULO_LoadFragmentShaderARB(green.c_str());
  ASSERT_NE(0u, a);
  DrawWith(a, true, px);
  EXPECT_EQ(255, px[1]);
  glDeleteObjectARB(a);
}

TEST_F(ShaderTest, VertexAndFragmentProgramsLinkAndDraw) {
  const std::string frag = WriteScratch("color.frag", kColorFragment);
  const std::string vert = WriteScratch("color.vert", kVertex);
  unsigned char px[3];

  GLuint p = ULO_LoadFragmentVertexShader(frag.c_str(), vert.c_str());
  ASSERT_NE(0u, p);
  EXPECT_EQ(2, Attached(p));
  // Red (1, 0, 0, 1) read as bgra becomes (0, 0, 1, 1). Blue therefore needs both stages: the
  // vertex shader to hand on the colour and the fragment shader to reorder it.
  DrawWith(p, false, px);  // red in, swizzled to blue
  EXPECT_EQ(0, px[0]);
  EXPECT_EQ(255, px[2]);
  glDeleteProgram(p);

  GLuint a = ULO_LoadFragmentVertexShaderARB(frag.c_str(), vert.c_str());
  ASSERT_NE(0u, a);
  DrawWith(a, true, px);
  EXPECT_EQ(255, px[2]);
  glDeleteObjectARB(a);
}

TEST_F(ShaderTest, PackedFileProgramsHoldTheirShaders) {
  const std::string frag = WriteScratch("packed.frag", kColorFragment);
  const std::string vert = WriteScratch("packed.vert", kVertex);
  const std::string one = Scratch("fragment_only.sh");
  const std::string two = Scratch("both.sh");
  // The form with two paths packs a fragment text alone, the one with three adds a vertex text.
  // The loader has to tell them apart from the file itself, as it gets nothing but the path.
  ASSERT_TRUE(ULO_GenerateShaderFile(frag.c_str(), one.c_str()));
  ASSERT_TRUE(ULO_GenerateShaderFile(frag.c_str(), vert.c_str(), two.c_str()));

  GLuint p1 = ULO_LoadShaderProgram(one.c_str());
  ASSERT_NE(0u, p1);
  EXPECT_EQ(1, Attached(p1));
  GLuint shader = 0;
  GLint type = 0;
  // A count of one attached shader does not say which kind it is, so its type is queried as well.
  glGetAttachedShaders(p1, 1, nullptr, &shader);
  glGetShaderiv(shader, GL_SHADER_TYPE, &type);
  EXPECT_EQ(GL_FRAGMENT_SHADER, type);

  GLuint p2 = ULO_LoadShaderProgram(two.c_str());
  ASSERT_NE(0u, p2);
  EXPECT_EQ(2, Attached(p2));
  unsigned char px[3];
  DrawWith(p2, false, px);
  EXPECT_EQ(255, px[2]);
  glDeleteProgram(p1);
  glDeleteProgram(p2);
}

// Loading used to hand a missing file's null source to GL and never looked at the compile or link status.
TEST_F(ShaderTest, FailuresGiveZeroAndALogLine) {
  const std::string good = WriteScratch("ok.frag", kGreen);
  // Names an undeclared variable, so it fails to compile. The vertex text below compiles but has
  // no main, so its failure comes at the link step.
  const std::string bad = WriteScratch("bad.frag", "void main() { gl_FragColor = nonsense; }\n");
  const std::string no_main = WriteScratch("nomain.vert", "void helper() {}\n");
  const std::string vert = WriteScratch("ok.vert", kVertex);
  const std::string missing = Scratch("missing.frag");
  const std::string packed_bad = Scratch("bad.sh");
  // Packing stores the text without compiling it, so this succeeds and the error shows when the
  // program is loaded.
  ASSERT_TRUE(ULO_GenerateShaderFile(bad.c_str(), packed_bad.c_str()));
  struct Case {
    const char* name;
    // Wrapping the call delays the load until stderr is being captured. The lambdas hold
    // references to the path strings above, which must outlive the loop.
    std::function<unsigned()> load;
    const char* log;
  };
  const Case cases[] = {
      {"missing fragment", [&] { return ULO_LoadFragmentShader(missing.c_str()); }, "cannot read"},
      {"missing fragment ARB", [&] { return ULO_LoadFragmentShaderARB(missing.c_str()); }, "cannot read"},
      {"missing vertex", [&] { return ULO_LoadFragmentVertexShader(good.c_str(), missing.c_str()); }, "cannot read"},
      {"missing vertex ARB", [&] { return ULO_LoadFragmentVertexShaderARB(good.c_str(), missing.c_str()); },
       "cannot read"},
      {"missing packed", [&] { return ULO_LoadShaderProgram(missing.c_str()); }, "cannot open"},
      {"compile error", [&] { return ULO_LoadFragmentShader(bad.c_str()); }, "compile failed"},
      {"compile error ARB", [&] { return ULO_LoadFragmentShaderARB(bad.c_str()); }, "compile failed"},
      {"compile error packed", [&] { return ULO_LoadShaderProgram(packed_bad.c_str()); }, "compile failed"},
      {"link error", [&] { return ULO_LoadFragmentVertexShader(good.c_str(), no_main.c_str()); }, "link failed"},
      {"link error ARB", [&] { return ULO_LoadFragmentVertexShaderARB(good.c_str(), no_main.c_str()); }, "link failed"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    const unsigned program = c.load();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, program) << c.name;
    EXPECT_NE(std::string::npos, log.find(c.log)) << c.name << ": " << log;
  }
  // Checked once after the whole table: a failed load must not leave a GL error behind for later
  // code to find.
  EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

}  // namespace
