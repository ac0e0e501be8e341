#pragma once

#include <string>

namespace VornEngine
{
class CBaseObject;
class CSceneObject;
} // namespace VornEngine

namespace VornScripting
{

// The scene root the scene namespaces forward to. The engine registers its one scene root;
// without one (tests that build none) every scene row gives its neutral result.
VornEngine::CSceneObject* GetScriptScene();
// Null unregisters. Not owned.
void SetScriptScene(VornEngine::CSceneObject* scene);

// The scene a creation row (VornScene.<row>) makes its object for. Without one, nothing would
// ever own the object: the row logs an error, gets null and gives an invalid handle.
VornEngine::CSceneObject* GetSceneForNewObject(const char* row);

// The object a script name designates: a plain name looks in the global object table; a tag in
// angle brackets first (at most 47 characters) chooses "player", "managed_loader", "OPC" or
// "NPC" (the scene's tiles). Any other tag, or no scene, gives null.
VornEngine::CBaseObject* FindSceneObject(const std::string& text);

} // namespace VornScripting
