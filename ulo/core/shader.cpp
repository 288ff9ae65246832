// GLSL and ARB shader loading and the packed shader file (gzip through zlib).
#include "ulo/core/shader.h"

#include "ulo/core/gl_draw.h"

#include <GL/glew.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

// Taken away from every character code on writing and added back on reading.
const int32_t kShaderAddend = 0x1D3B;
// Longest text a packed file may hold, its terminating zero included.
const int32_t kMaxShaderChars = 4 * 1024 * 1024;

// Text read from a file in text mode, owned until the end of the scope.
struct SourceText {
  // Null when the read failed; source_missing tests for that, and std::free accepts it.
  char* text;
  explicit SourceText(const char* path) : text(ULO_TextFileRead(path, "rt")) {}
  ~SourceText() { std::free(text); }
  // A copy would hold the same pointer and free the buffer a second time, so copying is ruled out.
  SourceText(const SourceText&) = delete;
  SourceText& operator=(const SourceText&) = delete;
};

// The calls a program is built with: the OpenGL 2.0 entry points or their ARB shader-object twins. Both sets
// take the same enum values, and on this platform an ARB handle is a GLuint.
static_assert(std::is_same<GLhandleARB, GLuint>::value, "ARB handles are plain object names here");
// Lets compile, link and build_program be written once for both sets of calls. The two tables
// below are filled by position, so a new member must go into both at the same place.
struct ShaderApi {
  const char* shader_object;  // for messages: "a shader object", ...
  const char* program_object;
  bool (*available)();
  GLuint (*create_shader)(GLenum type);
  void (*compile)(GLuint shader, const char* source);
  bool (*compiled)(GLuint shader);
  void (*shader_log)(GLuint shader, GLsizei size, char* log);
  void (*delete_shader)(GLuint shader);
  GLuint (*create_program)();
  void (*attach)(GLuint program, GLuint shader);
  void (*link)(GLuint program);
  bool (*linked)(GLuint program);
  void (*program_log)(GLuint program, GLsizei size, char* log);
  void (*delete_program)(GLuint program);
};

// The entries are lambdas, not the GLEW names themselves, because GLEW keeps its entry points in
// pointers that stay null until it is initialised. A lambda reads the pointer when called; a table
// filled with them at program start would keep the nulls.
const ShaderApi kCoreApi = {
    "a shader object",
    "a program object",
    [] {
      // GLEW leaves the pointer null for a function the driver lacks, and calling through it would
      // crash, so all the functions this table uses are tested before the first call.
      if (glCreateShader && glShaderSource && glCompileShader && glGetShaderiv && glGetShaderInfoLog &&
          glCreateProgram && glAttachShader && glLinkProgram && glGetProgramiv && glGetProgramInfoLog &&
          glDeleteShader && glDeleteProgram)
        return true;
      std::fprintf(stderr, "shader: the GLSL entry points are missing (no GLEW or no OpenGL 2.0)\n");
      return false;
    },
    [](GLenum type) { return glCreateShader(type); },
    [](GLuint shader, const char* source) {
      // The null length array tells OpenGL that the source ends at its terminating zero.
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
    },
    [](GLuint shader) {
      // Preset to failure, so a query that ends in an OpenGL error and writes nothing counts as
      // not compiled.
      GLint ok = GL_FALSE;
      glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
      return ok == GL_TRUE;
    },
    [](GLuint shader, GLsizei size, char* log) { glGetShaderInfoLog(shader, size, nullptr, log); },
    [](GLuint shader) { glDeleteShader(shader); },
    [] { return glCreateProgram(); },
    [](GLuint program, GLuint shader) { glAttachShader(program, shader); },
    [](GLuint program) { glLinkProgram(program); },
    [](GLuint program) {
      GLint ok = GL_FALSE;
      glGetProgramiv(program, GL_LINK_STATUS, &ok);
      return ok == GL_TRUE;
    },
    [](GLuint program, GLsizei size, char* log) { glGetProgramInfoLog(program, size, nullptr, log); },
    [](GLuint program) { glDeleteProgram(program); },
};

// One status query, one log and one delete serve both shader and program objects here.
bool arb_status(GLhandleARB object, GLenum what) {
  GLint ok = GL_FALSE;
  glGetObjectParameterivARB(object, what, &ok);
  return ok == GL_TRUE;
}

