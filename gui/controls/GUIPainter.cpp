/*
 * Clones a painter through the inherited CloneTo, so settings are copied without children, and
 * caches its type descriptor after one lookup.
 */
#include "gui/controls/GUIPainter.h"

#include "gui/types/TypeManager.h"

namespace VornEngine
{

CTypedObject* CGUIPainter::Clone() const
{
    auto* copy = new CGUIPainter();
    CloneTo(copy);
    return copy;
}

const CTypeDescriptor* CGUIPainter::GetType() const
{
    static const CTypeDescriptor* type = TypeManager::GetInstance().GetTypeByName("guipainter");
    return type;
}

} // namespace VornEngine
