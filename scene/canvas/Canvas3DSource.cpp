/*
 * Keeps one process-wide source pointer, which it does not own, and answers null for negative
 * indices itself.
 */
#include "scene/canvas/Canvas3DSource.h"

namespace VornEngine
{

namespace
{
I3DCanvasSource* g_source = nullptr;
} // namespace

void Set3DCanvasSource(I3DCanvasSource* source)
{
    g_source = source;
}

I3DCanvas* Get3DCanvas(int index)
{
    return g_source && index >= 0 ? g_source->Get3DCanvas(index) : nullptr;
}

} // namespace VornEngine
