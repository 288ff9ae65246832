// GLSL and ARB shader loading and the packed shader file (gzip through zlib).
#include "ulo/core/shader.h"

#include "ulo/core/gl_draw.h"

#include <GL/glew.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Taken away from every character code on writing and added back on reading.
const int32_t kShaderAddend = 0x1D3B;
// Longest text a packed file may hold, its terminating zero included.
const int32_t kMaxShaderChars = 4 * 1024 * 1024;

// Text read from a file in text mode, owned until the end of the scope.
struct SourceText {
    char* text;
    explicit SourceText(const char* path) : text(ULO_TextFileRead(path, "rt")) {}
    ~SourceText() { std::free(text); }
    SourceText(const SourceText&) = delete;
    SourceText& operator=(const SourceText&) = delete;
};

bool HaveCoreShaders()
{
    if (glCreateShader && glShaderSource && glCompileShader && glGetShaderiv && glGetShaderInfoLog &&
        glCreateProgram && glAttachShader && glLinkProgram && glGetProgramiv && glGetProgramInfoLog &&
        glDeleteShader && glDeleteProgram)
        return true;
    std::fprintf(stderr, "shader: the GLSL entry points are missing (no GLEW or no OpenGL 2.0)\n");
    return false;
}

bool HaveArbShaders()
{
    if (glCreateShaderObjectARB && glShaderSourceARB && glCompileShaderARB && glCreateProgramObjectARB &&
        glAttachObjectARB && glLinkProgramARB && glGetObjectParameterivARB && glGetInfoLogARB &&
        glDeleteObjectARB)
        return true;
    std::fprintf(stderr, "shader: the ARB shader-object entry points are missing\n");
    return false;
}

// ---- core entry points ----

GLuint CompileCore(GLenum type, const char* source, const char* name)
{
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        std::fprintf(stderr, "shader %s: cannot create a shader object\n", name);
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = "";
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s: compile failed:\n%s\n", name, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Links the shaders (0 entries skipped) into a new program; the shaders go with the program.
GLuint LinkCore(const GLuint* shaders, int count, const char* name)
{
    GLuint program = glCreateProgram();
    if (program != 0) {
        for (int i = 0; i < count; ++i)
            glAttachShader(program, shaders[i]);
        glLinkProgram(program);
    }
    for (int i = 0; i < count; ++i)
        glDeleteShader(shaders[i]);
    if (program == 0) {
        std::fprintf(stderr, "shader %s: cannot create a program object\n", name);
        return 0;
    }
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = "";
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s: link failed:\n%s\n", name, log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// ---- ARB entry points ----

GLhandleARB CompileArb(GLenum type, const char* source, const char* name)
{
    GLhandleARB shader = glCreateShaderObjectARB(type);
    if (shader == 0) {
        std::fprintf(stderr, "shader %s: cannot create an ARB shader object\n", name);
        return 0;
    }
    glShaderSourceARB(shader, 1, &source, nullptr);
    glCompileShaderARB(shader);
    GLint ok = GL_FALSE;
    glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = "";
        glGetInfoLogARB(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s: compile failed:\n%s\n", name, log);
        glDeleteObjectARB(shader);
        return 0;
    }
    return shader;
}

GLhandleARB LinkArb(const GLhandleARB* shaders, int count, const char* name)
{
    GLhandleARB program = glCreateProgramObjectARB();
    if (program != 0) {
        for (int i = 0; i < count; ++i)
            glAttachObjectARB(program, shaders[i]);
        glLinkProgramARB(program);
    }
    // An attached object is only flagged here and goes when the program goes.
    for (int i = 0; i < count; ++i)
        glDeleteObjectARB(shaders[i]);
    if (program == 0) {
        std::fprintf(stderr, "shader %s: cannot create an ARB program object\n", name);
        return 0;
    }
    GLint ok = GL_FALSE;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = "";
        glGetInfoLogARB(program, sizeof log, nullptr, log);
        std::fprintf(stderr, "shader %s: link failed:\n%s\n", name, log);
        glDeleteObjectARB(program);
        return 0;
    }
    return program;
}

bool SourceMissing(const SourceText& src, const char* path)
{
    if (src.text != nullptr)
        return false;
    std::fprintf(stderr, "shader %s: cannot read the source file\n", path ? path : "(null)");
    return true;
}

// ---- packed file ----

bool PutInt(gzFile f, int32_t v)
{
    const uint32_t u = static_cast<uint32_t>(v);
    const unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                                static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
    return gzwrite(f, b, 4) == 4;
}

bool PutText(gzFile f, const char* text)
{
    const size_t len = std::char_traits<char>::length(text);
    if (len + 1 > static_cast<size_t>(kMaxShaderChars))
        return false;
    if (!PutInt(f, static_cast<int32_t>(len + 1)))
        return false;
    std::vector<unsigned char> block;
    block.reserve(4 * 1024);
    for (size_t i = 0; i <= len; ++i) {
        const int32_t v = static_cast<int32_t>(static_cast<unsigned char>(text[i])) - kShaderAddend;
        const uint32_t u = static_cast<uint32_t>(v);
        for (int k = 0; k < 4; ++k)
            block.push_back(static_cast<unsigned char>(u >> (8 * k)));
        if (block.size() >= 4 * 1024 || i == len) {
            if (gzwrite(f, block.data(), static_cast<unsigned>(block.size())) != static_cast<int>(block.size()))
                return false;
            block.clear();
        }
    }
    return true;
}

int32_t Le32(const unsigned char* b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                                static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24);
}

