/*
 * Keeps the one scene pointer that script calls go through and resolves script names to objects in
 * that scene. A lookup first splits a leading tag from the name, then the tag decides which part
 * of the scene is asked. The pointer is not owned, so it has to be reset before the scene goes
 * away.
 */
#include "scripting/scene/ScriptScene.h"

#include "platform/log/OutputLog.h"
#include "scene/objects/ManagedLoader.h"
#include "scene/root/SceneObject.h"

namespace VornScripting
{
namespace
{
constexpr size_t kMaxTagLength = 47;

VornEngine::CSceneObject* g_scene = nullptr;

// The tag in angle brackets at the start of a name (at most 47 characters) and the rest.
void SplitTag(const std::string& text, std::string& tag, std::string& name)
{
    tag.clear();
    name = text;
    if (text.empty() || text[0] != '<')
        return;
    size_t end = 1;
    // end - 1 counts the tag characters so far. For "<NPC>bob" the loop stops at end 4, which
    // gives the tag "NPC" and the name "bob".
    while (end < text.size() && text[end] != '>' && end - 1 < kMaxTagLength)
        ++end;
    tag = text.substr(1, end - 1);
    name = text.substr(end < text.size() && text[end] == '>' ? end + 1 : end);
}
} // namespace

VornEngine::CSceneObject* GetScriptScene()
{
    return g_scene;
}

void SetScriptScene(VornEngine::CSceneObject* scene)
{
    g_scene = scene;
}

VornEngine::CSceneObject* GetSceneForNewObject(const char* row)
{
    if (g_scene == nullptr)
        VornEngine::OutputLog("error: VornScene.%s: no scene is loaded, so no object is made.\r\n",
                              row);
    return g_scene;
}

VornEngine::CBaseObject* FindSceneObject(const std::string& text)
{
    VornEngine::CSceneObject* scene = g_scene;
    if (scene == nullptr)
        return nullptr;
    std::string tag, name;
    SplitTag(text, tag, name);
    // Empty brackets count as no tag: "<>bob" looks up "bob" globally.
    if (tag.empty())
        return scene->GetGlobalObject(name);
    if (tag == "player")
        return scene->GetCurrentPlayer();
    if (tag == "managed_loader")
        return scene->GetManagedLoader(name);
    if (tag == "OPC")
        return scene->GetOPC(name);
    if (tag == "NPC")
        return scene->GetRootTile().GetObjectByName(name);
    return nullptr;
}

} // namespace VornScripting
