#include "scripting/scene/ScriptScene.h"

namespace VornScripting
{
namespace
{
VornEngine::CSceneObject* g_scene = nullptr;
}

VornEngine::CSceneObject* GetScriptScene()
{
    return g_scene;
}

void SetScriptScene(VornEngine::CSceneObject* scene)
{
    g_scene = scene;
}

} // namespace VornScripting
