/*
 * Collects screen quads as triangles on the CPU and sends them to GL in as few draws as order
 * allows. Begin sets the blend state and the shader, Add appends six vertices per quad, and End
 * draws the rest and resets the state. Add flushes by itself when the next quad needs another
 * texture or another depth setting. Clip rectangle, radial sector and mode travel in each vertex,
 * so a change in them never splits a batch.
 */
#include "app/desktop/QuadBatch.h"

#include <cstddef>

#include "app/desktop/Gl.h"
#include "app/desktop/ShaderSources.h"

QuadBatch::QuadBatch() {
    program_.Build("ui", shader_src::kUiVertex, shader_src::kUiFragment, shader_src::kPrecision);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    auto attrib = [](GLuint loc, int n, size_t offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, position));
    attrib(1, 2, offsetof(Vertex, uv));
    attrib(2, 4, offsetof(Vertex, color));
    attrib(3, 4, offsetof(Vertex, clip));
    attrib(4, 4, offsetof(Vertex, radial));
    attrib(5, 2, offsetof(Vertex, mode));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
}

void QuadBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    drawCalls_ = 0;
    vertices_.clear();
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1
    // * 0.5 = 1, where the colour's factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(program_.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program_.Uniform("uTexture"), 0);
}

void QuadBatch::Add(const Quad& q) {
    if (q.color.a <= 0.0f) return;
    const unsigned texture = q.mode == Mode::Plain ? 0 : q.texture;
    // A picture or mask whose texture is missing is dropped rather than drawn with whatever was
    // bound before.
    if (q.mode != Mode::Plain && !texture) return;
    // Plain quads carry texture 0 and fit into any batch: picture A, plain, picture A is one draw,
    // while A, plain, B is two. The flush must come before the members below take the new quad's
    // values, since Flush draws with them.
    if (!vertices_.empty() && ((texture && texture != texture_) || q.depthTested != depthTested_)) Flush();
    if (texture) texture_ = texture;
    depthTested_ = q.depthTested;
    const float z = q.depthTested ? q.depth : 0.0f;
    const float corners[4][4] = {
        {q.x0, q.y0, q.u0, q.v0}, {q.x1, q.y0, q.u1, q.v0}, {q.x1, q.y1, q.u1, q.v1}, {q.x0, q.y1, q.u0, q.v1}};
    for (int k : {0, 1, 2, 0, 2, 3}) {
        Vertex v{{corners[k][0], corners[k][1], z},
                 {corners[k][2], corners[k][3]},
                 {q.color.r, q.color.g, q.color.b, q.color.a},
                 {q.clip[0], q.clip[1], q.clip[2], q.clip[3]},
                 {q.radial[0], q.radial[1], q.radial[2], q.radial[3]},
                 {static_cast<float>(q.mode), q.clockwise ? 1.0f : 0.0f}};
        vertices_.push_back(v);
    }
}

void QuadBatch::Flush() {
    if (vertices_.empty()) return;
    if (depthTested_)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++drawCalls_;
    vertices_.clear();
}

void QuadBatch::End() {
    Flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}
