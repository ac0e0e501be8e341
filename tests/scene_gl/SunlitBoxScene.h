#pragma once

// A sunlit scene on a GL device: white boxes standing above a white plane that receives the
// sun's shadow, seen from above at a slant, with the frame read back.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/render/RenderDeviceWrapper.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "scene/camera/AutoCamera.h"
#include "scene/objects/GameObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/root/SceneObject.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/support/GLOffscreenDevice.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace VornTest
{

// The current player: a global character that draws nothing, behind the eye.
class CSunlitScenePlayer : public VornEngine::CBaseObject, public VornEngine::IGameObject
{
public:
    CSunlitScenePlayer()
    {
        SetIdentifier("player");
        SetMyType(CATEGORY_FIRST_GLOBAL);
        SetRadius(0.5f);
    }
    int GetType() override { return TYPE_RPG_CHARACTER; }
    void GetPosition(VornEngine::Vector3& out) override { out = VornEngine::Vector3(130, 0, 100); }
    IGameObject* QueryIGameObject() override { return this; }
    void UpdateTileContainer() override {}
    void On_LoadIfGlobal() override {}
    void MakeSentient(bool) override {}
};

// A flat square of the half size facing up.
inline std::string PlaneFile(const std::string& texture, float half)
{
    VornFixtures::XMeshSpec m;
    m.positions = {-half, 0, -half, -half, 0, half, half, 0, half, half, 0, -half};
    m.faces = {{0, 1, 2, 3}};
    m.normals = {0, 1, 0};
    m.faceNormals = {{0, 0, 0, 0}};
    m.uvs = {0, 0, 1, 0, 1, 1, 0, 1};
    m.faceMaterials = {0};
    m.materials = {{1, 0, texture}};
    return VornFixtures::XFileText({VornFixtures::XMeshText(m)});
}

class CSunlitBoxScene
{
public:
    // The plane's centre; the camera looks at it from the +x side, the sun shines from -x.
    static constexpr float kCentreX = 104, kCentreZ = 100;

    // False without a GL 3.3 device. A plane half size of 0 leaves the plane out.
    bool Create(uint32_t size, float planeHalfSize)
    {
        using namespace VornEngine;
        if (!gl.Create(size))
            return false;
        RenderDeviceWrapper::GetInstance().SetRenderSystem(gl.system.get());
        RegisterStaticMeshLoader();
        assets = gl.CreateAssets();
        assets->GetEffectManager().MapHandlesToEffects(30);
        WritePng("white.png", 0xFFFFFFFF);
        WriteFile("cube.x", CubeFile("white.png"));
        WriteFile("plane.x", PlaneFile("white.png", planeHalfSize));
        cube = assets->LoadMesh("cube", "cube.x");
        plane = assets->LoadMesh("plane", "plane.x");

        scene = std::make_unique<CSceneObject>();
        assets->GetEffectManager().SetSceneSource(scene->GetEffectSource());
        scene->RestoreDeviceObjects(gl.device.Get(), size, size);
        scene->EnableScene(true);
        scene->SetShowSky(false);
        scene->EnableLighting(true);
        CAutoCamera* camera = scene->GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(kCentreX + 12, 14, kCentreZ), at(kCentreX, 0, kCentreZ);
        camera->SetViewParams(&eye, &at);
        auto* player = new CSunlitScenePlayer();
        scene->AttachObject(player);
        scene->SetCurrentPlayer(player);
        if (planeHalfSize > 0)
            Place(plane, Vector3(kCentreX, 0, kCentreZ), EffectLibrary::TECH_SHADOW_RECEIVER)
                ->SetFlags(CBaseObject::FLAG_SHADOW_RECEIVER);
        return true;
    }
    ~CSunlitBoxScene()
    {
        VornEngine::RenderDeviceWrapper::GetInstance().SetRenderSystem(nullptr);
        if (!assets)
            return;
        scene->Cleanup();
        assets->GetEffectManager().SetSceneSource(nullptr);
        scene.reset();
        cube->Release();
        plane->Release();
        GLOffscreenDevice::ReleaseAssets(assets);
    }
    VornEngine::CMeshObject* Place(VornEngine::MeshEntity* mesh, const VornEngine::Vector3& at,
                                   int technique)
    {
        auto* object = new VornEngine::CMeshObject();
        object->InitObject(mesh, nullptr, at.x, at.y, at.z);
        object->SetMyType(VornEngine::CBaseObject::CATEGORY_MESH);
        object->SetCtorPercentage(1);
        object->SetPrimaryTechniqueHandle(technique);
        scene->AttachObject(object);
        return object;
    }
    // A lit box (half size 1) with its centre there.
    VornEngine::CMeshObject* Box(const VornEngine::Vector3& centre)
    {
        return Place(cube, centre, VornEngine::EffectLibrary::TECH_SIMPLE_MESH_NORMAL);
    }
    // One frame drawn; the scene's result.
    int Draw()
    {
        using namespace VornEngine;
        gl.device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xff000000, 1, 0);
        gl.device->BeginScene();
        const int result = scene->AdvanceScene(0.05);
        assets->GetEffectManager().EndEffect();
        gl.device->EndScene();
        return result;
    }

    // The brightness (r + g + b) of the pixel of a frame (read back at size) showing a world
    // point.
    int Brightness(const std::vector<uint8_t>& image, uint32_t size,
                   const VornEngine::Vector3& point) const
    {
        using namespace VornEngine;
        const CAutoCamera* camera = scene->GetCamera();
        const Vector3 p = Vector3::TransformCoord(
            point - scene->GetRenderOrigin(), camera->GetViewMatrix() * camera->GetProjMatrix());
        const int x = int((p.x * 0.5f + 0.5f) * size), y = int((0.5f - p.y * 0.5f) * size);
        if (x < 0 || x >= int(size) || y < 0 || y >= int(size))
        {
            ADD_FAILURE() << "off the picture: " << x << ", " << y;
            return -1;
        }
        const uint8_t* bgra = &image[(size_t(y) * size + size_t(x)) * 4];
        return bgra[0] + bgra[1] + bgra[2];
    }

    GLOffscreenDevice gl;
    std::unique_ptr<VornEngine::WorldAssetManager> assets;
    VornEngine::MeshEntity* cube = nullptr;
    VornEngine::MeshEntity* plane = nullptr;
    std::unique_ptr<VornEngine::CSceneObject> scene;
};

} // namespace VornTest
