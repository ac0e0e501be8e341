// One frame of a small scene on the recording device: a sky, a near and a far mesh, a floor
// and the player, bounding shapes on. Each object notes the technique handle and pass it was
// drawn under, so the frame's order shows.

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "models/staticmesh/StaticMeshLoader.h"
#include "platform/image/Image.h"
#include "scene/objects/FloorObject.h"
#include "scene/objects/MeshObject.h"
#include "scene/objects/SkyMesh.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/scene/SceneFixtureFiles.h"
#include "tests/scene/root/SceneRootTestSupport.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/StaticMeshFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace VornTest;

namespace
{
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// The batch pass draws without an effect: its handle is left out.
void Note(const std::string& name, const SceneState* state)
{
    const int handle = EngineGlobals::GetEffectManager()->GetCurrentHandle();
    Events().push_back(name + " " + (state->pass == 128 ? "-" : std::to_string(handle)) + " " +
                       std::to_string(state->pass));
}

template <class Base> class Spy : public Base
{
public:
    template <class... Args>
    explicit Spy(std::string name, Args&&... args)
        : Base(std::forward<Args>(args)...), m_name(std::move(name))
    {
    }
    int Draw(SceneState* state) override
    {
        const int drawn = Base::Draw(state);
        Note(m_name, state);
        return drawn;
    }

private:
    std::string m_name;
};

struct FixtureFrame : testing::Test
{
    void SetUp() override
    {
        EngineGlobals::SetAssetManager(&assets);
        RegisterStaticMeshLoader();
        WritePng("white.png", 0xFFFFFFFF);
        WriteFile("crate.x", TexturedQuadFile("white.png"));
        assets.InitDeviceObjects(scope.device.Get());
        assets.RestoreDeviceObjects(scope.device.Get());
        assets.GetEffectManager().MapHandlesToEffects(30);
        mesh = assets.LoadMesh("crate", "crate.x");
        sprite.SetHeldByStore(true);
        sprite.Setup(2, 1, 2);

        scene.RestoreDeviceObjects(scope.device.Get(), 320, 240);
        scene.EnableScene(true);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(100, 1, 100), at(101, 1, 100);
        camera->SetViewParams(&eye, &at);
        Events().clear();
    }
    void TearDown() override
    {
        scene.Cleanup();
        mesh->Release();
        sprite.DeleteDeviceObjects();
        assets.InvalidateDeviceObjects();
        assets.DeleteDeviceObjects();
        assets.Cleanup();
        EngineGlobals::SetAssetManager(nullptr);
    }
    CMeshObject* Mesh(const std::string& name, float distance)
    {
        auto* object = new Spy<CMeshObject>(name);
        object->InitObject(mesh, nullptr, 100 + distance, 0, 100);
        object->SetMyType(CBaseObject::CATEGORY_MESH);
        object->SetBoundingBox(1, 1, 1, 0);
        object->SetCtorPercentage(1); // built: drawn as a plain mesh
        scene.AttachObject(object);
        return object;
    }

    RecordingDeviceScope scope;
    WorldAssetManager assets;
    MeshEntity* mesh = nullptr;
    SpriteEntity sprite{AssetKey("floor")};
    CSceneObject scene;
};

struct BoundsVertex
{
    float x, y, z;
    uint32_t colour;
};
} // namespace

TEST_F(FixtureFrame, OneFrameDrawsInTheFramesOrder)
{
    auto* sky = new Spy<CSkyMesh>("sky");
    sky->InitObject("sky", mesh, 100, 100, 100, 0);
    scene.AddSky(sky);
    Mesh("far", 40);
    Mesh("near", 6);
    auto* floor = new Spy<CFloorObject>("floor");
    floor->InitObject(&sprite, nullptr, 0, 0, 0, 2, 2, 8);
    floor->SetMyType(CBaseObject::CATEGORY_FLOOR);
    floor->SetPosition(Vector3(108, 0, 100));
    floor->SetRadius(1);
    scene.AttachObject(floor);
    auto* player = new Spy<CGlobalCharacter>("player", "player");
    player->position = Vector3(103, 0, 101);
    player->SetBoundingBox(1, 2, 1, 0);
    scene.AttachObject(player);
    scene.SetCurrentPlayer(player);
    scene.SetShowBoundingBox(true);

    scope.device->BeginScene();
    scope.recorder->ClearCallLog();
    const size_t firstDraw = scope.recorder->GetDrawnVertices().size();
    EXPECT_EQ(0, scene.AdvanceScene(0.1));
    scope.device->EndScene();

    // Sky (16, pass 1), solid (3, pass 4: the floor only joins the batch there), far (pass 8),
    // the batch (pass 128), the player (12, pass 32).
    EXPECT_EQ((std::vector<std::string>{"sky 16 1", "near 3 4", "floor 15 4", "far 3 8",
                                        "floor - 128", "player 12 32"}),
              Events());
    EXPECT_EQ(23, assets.GetEffectManager().GetCurrentHandle()) << "the frame ends shader use";
    // The floor's strip is the one strip of the frame.
    EXPECT_EQ(std::vector<std::string>{"DrawPrimitive(TriangleStrip, 0, 2)"},
              scope.recorder->CallsStartingWith("DrawPrimitive(TriangleStrip"));

    // Bounding shapes last (twelve lines each): solid red (the near mesh and the floor), far blue,
    // the player green.
    std::multiset<uint32_t> colours;
    const auto& drawn = scope.recorder->GetDrawnVertices();
    for (size_t i = firstDraw; i < drawn.size(); ++i)
        if (drawn[i].stride == sizeof(BoundsVertex) && drawn[i].Count() == 24)
        {
            BoundsVertex v;
            std::memcpy(&v, drawn[i].bytes.data(), sizeof v);
            colours.insert(v.colour);
        }
    EXPECT_EQ((std::multiset<uint32_t>{0xffff0000u, 0xffff0000u, 0xff0000ffu, 0xff00ff00u}),
              colours);
}