const ShaderApi kArbApi = {
    "an ARB shader object",
    "an ARB program object",
    [] {
      if (glCreateShaderObjectARB && glShaderSourceARB && glCompileShaderARB && glCreateProgramObjectARB &&
          glAttachObjectARB && glLinkProgramARB && glGetObjectParameterivARB && glGetInfoLogARB && glDeleteObjectARB)
        return true;
      std::fprintf(stderr, "shader: the ARB shader-object entry points are missing\n");
      return false;
    },
    [](GLenum type) { return glCreateShaderObjectARB(type); },
    [](GLuint shader, const char* source) {
      glShaderSourceARB(shader, 1, &source, nullptr);
      glCompileShaderARB(shader);
    },
    [](GLuint shader) { return arb_status(shader, GL_OBJECT_COMPILE_STATUS_ARB); },
    [](GLuint shader, GLsizei size, char* log) { glGetInfoLogARB(shader, size, nullptr, log); },
    [](GLuint shader) { glDeleteObjectARB(shader); },
    [] { return glCreateProgramObjectARB(); },
    [](GLuint program, GLuint shader) { glAttachObjectARB(program, shader); },
    [](GLuint program) { glLinkProgramARB(program); },
    [](GLuint program) { return arb_status(program, GL_OBJECT_LINK_STATUS_ARB); },
    [](GLuint program, GLsizei size, char* log) { glGetInfoLogARB(program, size, nullptr, log); },
    [](GLuint program) { glDeleteObjectARB(program); },
};

// Returns a shader that the caller must delete or hand to link, or 0 with nothing left to delete.
// The name serves only the messages.
GLuint compile(const ShaderApi& api, GLenum type, const char* source, const char* name) {
  GLuint shader = api.create_shader(type);
  if (shader == 0) {
    std::fprintf(stderr, "shader %s: cannot create %s\n", name, api.shader_object);
    return 0;
  }
  api.compile(shader, source);
  if (!api.compiled(shader)) {
    // OpenGL cuts a longer log to fit and terminates it; the empty start value keeps the print
    // valid if no log is written.
    char log[2048] = "";
    api.shader_log(shader, sizeof log, log);
    std::fprintf(stderr, "shader %s: compile failed:\n%s\n", name, log);
    api.delete_shader(shader);
    return 0;
  }
  return shader;
}

// Links the shaders into a new program; the shaders go with the program (an attached shader is only
// flagged for deletion and goes when its program goes).
GLuint link(const ShaderApi& api, const GLuint* shaders, int count, const char* name) {
  GLuint program = api.create_program();
  if (program != 0) {
    for (int i = 0; i < count; ++i) api.attach(program, shaders[i]);
    api.link(program);
  }
  // Runs even when no program could be created, so link takes over the shaders in every case and
  // its caller never deletes them. The count of a created program's attached shaders is unaffected
  // until the program itself is deleted.
  for (int i = 0; i < count; ++i) api.delete_shader(shaders[i]);
  if (program == 0) {
    std::fprintf(stderr, "shader %s: cannot create %s\n", name, api.program_object);
    return 0;
  }
  if (!api.linked(program)) {
    char log[2048] = "";
    api.program_log(program, sizeof log, log);
    std::fprintf(stderr, "shader %s: link failed:\n%s\n", name, log);
    api.delete_program(program);
    return 0;
  }
  return program;
}

// One shader of a program: its type, its source and the name its messages carry.
struct Stage {
  // Holds borrowed pointers only: the text and the name must outlive the build_program call.
  GLenum type;
  const char* text;
  const char* name;
};

// Compiles the stages and links them, attached in the order given, into a program named name in messages;
// 0 when anything fails.
GLuint build_program(const ShaderApi& api, const Stage* stages, int count, const char* name) {
  if (!api.available()) return 0;
  // Room for two shaders, so count must not exceed 2.
  GLuint shaders[2] = {0, 0};
  for (int i = 0; i < count; ++i) {
    shaders[i] = compile(api, stages[i].type, stages[i].text, stages[i].name);
    if (shaders[i] == 0) {
      // Only the earlier shaders need deleting, since compile has already cleaned up the one that
      // failed. If stage 1 fails, just shaders[0] is deleted.
      for (int k = 0; k < i; ++k) api.delete_shader(shaders[k]);
      return 0;
    }
  }
  return link(api, shaders, count, name);
}

bool source_missing(const SourceText& src, const char* path) {
  if (src.text != nullptr) return false;
  std::fprintf(stderr, "shader %s: cannot read the source file\n", path ? path : "(null)");
  return true;
}

