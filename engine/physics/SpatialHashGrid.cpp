/*
 * Maps bounds to ranges of integer cells and lists items under a packed key for each cell. Callers
 * keep the range they inserted with, since Remove visits just the cells it is given. Both calls
 * raise the version, which tells holders of earlier query results to ask again.
 */
#include "engine/physics/SpatialHashGrid.h"

#include <algorithm>
#include <cmath>

namespace {
// 21 bits per axis: +-1 million cells, i.e. +-16 000 km with 16 m cells.
constexpr int kLimit = (1 << 20) - 1;
}  // namespace

int64_t SpatialHashGrid::CellRange::count() const {
    int64_t n = 1;
    // A default range (0 to -1) counts 0. At most 2^21 - 1 cells per axis keeps the product within
    // int64_t.
    for (int i = 0; i < 3; ++i) n *= std::max<int64_t>(0, static_cast<int64_t>(max[i]) - min[i] + 1);
    return n;
}

SpatialHashGrid::SpatialHashGrid(float cellSize)
    : cellSize_(cellSize > 0.0f ? cellSize : 16.0f), inverseCellSize_(1.0f / cellSize_) {}

int SpatialHashGrid::CellOf(float v) const {
    // Floor, not truncation: with 16 m cells, -5 lands in cell -1 rather than sharing cell 0 with
    // +5.
    float c = std::floor(v * inverseCellSize_);
    if (!(c > -kLimit)) return -kLimit;  // also NaN
    if (c > kLimit) return kLimit;
    return static_cast<int>(c);
}

SpatialHashGrid::CellRange SpatialHashGrid::RangeOf(const Bounds& b) const {
    Vector3 mn = b.min(), mx = b.max();
    CellRange r;
    r.min[0] = CellOf(mn.x), r.min[1] = CellOf(mn.y), r.min[2] = CellOf(mn.z);
    r.max[0] = CellOf(mx.x), r.max[1] = CellOf(mx.y), r.max[2] = CellOf(mx.z);
    return r;
}

uint64_t SpatialHashGrid::Key(int x, int y, int z) {
    // The offset maps -kLimit..kLimit to 1..2^21 - 1, so no two cells share a key.
    auto u = [](int v) { return static_cast<uint64_t>(v + kLimit + 1) & 0x1FFFFF; };
    return u(x) | (u(y) << 21) | (u(z) << 42);
}

void SpatialHashGrid::Insert(int item, const CellRange& r) {
    ++version_;
    for (int x = r.min[0]; x <= r.max[0]; ++x)
        for (int y = r.min[1]; y <= r.max[1]; ++y)
            for (int z = r.min[2]; z <= r.max[2]; ++z) cells_[Key(x, y, z)].push_back(item);
}

void SpatialHashGrid::Remove(int item, const CellRange& r) {
    ++version_;
    for (int x = r.min[0]; x <= r.max[0]; ++x)
        for (int y = r.min[1]; y <= r.max[1]; ++y)
            for (int z = r.min[2]; z <= r.max[2]; ++z) {
                auto it = cells_.find(Key(x, y, z));
                if (it == cells_.end()) continue;
                auto& v = it->second;
                auto pos = std::find(v.begin(), v.end(), item);
                // Filling the gap from the back avoids shifting, but changes the order in the
                // cell.
                if (pos != v.end()) {
                    *pos = v.back();
                    v.pop_back();
                }
                if (v.empty()) cells_.erase(it);
            }
}

const std::vector<int>* SpatialHashGrid::Cell(int x, int y, int z) const {
    auto it = cells_.find(Key(x, y, z));
    return it == cells_.end() ? nullptr : &it->second;
}
