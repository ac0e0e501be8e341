#pragma once

#include "platform/math/Vector.h"

namespace VornEngine
{

// An axis-aligned box as max and min corners. The empty box (max -1e33, min +1e33) is not
// valid, and extending it by a first point or box makes it that point or box.
struct CShapeBox
{
    static constexpr float kEmptyValue = 1e33f;

    Vector3 max{-kEmptyValue, -kEmptyValue, -kEmptyValue};
    Vector3 min{kEmptyValue, kEmptyValue, kEmptyValue};

    constexpr CShapeBox() = default;
    constexpr CShapeBox(const Vector3& minCorner, const Vector3& maxCorner)
        : max(maxCorner), min(minCorner)
    {
    }

    void SetEmpty() { *this = CShapeBox(); }
    // min <= max on every axis.
    bool IsValid() const { return min.x <= max.x && min.y <= max.y && min.z <= max.z; }
    void Translate(const Vector3& v)
    {
        min += v;
        max += v;
    }
    void ExtendByPoint(const Vector3& p)
    {
        min = Vector3::Minimize(min, p);
        max = Vector3::Maximize(max, p);
    }
    // By the max and then the min corner of each box. Empty boxes add nothing: their corners
    // would otherwise widen the result to the whole world.
    void Extend(const CShapeBox* boxes, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            if (!boxes[i].IsValid())
                continue;
            ExtendByPoint(boxes[i].max);
            ExtendByPoint(boxes[i].min);
        }
    }
    void Extend(const CShapeBox& box) { Extend(&box, 1); }

    constexpr Vector3 GetCenter() const { return (min + max) * 0.5f; }
    constexpr Vector3 GetExtents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& p) const
    {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }

    // The bounds of count positions, each stride bytes after the previous one (vertex data).
    static CShapeBox FromPoints(const void* firstPosition, int count, int stride);
};

} // namespace VornEngine
