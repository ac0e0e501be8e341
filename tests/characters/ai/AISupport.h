#pragma once

// Characters of the humanoid fixture in a real scene root, each with its AI module, for the
// controllers' tests. The fixture deletes what it made through the scene.

#include "characters/ai/AIModule.h"
#include "characters/biped/BipedObject.h"
#include "characters/biped/BipedStateManager.h"
#include "scene/root/SceneObject.h"
#include "tests/characters/BipedTestSupport.h"
#include "tests/characters/CharacterTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace VornTest
{

struct AIWorld
{
    AIWorld()
    {
        ResetAIProcessState();
        WriteFile("humanoid.x", "");
        model = files.Assets().LoadVornXModel("", "humanoid.x");
    }
    ~AIWorld()
    {
        for (CBipedObject* b : made)
            scene.DeleteObject(b);
        if (model)
            model->Release();
        ResetAIProcessState();
    }

    CBipedObject* Add(const std::string& name, const Vector3& p, float facing = 0)
    {
        auto* b = new CBipedObject();
        b->SetIdentifier(name);
        b->InitObject(model);
        b->SetPosition(p);
        b->SetFacing(facing);
        scene.AttachObject(b);
        made.push_back(b);
        return b;
    }
    static CAIModule* Module(CBipedObject* b) { return CAIModule::From(b->UseAIModule("")); }
    static bool Has(CBipedObject* b, int state)
    {
        return b->GetBipedStateManager(true)->FindState(state) >= 0;
    }

    MeshFiles files;
    HumanoidLoader loader;
    CSceneObject scene;
    VornXEntity* model = nullptr;
    std::vector<CBipedObject*> made;
};

} // namespace VornTest
