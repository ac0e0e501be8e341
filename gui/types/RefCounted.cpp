#include "gui/types/RefCounted.h"

namespace VornEngine
{

int CGUIRefCounted::Release()
{
    if (--m_refCount <= 0)
    {
        delete this;
        return 0;
    }
    return m_refCount;
}

int CTypedObject::Release()
{
    delete this;
    return 0;
}

} // namespace VornEngine
