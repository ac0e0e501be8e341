/*
 * Turns a control's stored rectangle into absolute edges and builds such positions from alignment
 * strings. FromAlignment picks the type and decides what the right and bottom fields hold;
 * CalcAbsoluteRect later reads them by the same split, edges for the corner and centre types,
 * sizes or margins for the others. The two must agree on that split, or controls come out with
 * wrong sizes.
 */
#include "gui/controls/GUIPosition.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace VornEngine
{

namespace
{

// Indexed directly by the alignment value, so the order must match AlignmentType.
const char* const kAlignmentNames[] = {"_lt", "_rb", "_lb", "_rt", "_ct",
                                       "_mt", "_mb", "_ml", "_mr", "_fi"};

bool Is(const char* text, const char* name)
{
    return std::strcmp(text, name) == 0;
}

} // namespace

int RoundHalfAway(float value)
{
    // lround takes 2.5 to 3 and -2.5 to -3; adding 0.5 and truncating would give -2 for the
    // latter.
    return static_cast<int>(std::lround(value));
}

const char* CGUIPosition::AlignmentName(int alignment)
{
    return alignment >= 0 && alignment <= ALIGN_FI ? kAlignmentNames[alignment] : nullptr;
}

RenderRect CGUIPosition::CalcAbsoluteRect(const RenderRect& p, const CGUIPosition& position)
{
    const RenderRect& r = position.rect;
    const int t = position.type.alignment;
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    RenderRect out;
    if (t >= 0 && t <= ALIGN_CT)
    {
        switch (t)
        {
        case ALIGN_LT:
            out.left = p.left + r.left;
            out.top = p.top + r.top;
            break;
        case ALIGN_RB:
            out.left = p.right + r.left;
            out.top = p.bottom + r.top;
            break;
        case ALIGN_LB:
            out.left = p.left + r.left;
            out.top = p.bottom + r.top;
            break;
        case ALIGN_RT:
            out.left = p.right + r.left;
            out.top = p.top + r.top;
            break;
        // Offsets count from the parent's centre: in a parent from 0 to 800, left -50 with width
        // 100 gives 350 to 450.
        default:
            out.left = (p.left + p.right) / 2 + r.left;
            out.top = (p.top + p.bottom) / 2 + r.top;
            break;
        }
        out.right = out.left + w;
        out.bottom = out.top + h;
    }
    else
    {
        // Starts with all four fields as margins, which is the whole answer for ALIGN_FI; the
        // cases below replace the edges that hold a size instead.
        out.left = p.left + r.left;
        out.top = p.top + r.top;
        out.right = p.right - r.right;
        out.bottom = p.bottom - r.bottom;
        switch (t)
        {
        case ALIGN_MT:
            out.bottom = out.top + r.bottom;
            break;
        case ALIGN_MB:
            // Here top is the gap to the parent's bottom and bottom is the height, so the lower
            // edge comes first: parent bottom 600, top 5, bottom 40 gives 555 to 595.
            out.bottom = p.bottom - r.top;
            out.top = out.bottom - r.bottom;
            break;
        case ALIGN_ML:
            out.right = out.left + r.right;
            break;
        case ALIGN_MR:
            out.right = p.right - r.left;
            out.left = out.right - r.right;
            break;
        default:
            break;
        }
    }
    // Margins wider than the parent cross the edges: parent 0 to 50 with margins of 30 gives 30 to
    // 20, turned into 20 to 30.
    if (out.right < out.left)
        std::swap(out.left, out.right);
    if (out.bottom < out.top)
        std::swap(out.top, out.bottom);
    return out;
}

CGUIPosition CGUIPosition::FromAlignment(const char* alignment, int x, int y, int width, int height)
{
    CGUIPosition position;
    position.relativeTo = POSITION_RELATIVE_PARENT;
    position.rect = {x, y, x + width, y + height};
    if (!alignment)
        return position;
    int type = ALIGN_LT;
    bool raw = false;
    // The first test keeps an empty string from being read past its terminator.
    if (alignment[0] != '\0' && alignment[1] == 'm')
    {
        raw = true;
        if (Is(alignment, "_mt"))
            type = ALIGN_MT;
        else if (Is(alignment, "_ml"))
            type = ALIGN_ML;
        else if (Is(alignment, "_mr"))
            type = ALIGN_MR;
        else if (Is(alignment, "_mb"))
            type = ALIGN_MB;
    }
    else if (Is(alignment, "_lb"))
        type = ALIGN_LB;
    else if (Is(alignment, "_ct"))
        type = ALIGN_CT;
    else if (Is(alignment, "_rb"))
        type = ALIGN_RB;
    else if (Is(alignment, "_rt"))
        type = ALIGN_RT;
    else if (Is(alignment, "_fi"))
    {
        type = ALIGN_FI;
        raw = true;
    }
    if (raw)
    {
        // Margin types need the plain numbers, not x + width and y + height as set above.
        position.rect.right = width;
        position.rect.bottom = height;
    }
    position.type.alignment = type;
    return position;
}

} // namespace VornEngine