// Reads one stored text; false with a message when it is malformed.
bool GetText(gzFile f, const char* path, const char* which, std::string& out)
{
    unsigned char b[4];
    if (gzread(f, b, 4) != 4) {
        std::fprintf(stderr, "packed shader %s: the %s text's count is missing\n", path, which);
        return false;
    }
    const int32_t n = Le32(b);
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
        const int32_t take = left < 1024 ? left : 1024;
        if (gzread(f, block, static_cast<unsigned>(take * 4)) != take * 4) {
            std::fprintf(stderr, "packed shader %s: the %s text ends early\n", path, which);
            return false;
        }
        for (int32_t i = 0; i < take; ++i) {
            last = static_cast<char>((Le32(block + 4 * i) + kShaderAddend) & 0xFF);
            out.push_back(last);
        }
        left -= take;
    }
    if (last != '\0') {
        std::fprintf(stderr, "packed shader %s: the %s text has no terminating zero\n", path, which);
        return false;
    }
    out.resize(out.find('\0'));
    return true;
}

} // namespace

unsigned int ULO_LoadFragmentShader(const char* path)
{
    SourceText src(path);
    if (SourceMissing(src, path) || !HaveCoreShaders())
        return 0;
    GLuint fs = CompileCore(GL_FRAGMENT_SHADER, src.text, path);
    if (fs == 0)
        return 0;
    return LinkCore(&fs, 1, path);
}

unsigned int ULO_LoadFragmentShaderARB(const char* path)
{
    SourceText src(path);
    if (SourceMissing(src, path) || !HaveArbShaders())
        return 0;
    GLhandleARB fs = CompileArb(GL_FRAGMENT_SHADER_ARB, src.text, path);
    if (fs == 0)
        return 0;
    return LinkArb(&fs, 1, path);
}

unsigned int ULO_LoadFragmentVertexShader(const char* fragment, const char* vertex)
{
    SourceText fsrc(fragment), vsrc(vertex);
    if (SourceMissing(vsrc, vertex) || SourceMissing(fsrc, fragment) || !HaveCoreShaders())
        return 0;
    GLuint shaders[2] = {CompileCore(GL_VERTEX_SHADER, vsrc.text, vertex), 0};
    if (shaders[0] == 0)
        return 0;
    shaders[1] = CompileCore(GL_FRAGMENT_SHADER, fsrc.text, fragment);
    if (shaders[1] == 0) {
        glDeleteShader(shaders[0]);
        return 0;
    }
    return LinkCore(shaders, 2, fragment);
}

