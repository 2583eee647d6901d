#pragma once
// The UI's quads in one vertex stream: plain rectangles, pictures and text masks, each with its
// own clip rectangle and, for radial fills, its sector. Quads go out in the order given, in as
// few draws as their textures allow.
#include <cstdint>
#include <vector>

#include "app/desktop/ShaderProgram.h"
#include "engine/core/Math.h"

class QuadBatch {
public:
    enum class Mode { Plain = 0, Picture = 1, Mask = 2 };
    struct Quad {
        float x0, y0, x1, y1;                  // pixels, top-left origin
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // texture coordinates at the corners
        Color color;                           // sRGB with alpha
        Mode mode = Mode::Plain;
        unsigned texture = 0;
        float clip[4];  // x0, y0, x1, y1: pixels outside are not drawn
        // Radial fills: centre, start angle, the fill in degrees (360 or more: the whole quad).
        float radial[4] = {0, 0, 0, 360};
        bool clockwise = false;
        // Depth tested against the 3D view at this clip-space depth (labels on boards); else on top.
        bool depthTested = false;
        float depth = 0;
    };

    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    void Begin(int width, int height);
    void Add(const Quad& q);
    void End();  // draws what is left
    int drawCalls() const { return drawCalls_; }

private:
    void Flush();
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
        float clip[4];
        float radial[4];
        float mode[2];
    };
    ShaderProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<Vertex> vertices_;
    unsigned texture_ = 0;
    bool depthTested_ = false;
    int width_ = 1, height_ = 1, drawCalls_ = 0;
};
