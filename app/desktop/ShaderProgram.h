#pragma once
// A linked GLSL program and its uniforms by name. A program that does not compile or link logs one
// line naming it and the driver's first complaint, and the stand-in (flat grey, plain enough for
// any driver) takes its place: the frame still shows every shape.
#include <map>
#include <string>

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Sources without the #version line (gl::kShaderHeader goes first). `defines` go after it.
    void Build(const std::string& name, const std::string& vertex, const std::string& fragment,
               const std::string& defines = "");
    bool standIn() const { return standIn_; }
    unsigned id() const { return program_; }
    void Use() const;
    int Uniform(const char* name);  // -1 when the program has none of that name

private:
    static unsigned Compile(unsigned type, const std::string& source, std::string& log);
    static unsigned Link(unsigned vs, unsigned fs, std::string& log);

    unsigned program_ = 0;
    bool standIn_ = false;
    std::map<std::string, int> uniforms_;
};
