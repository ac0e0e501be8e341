#pragma once

namespace VornEngine
{
class CSceneObject;
}

namespace VornScripting
{

// The scene root the scene namespaces forward to. The engine registers its one scene root;
// without one (tests that build none) every scene row gives its neutral result.
VornEngine::CSceneObject* GetScriptScene();
// Null unregisters. Not owned.
void SetScriptScene(VornEngine::CSceneObject* scene);

} // namespace VornScripting
