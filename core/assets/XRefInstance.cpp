/*
 * Returns the shared factory pointer by reference, so callers can assign it.
 */
#include "core/assets/XRefInstance.h"

namespace VornEngine
{

IXRefInstanceFactory*& XRefInstanceFactory()
{
    static IXRefInstanceFactory* factory = nullptr;
    return factory;
}

} // namespace VornEngine
