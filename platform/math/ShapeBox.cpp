/*
 * Bounds strided positions in raw memory; a null pointer or a count of zero or less returns the
 * empty box.
 */
#include "platform/math/ShapeBox.h"

#include <cstring>

namespace VornEngine
{

CShapeBox CShapeBox::FromPoints(const void* firstPosition, int count, int stride)
{
    CShapeBox box;
    const unsigned char* bytes = static_cast<const unsigned char*>(firstPosition);
    for (int i = 0; i < count && bytes != nullptr; ++i)
    {
        Vector3 p;
        // Copying bytes avoids relying on the alignment of the source data.
        std::memcpy(&p, bytes + static_cast<size_t>(i) * stride, sizeof p);
        box.ExtendByPoint(p);
    }
    return box;
}

} // namespace VornEngine
