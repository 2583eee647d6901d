#pragma once
// Uniform grid of cubic cells keyed by a hash of their integer coordinates; only occupied cells
// cost memory. Items are small integers (the physics world's collider slots), listed in every cell
// their bounds touch.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Bounds.h"

class SpatialHashGrid {
public:
    struct CellRange {
        int min[3] = {0, 0, 0};
        int max[3] = {-1, -1, -1};
        int64_t count() const;
        bool operator==(const CellRange&) const = default;
    };

    explicit SpatialHashGrid(float cellSize = 16.0f);

    float cellSize() const { return cellSize_; }
    CellRange RangeOf(const Bounds& b) const;
    int CellOf(float coordinate) const;
    void Insert(int item, const CellRange& r);
    void Remove(int item, const CellRange& r);
    void Clear() {
        cells_.clear();
        ++version_;
    }
    size_t occupiedCells() const { return cells_.size(); }
    // Changes with every insertion and removal: lets a caller keep what a query returned.
    uint64_t version() const { return version_; }
    const std::vector<int>* Cell(int x, int y, int z) const;

    // Calls fn(item) for every item listed in the range; an item spanning cells comes once per cell.
    template <class F>
    void Query(const CellRange& r, F&& fn) const {
        for (int x = r.min[0]; x <= r.max[0]; ++x)
            for (int y = r.min[1]; y <= r.max[1]; ++y)
                for (int z = r.min[2]; z <= r.max[2]; ++z)
                    if (const std::vector<int>* items = Cell(x, y, z))
                        for (int item : *items) fn(item);
    }

private:
    static uint64_t Key(int x, int y, int z);
    float cellSize_;
    float inverseCellSize_;
    uint64_t version_ = 1;
    std::unordered_map<uint64_t, std::vector<int>> cells_;
};
