/*
 * Maps four status words onto two scene switches. The second comparison in each branch picks the
 * direction, so "resume" calls PauseScene(false). A null text or no registered scene changes
 * nothing.
 */
#include "scripting/scene/SceneStatus.h"

#include "scene/root/SceneObject.h"
#include "scripting/scene/ScriptScene.h"

#include <cstring>

namespace VornScripting
{

void SetGameStatus(const char* status)
{
    VornEngine::CSceneObject* scene = GetScriptScene();
    if (scene == nullptr || status == nullptr)
        return;
    if (std::strcmp(status, "disable") == 0 || std::strcmp(status, "enable") == 0)
        scene->EnableScene(std::strcmp(status, "enable") == 0);
    else if (std::strcmp(status, "pause") == 0 || std::strcmp(status, "resume") == 0)
        scene->PauseScene(std::strcmp(status, "pause") == 0);
}

} // namespace VornScripting