// Program of a fragment shader file and, with_vertex, a vertex shader file (attached first).
GLuint load_from_files(const ShaderApi& api, const char* fragment, bool with_vertex, const char* vertex) {
  SourceText fsrc(fragment), vsrc(with_vertex ? vertex : nullptr);
  // The vertex file is checked first, and the test stops at the first missing file, so only one
  // message appears when both are missing. The SourceText destructors free whatever was read on
  // this early return too.
  if ((with_vertex && source_missing(vsrc, vertex)) || source_missing(fsrc, fragment)) return 0;
  Stage stages[2];
  int count = 0;
  if (with_vertex) stages[count++] = {GL_VERTEX_SHADER, vsrc.text, vertex};
  stages[count++] = {GL_FRAGMENT_SHADER, fsrc.text, fragment};
  return build_program(api, stages, count, fragment);
}

// ---- packed file ----

bool put_int(gzFile f, int32_t v) {
  // Going through unsigned makes the shifts well defined for negative values, and writing byte by
  // byte gives the same file on any machine: 10 is stored as 0A 00 00 00.
  const uint32_t u = static_cast<uint32_t>(v);
  const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                              static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  return gzwrite(f, b, 4) == 4;
}

bool put_text(gzFile f, const char* text) {
  const size_t len = std::char_traits<char>::length(text);
  // The same limit, terminating zero included, is applied in get_text, so a text accepted here is
  // not refused for its length on reading.
  if (len + 1 > static_cast<size_t>(kMaxShaderChars)) return false;
  if (!put_int(f, static_cast<int32_t>(len + 1))) return false;
  std::vector<unsigned char> block;
  block.reserve(4 * 1024);
  // Runs up to and including len so that the terminating zero is stored as well; get_text insists
  // on finding it.
  for (size_t i = 0; i <= len; ++i) {
    // The unsigned char step keeps codes from 128 up positive where char is signed. For 'A', 65 -
    // 7483 gives -7418, stored as 06 E3 FF FF.
    const int32_t v = static_cast<int32_t>(static_cast<unsigned char>(text[i])) - kShaderAddend;
    const uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) block.push_back(static_cast<unsigned char>(u >> (8 * k)));
    // Writes out each 1024 characters, which fill 4096 bytes, and whatever remains at the end. The
    // block is never empty here, as a character was just added.
    if (block.size() >= 4 * 1024 || i == len) {
      if (gzwrite(f, block.data(), static_cast<unsigned>(block.size())) != static_cast<int>(block.size())) return false;
      block.clear();
    }
  }
  return true;
}

// Each byte is widened to unsigned before shifting, because a top byte of 128 or more shifted by
// 24 would not fit a signed int.
int32_t le32(const unsigned char* b) {
  return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                              static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// Reads one stored text; false with a message when it is malformed.
bool get_text(gzFile f, const char* path, const char* which, std::string& out) {
  unsigned char b[4];
  if (gzread(f, b, 4) != 4) {
    std::fprintf(stderr, "packed shader %s: the %s text's count is missing\n", path, which);
    return false;
  }
  const int32_t n = le32(b);
  // A count of at least 1 guarantees that the loop below runs and sets last; the upper limit
  // bounds how far the text can grow.
  if (n <= 0 || n > kMaxShaderChars) {
    std::fprintf(stderr, "packed shader %s: the %s text's count %ld is out of range\n", path, which,
                 static_cast<long>(n));
    return false;
  }
  out.clear();
  // The text grows with what the stream really holds, so a false count cannot force a big allocation.
  unsigned char block[4 * 1024];
  int32_t left = n;
  char last = 1;
  while (left > 0) {
    // 1024 values of 4 bytes fill the block exactly. A count of 2500 is read as 1024, 1024 and 452
    // characters.
    const int32_t take = left < 1024 ? left : 1024;
    if (gzread(f, block, static_cast<unsigned>(take * 4)) != take * 4) {
      std::fprintf(stderr, "packed shader %s: the %s text ends early\n", path, which);
      return false;
    }
    for (int32_t i = 0; i < take; ++i) {
      // Undoes the subtraction made in put_text and keeps the low byte: -7418 + 7483 gives 65, 'A'
      // again.
      last = static_cast<char>((le32(block + 4 * i) + kShaderAddend) & 0xFF);
      out.push_back(last);
    }
    left -= take;
  }
  if (last != '\0') {
    std::fprintf(stderr, "packed shader %s: the %s text has no terminating zero\n", path, which);
    return false;
  }
  // Drops the terminating zero and cuts at an earlier one if the text holds it. The search cannot
  // fail, since the last character was just checked to be zero.
  out.resize(out.find('\0'));
  return true;
}

}  // namespace

