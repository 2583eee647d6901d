/*
 * Builds a GLSL program from two sources and hands out its uniform locations. Build compiles both
 * stages through Compile, joins them through Link, and on any failure runs the same two steps on
 * the grey sources. Use and Uniform then work on whichever program resulted, so Build comes first.
 * A GL context must be current for all of this, the destructor included.
 */
#include "app/desktop/ShaderProgram.h"

#include "app/desktop/Gl.h"
#include "engine/core/Log.h"

namespace {
// Draws whatever it is given in a mid grey: the same attribute slots as every program of ours.
constexpr const char* kStandInVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";
constexpr const char* kStandInFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.5, 0.5, 0.5, 1.0); }
)";

std::string FirstLine(const std::string& log) {
    std::string line = log.substr(0, log.find('\n'));
    return line.empty() ? "no message from the driver" : line;
}
}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Returns 0 on failure with the shader already deleted, so the caller frees only non-zero results.
// The log keeps at most 1023 characters and is left untouched on success.
unsigned ShaderProgram::Compile(unsigned type, const std::string& source, std::string& log) {
    unsigned s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned ShaderProgram::Link(unsigned vs, unsigned fs, std::string& log) {
    unsigned p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // The shaders are still attached, so GL only marks them here and frees them together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char buf[1024] = {};
        glGetProgramInfoLog(p, sizeof buf, nullptr, buf);
        log = buf;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void ShaderProgram::Build(const std::string& name, const std::string& vertex, const std::string& fragment,
                          const std::string& defines) {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program; old ones could point at the wrong uniform after a
    // rebuild.
    uniforms_.clear();
    const std::string head = std::string(gl::kShaderHeader) + defines;
    std::string log;
    unsigned vs = Compile(GL_VERTEX_SHADER, head + vertex, log);
    // Skipped after a vertex failure, so the log still holds the vertex stage's message.
    unsigned fs = vs ? Compile(GL_FRAGMENT_SHADER, head + fragment, log) : 0;
    if (vs && !fs) glDeleteShader(vs);
    if (vs && fs) program_ = Link(vs, fs, log);
    // Decided before the grey program fills program_, so standIn() stays true although id() is
    // then usually non-zero.
    standIn_ = program_ == 0;
    if (!standIn_) return;
    Debug::LogError("Render: shader \"" + name + "\" did not build (" + FirstLine(log) +
                    "); drawing with the grey stand-in");
    std::string ignored;
    vs = Compile(GL_VERTEX_SHADER, std::string(gl::kShaderHeader) + kStandInVertex, ignored);
    fs = Compile(GL_FRAGMENT_SHADER, std::string(gl::kShaderHeader) + kStandInFragment, ignored);
    program_ = vs && fs ? Link(vs, fs, ignored) : 0;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = program_ ? glGetUniformLocation(program_, name) : -1;
    uniforms_.emplace(name, loc);
    return loc;
}
