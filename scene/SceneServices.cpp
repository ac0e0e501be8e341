/*
 * Keeps a pointer to the registered services and answers with a default object while it is null.
 */
#include "scene/SceneServices.h"

namespace VornEngine
{

namespace
{
ISceneServices g_defaults;
ISceneServices* g_services = nullptr;
} // namespace

ISceneServices& ISceneServices::Get()
{
    return g_services ? *g_services : g_defaults;
}

void ISceneServices::Set(ISceneServices* services)
{
    g_services = services;
}

} // namespace VornEngine
