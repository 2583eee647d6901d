/*
 * Keeps one indexed triangle mesh on the GPU and draws it with per-instance values. Upload fills
 * the buffers, records the vertex layout in vao_ and works out the bounding sphere. DrawInstanced
 * then reads the instance values from a caller's buffer, while Draw sets them directly for a
 * single object. Both feed the same attribute locations, so one shader can serve either.
 */
#include "app/desktop/GpuMesh.h"

#include <algorithm>
#include <cstddef>

#include "app/desktop/Gl.h"

namespace {
// Locations 0 to 3 belong to the vertex itself, so the instance values take 4 to 13.
constexpr int kInstanceFirst = 4, kInstanceLocations = 10;

// Which vec4 of GpuInstance feeds each instance attribute location (the normal matrix is 3 vec3s).
constexpr size_t kInstanceOffsets[kInstanceLocations] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36};

// Works on the vertex array and GL_ARRAY_BUFFER bound at the time. The start is built into the
// pointers because GL 3.3 has no draw call with a base instance: first = 2 skips two whole
// GpuInstances, and location 7 then reads 12 floats (48 bytes) further on.
void SetInstancePointers(size_t first) {
    const size_t base = first * sizeof(GpuInstance);
    for (int i = 0; i < kInstanceLocations; ++i) {
        const GLuint loc = kInstanceFirst + i;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(GpuInstance),
                              reinterpret_cast<const void*>(base + kInstanceOffsets[i] * sizeof(float)));
        // Advances once per instance rather than once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}
}  // namespace

GpuMesh::~GpuMesh() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
}

// Can be called again: the same names are kept and their contents replaced, so the layout and the
// bounds always follow the latest data.
void GpuMesh::Upload(const std::vector<GpuVertex>& vertices, const std::vector<uint32_t>& indices) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array, so it is made while vao_ is bound and
    // needs no repeat when drawing.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(indices.size());
    // Starts inside out, so the first vertex sets both corners.
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const GpuVertex& v : vertices) {
        lo = {std::min(lo.x, v.position[0]), std::min(lo.y, v.position[1]), std::min(lo.z, v.position[2])};
        hi = {std::max(hi.x, v.position[0]), std::max(hi.y, v.position[1]), std::max(hi.z, v.position[2])};
    }
    center = vertices.empty() ? Vector3{} : (lo + hi) * 0.5f;
    // Measured from the middle of the box to the farthest vertex. Vertices at x = 0 and x = 4 give
    // centre 2 and radius 2; an empty mesh keeps radius 0.
    radius = 0;
    for (const GpuVertex& v : vertices)
        radius = std::max(radius, (Vector3{v.position[0], v.position[1], v.position[2]} - center).magnitude());
}

void GpuMesh::DrawInstanced(unsigned instanceBuffer, size_t first, int count, int firstIndex, int indexCount) const {
    if (!indexCount_ || count <= 0) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    SetInstancePointers(first);
    // A negative count means all from firstIndex on: with 300 indices and firstIndex 120, 180 are
    // drawn.
    const int n = indexCount < 0 ? indexCount_ - firstIndex : indexCount;
    glDrawElementsInstanced(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)), count);
}

void GpuMesh::Draw(const GpuInstance& values, int firstIndex, int indexCount) const {
    if (!indexCount_) return;
    glBindVertexArray(vao_);
    for (int i = 0; i < kInstanceLocations; ++i) {
        // An earlier DrawInstanced leaves these arrays enabled in vao_. Disabled, each location
        // reads one constant value instead; those constants belong to the context, not to vao_, so
        // they are set on every draw.
        glDisableVertexAttribArray(kInstanceFirst + i);
        glVertexAttrib4fv(kInstanceFirst + i, reinterpret_cast<const float*>(&values) + kInstanceOffsets[i]);
    }
    const int n = indexCount < 0 ? indexCount_ - firstIndex : indexCount;
    glDrawElements(GL_TRIANGLES, n, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(firstIndex) * sizeof(uint32_t)));
}
