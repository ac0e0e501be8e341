#pragma once

// Where a control sits: a rectangle read against the parent's absolute rectangle by one of ten
// alignments, against the screen, or around a scene point projected to the screen.

#include "platform/render/RenderTypes.h"

#include <string>

namespace VornEngine
{

enum PositionRelativeTo : int
{
    POSITION_RELATIVE_SCREEN = 10,
    POSITION_RELATIVE_3D = 11,
    POSITION_RELATIVE_PARENT = 12,
};

// The alignment types; the strings are "_lt", "_rb", "_lb", "_rt", "_ct", "_mt", "_mb", "_ml",
// "_mr", "_fi" in this order.
enum AlignmentType : int
{
    ALIGN_LT = 0,
    ALIGN_RB = 1,
    ALIGN_LB = 2,
    ALIGN_RT = 3,
    ALIGN_CT = 4,
    ALIGN_MT = 5,
    ALIGN_MB = 6,
    ALIGN_ML = 7,
    ALIGN_MR = 8,
    ALIGN_FI = 9,
};

struct CGUIPosition
{
    float depth = 0.0f;
    int relativeTo = 0;
    // For types 0 to 4 right and bottom are left + width and top + height; for the margin
    // types they hold margins or sizes as the alignment says.
    RenderRect rect;
    // The alignment type; for 3D-attached positions the depth offset instead.
    union
    {
        int alignment;
        float depthOffset;
    } type = {0};
    Float3 point3D;
    std::string objectName;

    int GetAlignment() const { return type.alignment; }
    void SetAlignment(int alignment) { type.alignment = alignment; }
    bool Is3D() const { return relativeTo == POSITION_RELATIVE_3D; }

    // The absolute rectangle of rect read by its alignment against parent; edges that cross
    // are swapped, so the result never has a negative size.
    static RenderRect CalcAbsoluteRect(const RenderRect& parent, const CGUIPosition& position);
    // The position InitObject gives a control: relative to the parent, type by the string.
    static CGUIPosition FromAlignment(const char* alignment, int x, int y, int width, int height);
    // The string of an alignment type; null outside 0 to 9.
    static const char* AlignmentName(int alignment);
};

// Rounds to the nearest integer, halves away from zero.
int RoundHalfAway(float value);

} // namespace VornEngine
