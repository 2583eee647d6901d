#pragma once
// An axis-aligned rectangle in canvas units: (x, y) is the bottom-left corner, Y up.
#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    // Edges included, so points on a shared border hit the rect on top.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
    static Rect MinMax(float x0, float y0, float x1, float y1) {
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }
    // The overlap; when there is none, a rect of negative size that contains no point.
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
        if (x1 < x0 || y1 < y0) return {0, 0, -1, -1};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};