unsigned int ULO_LoadFragmentVertexShaderARB(const char* fragment, const char* vertex)
{
    SourceText fsrc(fragment), vsrc(vertex);
    if (SourceMissing(vsrc, vertex) || SourceMissing(fsrc, fragment) || !HaveArbShaders())
        return 0;
    GLhandleARB shaders[2] = {CompileArb(GL_VERTEX_SHADER_ARB, vsrc.text, vertex), 0};
    if (shaders[0] == 0)
        return 0;
    shaders[1] = CompileArb(GL_FRAGMENT_SHADER_ARB, fsrc.text, fragment);
    if (shaders[1] == 0) {
        glDeleteObjectARB(shaders[0]);
        return 0;
    }
    return LinkArb(shaders, 2, fragment);
}

unsigned int ULO_LoadShaderProgram(const char* path)
{
    std::string fragment, vertex;
    bool has_vertex = false;
    if (!ULO_ReadShaderFile(path, fragment, vertex, has_vertex) || !HaveCoreShaders())
        return 0;
    GLuint shaders[2] = {CompileCore(GL_FRAGMENT_SHADER, fragment.c_str(), path), 0};
    if (shaders[0] == 0)
        return 0;
    int count = 1;
    if (has_vertex) {
        shaders[1] = CompileCore(GL_VERTEX_SHADER, vertex.c_str(), path);
        if (shaders[1] == 0) {
            glDeleteShader(shaders[0]);
            return 0;
        }
        count = 2;
    }
    return LinkCore(shaders, count, path);
}

bool ULO_WriteShaderFile(const char* out, const char* fragment, const char* vertex)
{
    if (out == nullptr || fragment == nullptr)
        return false;
    gzFile f = gzopen(out, "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "packed shader %s: cannot write the file\n", out);
        return false;
    }
    const unsigned char flag = vertex != nullptr ? 1 : 0;
    bool ok = gzwrite(f, &flag, 1) == 1 && PutText(f, fragment);
    if (ok && vertex != nullptr)
        ok = PutText(f, vertex);
    if (gzclose(f) != Z_OK)
        ok = false;
    if (!ok)
        std::fprintf(stderr, "packed shader %s: writing failed\n", out);
    return ok;
}

bool ULO_GenerateShaderFile(const char* fragment, const char* vertex, const char* out)
{
    SourceText fsrc(fragment);
    if (SourceMissing(fsrc, fragment))
        return false;
    SourceText vsrc(vertex);
    return ULO_WriteShaderFile(out, fsrc.text, vsrc.text);
}

bool ULO_GenerateShaderFile(const char* fragment, const char* out)
{
    return ULO_GenerateShaderFile(fragment, "", out);
}

bool ULO_ReadShaderFile(const char* path, std::string& fragment, std::string& vertex, bool& has_vertex)
{
    fragment.clear();
    vertex.clear();
    has_vertex = false;
    if (path == nullptr)
        return false;
    gzFile f = gzopen(path, "rb");
    if (f == nullptr) {
        std::fprintf(stderr, "packed shader %s: cannot open the file\n", path);
        return false;
    }
    bool ok = false;
    unsigned char flag = 0;
    if (gzdirect(f)) {
        std::fprintf(stderr, "packed shader %s: not a gzip file\n", path);
    } else if (gzread(f, &flag, 1) != 1) {
        std::fprintf(stderr, "packed shader %s: the file is empty or damaged\n", path);
    } else if (flag > 1) {
        std::fprintf(stderr, "packed shader %s: unknown flag %u\n", path, flag);
    } else if (GetText(f, path, "fragment", fragment)) {
        ok = flag == 0 || GetText(f, path, "vertex", vertex);
        has_vertex = ok && flag == 1;
    }
    gzclose(f);
    if (!ok) {
        fragment.clear();
        vertex.clear();
    }
    return ok;
}
