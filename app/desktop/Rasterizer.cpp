/*
 * Fills triangles and rectangles into a PixelBuffer row by row, clipped to the picture. Solid
 * triangles go through the Fill template, with or without a depth test; the textured path uses the
 * same edge walk and adds perspective-correct coordinates. A triangle is split at its middle
 * corner, and every row's span runs from the long edge to one of the two short ones. The depth
 * paths read and write the buffer's depth array, which must already match the picture's size; a
 * larger value is nearer.
 */
#include "app/desktop/Rasterizer.h"

#include <algorithm>
#include <cmath>

#include "app/desktop/PixelBuffer.h"

// Red and blue are blended in one multiplication, since the gap between them holds the carry; the
// masks drop the fractions. a must be 0 to 255. The shift divides by 256, so white over white
// gives 254, which is why the fillers copy the colour directly at alpha 255.
uint32_t Rasterizer::Blend(uint32_t dst, uint32_t src, uint32_t a) {
    uint32_t ia = 255 - a;
    uint32_t rb = ((src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia) >> 8;
    uint32_t g = ((src & 0x00FF00u) * a + (dst & 0x00FF00u) * ia) >> 8;
    return 0xFF000000u | (rb & 0xFF00FFu) | (g & 0x00FF00u);
}

namespace {
// Covers x0 up to but not including x1. The caller has already clipped both to the row and made
// sure x0 does not exceed x1.
inline void Span(uint32_t* row, int x0, int x1, uint32_t color, uint8_t alpha) {
    if (alpha == 255) {
        std::fill(row + x0, row + x1, color);
    } else {
        for (int x = x0; x < x1; ++x) row[x] = Rasterizer::Blend(row[x], color, alpha);
    }
}

// The depth branches vanish at compile time when Depth is false, so w may then be null.
template <bool Depth>
void Fill(PixelBuffer& buf, const float* xy, const float* w, uint32_t color, uint8_t alpha) {
    if (alpha == 0) return;
    // Sort the corners by y.
    int i0 = 0, i1 = 1, i2 = 2;
    if (xy[i1 * 2 + 1] < xy[i0 * 2 + 1]) std::swap(i0, i1);
    if (xy[i2 * 2 + 1] < xy[i0 * 2 + 1]) std::swap(i0, i2);
    if (xy[i2 * 2 + 1] < xy[i1 * 2 + 1]) std::swap(i1, i2);
    float x0 = xy[i0 * 2], y0 = xy[i0 * 2 + 1];
    float x1 = xy[i1 * 2], y1 = xy[i1 * 2 + 1];
    float x2 = xy[i2 * 2], y2 = xy[i2 * 2 + 1];
    if (!(y2 > y0)) return;  // flat, or NaN
    const float W = static_cast<float>(buf.width), H = static_cast<float>(buf.height);
    if (y2 <= 0.0f || y0 >= H) return;
    if (std::max({x0, x1, x2}) <= 0.0f || std::min({x0, x1, x2}) >= W) return;

    // Rows whose centre y + 0.5 lies in [top, bottom).
    // Clamped before converting: corners far off screen must not overflow an int.
    auto row = [H](float y) { return static_cast<int>(std::ceil(std::clamp(y, -1.0f, H + 1.0f) - 0.5f)); };
    // A corner at y = 2.5 gives row 2 and one at 4.5 gives row 4, so rows 2 and 3 are filled. A
    // neighbour starting at 4.5 takes row 4, with no gap or overlap.
    int yStart = std::max(0, row(y0));
    int yMid = row(y1);
    int yEnd = std::min(buf.height, row(y2));
    float longSlope = (x2 - x0) / (y2 - y0);
    // Which side the long edge is on decides left and right.
    float midOnLong = x0 + longSlope * (y1 - y0);
    // The long edge runs from the top corner to the bottom one. If it passes left of the middle
    // corner, it bounds the spans on the left in both halves.
    bool longIsLeft = midOnLong < x1;

    // 1 / depth is linear across the screen: its gradient from the three corners.
    double dwdx = 0, dwdy = 0, w0 = 0;
    if constexpr (Depth) {
        // Uses the corners in their given order, not the sorted one, so that they still match w.
        // Corners (0,0), (10,0), (0,10) with w of 1, 2, 1 give det = 100, dwdx = 0.1 and dwdy = 0,
        // hence 1.5 at x = 5.
        double ax = xy[2] - xy[0], ay = xy[3] - xy[1], bx = xy[4] - xy[0], by = xy[5] - xy[1];
        double det = ax * by - bx * ay;
        // Corners on one line have no gradient, and no area to fill.
        if (det == 0) return;
        double dw1 = w[1] - w[0], dw2 = w[2] - w[0];
        dwdx = (dw1 * by - dw2 * ay) / det;
        dwdy = (dw2 * ax - dw1 * bx) / det;
        w0 = w[0] - dwdx * xy[0] - dwdy * xy[1];  // at the screen origin
    }
    // Fills rows ya up to yb, where (ex, ey) is a corner on the short edge and slope is its change
    // in x per row. yMid may lie off the picture, so the range is clipped here.
    auto runHalf = [&](int ya, int yb, float ex, float ey, float slope) {
        ya = std::max(ya, yStart);
        yb = std::min(yb, yEnd);
        for (int y = ya; y < yb; ++y) {
            float cy = static_cast<float>(y) + 0.5f;
            float xl = x0 + longSlope * (cy - y0);
            float xs = ex + slope * (cy - ey);
            float l = longIsLeft ? xl : xs, r = longIsLeft ? xs : xl;
            // The same centre rule as for rows: l = 1.2 and r = 3.5 paint pixels 1 and 2, leaving
            // pixel 3, whose centre is on the right edge, to the neighbour.
            int xa = std::max(0, static_cast<int>(std::ceil(std::clamp(l, 0.0f, W) - 0.5f)));
            int xb = std::min(buf.width, static_cast<int>(std::ceil(std::clamp(r, 0.0f, W) - 0.5f)));
            if (xb <= xa) continue;
            if constexpr (Depth) {
                uint32_t* row = buf.Row(y);
                float* zrow = buf.DepthRow(y);
                // Worked out afresh at the first pixel centre of every row, so rounding from the
                // additions does not build up down the triangle.
                float wz = static_cast<float>(w0 + dwdx * (xa + 0.5) + dwdy * cy);
                const float dw = static_cast<float>(dwdx);
                for (int x = xa; x < xb; ++x, wz += dw) {
                    // At equal depth the earlier paint stays. A blended pixel also stores its
                    // depth, so whatever should show through it has to be drawn first.
                    if (wz > zrow[x]) {
                        zrow[x] = wz;
                        row[x] = alpha == 255 ? color : Rasterizer::Blend(row[x], color, alpha);
                    }
                }
            } else {
                Span(buf.Row(y), xa, xb, color, alpha);
            }
        }
    };
    // A triangle with a flat top or bottom has only one half; the tests also keep the slope from
    // dividing by zero.
    if (y1 > y0) runHalf(yStart, yMid, x0, y0, (x1 - x0) / (y1 - y0));
    if (y2 > y1) runHalf(yMid, yEnd, x1, y1, (x2 - x1) / (y2 - y1));
}

struct Plane {
    double dx = 0, dy = 0, c = 0;  // value = c + dx * x + dy * y
    float At(double x, double y) const { return static_cast<float>(c + dx * x + dy * y); }
};

// Finds the linear function that takes the values v at the three corners. Returns false and leaves
// p alone when the corners are on one line.
bool PlaneOf(const float* xy, const float* v, Plane& p) {
    double ax = xy[2] - xy[0], ay = xy[3] - xy[1], bx = xy[4] - xy[0], by = xy[5] - xy[1];
    double det = ax * by - bx * ay;
    if (det == 0) return false;
    double d1 = v[1] - v[0], d2 = v[2] - v[0];
    p.dx = (d1 * by - d2 * ay) / det;
    p.dy = (d2 * ax - d1 * bx) / det;
    p.c = v[0] - p.dx * xy[0] - p.dy * xy[1];
    return true;
}

// Light comes before fog, so fog keeps its own colour. A factor of 256 changes nothing; 512 turns
// 200 into 400, which is capped at 255.
inline uint32_t Shade(uint32_t texel, const TextureFill& t) {
    uint32_t r = std::min(255u, (((texel >> 16) & 0xFF) * t.mulR) >> 8);
    uint32_t g = std::min(255u, (((texel >> 8) & 0xFF) * t.mulG) >> 8);
    uint32_t b = std::min(255u, ((texel & 0xFF) * t.mulB) >> 8);
    uint32_t c = 0xFF000000u | (r << 16) | (g << 8) | b;
    return t.fogAlpha ? Rasterizer::Blend(c, t.fogColor, t.fogAlpha) : c;
}

// Exact texture coordinates every kSub pixels, straight lines between: the error stays under a
// texel at these sizes and it saves a division per pixel.
constexpr int kSub = 16;
}  // namespace

void Rasterizer::FillTriangleTextured(PixelBuffer& buf, const float* xy, const float* w, const float* uw,
                                      const float* vw, const TextureFill& tex, uint8_t alpha) {
    if (alpha == 0 || !tex.texels) return;
    int i0 = 0, i1 = 1, i2 = 2;
    if (xy[i1 * 2 + 1] < xy[i0 * 2 + 1]) std::swap(i0, i1);
    if (xy[i2 * 2 + 1] < xy[i0 * 2 + 1]) std::swap(i0, i2);
    if (xy[i2 * 2 + 1] < xy[i1 * 2 + 1]) std::swap(i1, i2);
    float x0 = xy[i0 * 2], y0 = xy[i0 * 2 + 1];
    float x1 = xy[i1 * 2], y1 = xy[i1 * 2 + 1];
    float x2 = xy[i2 * 2], y2 = xy[i2 * 2 + 1];
    if (!(y2 > y0)) return;
    const float W = static_cast<float>(buf.width), H = static_cast<float>(buf.height);
    if (y2 <= 0.0f || y0 >= H) return;
    if (std::max({x0, x1, x2}) <= 0.0f || std::min({x0, x1, x2}) >= W) return;
    Plane pw, pu, pv;
    // 1 / depth, u / depth and v / depth are linear on screen, while u and v themselves are not;
    // hence three planes and a division later.
    if (!PlaneOf(xy, w, pw) || !PlaneOf(xy, uw, pu) || !PlaneOf(xy, vw, pv)) return;
    auto row = [H](float y) { return static_cast<int>(std::ceil(std::clamp(y, -1.0f, H + 1.0f) - 0.5f)); };
    int yStart = std::max(0, row(y0));
    int yMid = row(y1);
    int yEnd = std::min(buf.height, row(y2));
    float longSlope = (x2 - x0) / (y2 - y0);
    bool longIsLeft = x0 + longSlope * (y1 - y0) < x1;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Masks wrap the coordinates, which works only for power-of-two sides: with width 64, column
    // 70 becomes 6.
    const int mw = tex.width - 1, mh = tex.height - 1;
    int shift = 0;
    while ((1 << shift) < tex.width) ++shift;
    auto runHalf = [&](int ya, int yb, float ex, float ey, float slope) {
        ya = std::max(ya, yStart);
        yb = std::min(yb, yEnd);
        for (int y = ya; y < yb; ++y) {
            float cy = static_cast<float>(y) + 0.5f;
            float xl = x0 + longSlope * (cy - y0);
            float xs = ex + slope * (cy - ey);
            float l = longIsLeft ? xl : xs, r = longIsLeft ? xs : xl;
            int xa = std::max(0, static_cast<int>(std::ceil(std::clamp(l, 0.0f, W) - 0.5f)));
            int xb = std::min(buf.width, static_cast<int>(std::ceil(std::clamp(r, 0.0f, W) - 0.5f)));
            if (xb <= xa) continue;
            uint32_t* out = buf.Row(y);
            float* zrow = buf.DepthRow(y);
            const float dw = static_cast<float>(pw.dx);
            float wz = pw.At(xa + 0.5, cy);
            // Dividing by 1 / depth recovers u and v in repeats; multiplying by the texture's size
            // turns them into texels.
            float uA = pu.At(xa + 0.5, cy) / wz * tw, vA = pv.At(xa + 0.5, cy) / wz * th;
            // A magnified texture gives runs of pixels on one texel: its colour is worked out once.
            int lastTi = -1;
            uint32_t lastC = 0;
            for (int x = xa; x < xb;) {
                int n = std::min(kSub, xb - x);
                // The centre of the first pixel after this run, so its coordinates can start the
                // next one. A span from 0 to 20 has runs of 16 and 4 pixels, sampled at 0.5, 16.5
                // and 20.5.
                double xe = x + n + 0.5;
                float we = pw.At(xe, cy);
                float uB = pu.At(xe, cy) / we * tw, vB = pv.At(xe, cy) / we * th;
                float du = (uB - uA) / n, dv = (vB - vA) / n;
                float u = uA, v = vA;
                for (int k = 0; k < n; ++k, ++x, wz += dw, u += du, v += dv) {
                    // A hidden pixel still advances depth and coordinates, because the steps are
                    // in the loop header.
                    if (wz <= zrow[x]) continue;
                    zrow[x] = wz;
                    int ti = ((static_cast<int>(v) & mh) << shift) | (static_cast<int>(u) & mw);
                    if (ti != lastTi) {
                        lastTi = ti;
                        lastC = Shade(tex.texels[ti], tex);
                    }
                    uint32_t c = lastC;
                    out[x] = alpha == 255 ? c : Rasterizer::Blend(out[x], c, alpha);
                }
                uA = uB;
                vA = vB;
            }
        }
    };
    if (y1 > y0) runHalf(yStart, yMid, x0, y0, (x1 - x0) / (y1 - y0));
    if (y2 > y1) runHalf(yMid, yEnd, x1, y1, (x2 - x1) / (y2 - y1));
}

void Rasterizer::FillTriangle(PixelBuffer& buf, const float* xy, uint32_t color, uint8_t alpha) {
    Fill<false>(buf, xy, nullptr, color, alpha);
}

void Rasterizer::FillTriangleDepth(PixelBuffer& buf, const float* xy, const float* w, uint32_t color, uint8_t alpha) {
    Fill<true>(buf, xy, w, color, alpha);
}

void Rasterizer::FillRect(PixelBuffer& buf, int x0, int y0, int x1, int y1, uint32_t color, uint8_t alpha) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, buf.width);
    y1 = std::min(y1, buf.height);
    // An empty or reversed x range must not reach Span; a reversed y range simply gives no rows.
    if (alpha == 0 || x1 <= x0) return;
    for (int y = y0; y < y1; ++y) Span(buf.Row(y), x0, x1, color, alpha);
}
