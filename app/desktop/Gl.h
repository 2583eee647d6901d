#pragma once
// The GL entry points (libepoxy resolves them for whichever context is current: SDL's or EGL's)
// and the header every shader starts with. The shaders keep to what GLSL ES 3.00 also has, so a
// GLES 3.0 port changes only kShaderHeader.
#include <epoxy/gl.h>

namespace gl {
inline constexpr const char* kShaderHeader = "#version 330 core\n";
}  // namespace gl