unsigned int ULO_LoadFragmentShader(const char* path) { return load_from_files(kCoreApi, path, false, nullptr); }

unsigned int ULO_LoadFragmentShaderARB(const char* path) { return load_from_files(kArbApi, path, false, nullptr); }

unsigned int ULO_LoadFragmentVertexShader(const char* fragment, const char* vertex) {
  return load_from_files(kCoreApi, fragment, true, vertex);
}

unsigned int ULO_LoadFragmentVertexShaderARB(const char* fragment, const char* vertex) {
  return load_from_files(kArbApi, fragment, true, vertex);
}

unsigned int ULO_LoadShaderProgram(const char* path) {
  // These strings own the texts that the stages point into, so they have to live until
  // build_program returns.
  std::string fragment, vertex;
  bool has_vertex = false;
  if (!ULO_ReadShaderFile(path, fragment, vertex, has_vertex)) return 0;
  // The fragment shader first, then the vertex shader the file may hold.
  const Stage stages[2] = {{GL_FRAGMENT_SHADER, fragment.c_str(), path}, {GL_VERTEX_SHADER, vertex.c_str(), path}};
  // The vertex entry is filled in even when the file has none; a count of 1 keeps it from being
  // compiled.
  return build_program(kCoreApi, stages, has_vertex ? 2 : 1, path);
}

bool ULO_WriteShaderFile(const char* out, const char* fragment, const char* vertex) {
  // Checked before gzopen, because opening for writing would already empty an existing file.
  if (out == nullptr || fragment == nullptr) return false;
  gzFile f = gzopen(out, "wb");
  if (f == nullptr) {
    std::fprintf(stderr, "packed shader %s: cannot write the file\n", out);
    return false;
  }
  const unsigned char flag = vertex != nullptr ? 1 : 0;
  bool ok = gzwrite(f, &flag, 1) == 1 && put_text(f, fragment);
  if (ok && vertex != nullptr) ok = put_text(f, vertex);
  // zlib holds back compressed data until the close, so a full disk may show up only here. The
  // file is closed even when an earlier write failed.
  if (gzclose(f) != Z_OK) ok = false;
  if (!ok) std::fprintf(stderr, "packed shader %s: writing failed\n", out);
  return ok;
}

bool ULO_GenerateShaderFile(const char* fragment, const char* vertex, const char* out) {
  SourceText fsrc(fragment);
  if (source_missing(fsrc, fragment)) return false;
  // A vertex file that could not be read is no error here: its null text makes ULO_WriteShaderFile
  // store flag 0 and the fragment alone.
  SourceText vsrc(vertex);
  return ULO_WriteShaderFile(out, fsrc.text, vsrc.text);
}

bool ULO_GenerateShaderFile(const char* fragment, const char* out) { return ULO_GenerateShaderFile(fragment, "", out); }

bool ULO_ReadShaderFile(const char* path, std::string& fragment, std::string& vertex, bool& has_vertex) {
  fragment.clear();
  vertex.clear();
  has_vertex = false;
  if (path == nullptr) return false;
  gzFile f = gzopen(path, "rb");
  if (f == nullptr) {
    std::fprintf(stderr, "packed shader %s: cannot open the file\n", path);
    return false;
  }
  bool ok = false;
  unsigned char flag = 0;
  // zlib hands back a file without a gzip header unchanged instead of failing, so this has to be
  // asked before the bytes are taken as a flag.
  if (gzdirect(f)) {
    std::fprintf(stderr, "packed shader %s: not a gzip file\n", path);
  } else if (gzread(f, &flag, 1) != 1) {
    std::fprintf(stderr, "packed shader %s: the file is empty or damaged\n", path);
  } else if (flag > 1) {
    std::fprintf(stderr, "packed shader %s: unknown flag %u\n", path, flag);
  } else if (get_text(f, path, "fragment", fragment)) {
    // A file with flag 0 is complete after the fragment text. With flag 1 the vertex text must be
    // read as well for the call to succeed.
    ok = flag == 0 || get_text(f, path, "vertex", vertex);
    has_vertex = ok && flag == 1;
  }
  gzclose(f);
  // A bad vertex text also discards the fragment already read, so the caller never gets half a
  // file.
  if (!ok) {
    fragment.clear();
    vertex.clear();
  }
  return ok;
}
