/*
 * Drives the passes that draw away from the screen (mini scene graphs, 3D canvases, the planar
 * reflection and the glow targets) on a recording render device. The fixture opens a device scene
 * before the test body, so a test can call a pass directly. Device state, the three global matrix
 * stacks and the selection manager are shared by the passes, so one test compares snapshots of
 * that state around each pass, and TearDown resets what outlives the fixture. The other tests
 * check what triggers a redraw, who owns the objects, picking, and recovery after the device's
 * targets are dropped.
 */
#include <gtest/gtest.h>

#include "core/assets/TextureEntity.h"
#include "core/effects/EffectLibrary.h"
#include "core/effects/GlowRenderTargets.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "scene/canvas/Canvas3DSource.h"
#include "scene/offscreen/Canvas3D.h"
#include "scene/offscreen/MiniSceneGraph.h"
#include "scene/offscreen/OffscreenViews.h"
#include "scene/offscreen/PlanarReflection.h"
#include "scene/selection/SelectionManager.h"
#include "tests/scene/root/SceneRootTestSupport.h"

#include <functional>

using namespace VornTest;

namespace
{
// A recording device behind the engine's wrapper, with a scene root whose render origin and
// matrix stacks are not the defaults, so that a pass that forgets to put one back shows.
struct OffscreenFixture : testing::Test
{
    void SetUp() override
    {
        system = CreateRenderSystem("recording");
        PresentParameters params;
        params.backBufferWidth = 320;
        params.backBufferHeight = 240;
        params.backBufferFormat = PixelFormat::A8R8G8B8;
        params.enableAutoDepthStencil = true;
        params.autoDepthStencilFormat = PixelFormat::D16;
        system->CreateDevice(0, DeviceType::Hal, 0, params, device);
        ASSERT_TRUE(device);
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        scene.SetRenderOrigin(Vector3(100, 0, 200));
        // Neither the origin nor the size matches the 320 by 240 back buffer, so a pass that ends
        // by setting a full-target viewport fails the comparison.
        RenderViewport viewport;
        viewport.x = 3;
        viewport.width = 300;
        viewport.height = 200;
        device->SetViewport(viewport);
        device->SetRenderState(RenderState::FogEnable, 1);
        // Two entries go on each stack. One push too many changes Size(), and one pop too many
        // also uncovers the identity in place of the (1, 2, 3) translation, so either mistake
        // shows in the snapshot.
        for (MatrixStack* stack : Stacks())
        {
            stack->Clear();
            stack->Push(Matrix4::Identity());
            Matrix4 moved = Matrix4::Identity();
            moved.SetTranslation(Vector3(1, 2, 3));
            stack->Push(moved);
        }
        // The scene stays open through the test body and TearDown closes it. A test that needs to
        // be outside a scene has to end it and begin it again itself.
        device->BeginScene();
    }
    void TearDown() override
    {
        device->EndScene();
        // The selection manager is a singleton, so a selection left here would carry pointers to
        // this test's objects into the next one. It is cleared while the scene member still
        // exists.
        CSelectionManager::GetInstance().ClearGroup(-1);
        for (MatrixStack* stack : Stacks())
            stack->Clear();
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    }
    static std::vector<MatrixStack*> Stacks()
    {
        // The order gives the index in ExpectSame's messages: stack 0 is world, 1 is view and 2 is
        // projection.
        return {EngineGlobals::GetWorldMatrixStack(), EngineGlobals::GetViewMatrixStack(),
                EngineGlobals::GetProjectionMatrixStack()};
    }

    // What every pass must leave as it found it.
    struct Snapshot
    {
        // The two surface pointers are identities to compare, nothing more. Take() drops its
        // references when it returns, so do not dereference them.
        IRenderSurface* target = nullptr;
        IRenderSurface* depth = nullptr;
        RenderViewport viewport;
        std::vector<size_t> depths;
        std::vector<Matrix4> tops;
        Vector3 origin;
        uint32_t fog = 0;
    };
    Snapshot Take()
    {
        Snapshot s;
        RefPtr<IRenderSurface> target, depth;
        device->GetRenderTarget(0, target);
        device->GetDepthStencilSurface(depth);
        s.target = target.Get();
        s.depth = depth.Get();
        s.viewport = device->GetViewport();
        for (MatrixStack* stack : Stacks())
        {
            s.depths.push_back(stack->Size());
            s.tops.push_back(stack->Top());
        }
        s.origin = scene.GetRenderOrigin();
        s.fog = device->GetRenderState(RenderState::FogEnable);
        return s;
    }
    // Uses EXPECT checks throughout, so one run reports each piece of state a pass failed to
    // restore, labelled with the case name.
    static void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& what)
    {
        EXPECT_EQ(a.target, b.target) << what;
        EXPECT_EQ(a.depth, b.depth) << what;
        EXPECT_EQ(a.viewport.x, b.viewport.x) << what;
        EXPECT_EQ(a.viewport.width, b.viewport.width) << what;
        EXPECT_EQ(a.viewport.height, b.viewport.height) << what;
        EXPECT_EQ(a.depths, b.depths) << what;
        for (size_t i = 0; i < a.tops.size(); ++i)
            EXPECT_TRUE(a.tops[i] == b.tops[i]) << what << " stack " << i;
        EXPECT_EQ(a.origin.x, b.origin.x) << what;
        EXPECT_EQ(a.origin.z, b.origin.z) << what;
        EXPECT_EQ(a.fog, b.fog) << what;
    }
    // A counted object at the origin of the view, one unit round.
    CCountedObject* Cube(const std::string& name = "cube")
    {
        auto* cube = new CCountedObject(name);
        cube->SetRadius(1);
        cube->position = Vector3(0, 0, 0);
        return cube;
    }
    // The call log belongs to the concrete recording class, not to the device interface, hence the
    // cast.
    CMemoryRenderDevice* Recorder() { return dynamic_cast<CMemoryRenderDevice*>(device.Get()); }

    // Members are destroyed in reverse order: the fixture's device reference first, then the
    // render system, and the scene last.
    CSceneObject scene;
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
};
} // namespace

// Runs each pass of a table between two snapshots. The expected return value is part of the case,
// so the early exits of failing passes are held to the same restore rule as the successful ones.
TEST_F(OffscreenFixture, EveryPassPutsBackTargetDepthViewportStacksOriginAndFog)
{
    CMiniSceneGraph* graph = scene.GetMiniSceneGraph("portrait");
    CCountedObject* inGraph = Cube();
    graph->AddChild(inGraph);
    graph->EnableCamera(true);
    C3DCanvas canvas(0);
    CCountedObject* actor = Cube("actor");
    scene.AttachObject(actor);
    // With group -1 the canvas draws the actor set by hand, so this test needs no selection.
    canvas.SetGroup(-1);
    canvas.SetActor(actor);
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        std::function<bool()> pass;
        bool draws;
    };
    // Held for the whole test because the noDepth cases unbind it; the loop binds it again before
    // each case.
    RefPtr<IRenderSurface> screenDepth;
    device->GetDepthStencilSurface(screenDepth);
    auto noDepth = [&] { device->SetDepthStencilSurface(nullptr); };
    auto hugeTargets = [&]
    {
        // A side of 65536 texels is more than the device will create. Nothing sets the size back,
        // so the case using this has to stay last: a later graph case would fail for the wrong
        // reason.
        graph->SetRenderTargetSize(1 << 16, 1 << 16);
        canvas.InvalidateDeviceObjects();
    };
    COffscreenViews views(scene);
    CPlanarReflection* reflection = scene.GetPlanarReflection();
    ASSERT_NE(nullptr, reflection);
    // The eye at height 5 is above the plane requested below at height 1. A plane above the eye
    // would be refused and the reflection would not draw.
    scene.GetSceneState().eye = Vector3(0, 5, 0);
    auto reflect = [&]
    {
        // The request is part of the pass because it does not last: a rendered or skipped frame
        // ends it, and the second reflection case needs its own.
        reflection->RequestReflection(0, 1, 0, true);
        return reflection->RenderReflection(&scene.GetSceneState());
    };
    EffectLibrary effects;
    GlowRenderTargets glow(effects);
    // The targets must exist before the case runs, so that the failure comes from inside Render()
    // and not from missing textures.
    ASSERT_FALSE(RenderFailed(glow.RestoreDeviceObjects()));
    effects.EnableFullScreenGlow(true);
    const Case cases[] = {
        {"graph", [] {}, [&] { return graph->draw(0.1f); }, true},
        {"reflection", [] {}, reflect, true},
        {"reflection without a depth surface", noDepth, reflect, false},
        {"glow whose effect cannot begin", [] {},
         [&]
         {
             // Copies are refused inside a scene.
             device->EndScene();
             const bool drawn = !RenderFailed(glow.Render(0.5f, 1.3f, false));
             // Opens the scene again before the second snapshot, and leaves it open for the later
             // cases and for the EndScene() in TearDown.
             device->BeginScene();
             return drawn;
         },
         false},
        {"canvas", [] {}, [&] { return canvas.DrawCanvas(0.1f); }, true},
        {"graph without a depth surface", noDepth, [&] { return graph->draw(0.1f); }, false},
        {"canvas without a depth surface", noDepth,
         [&]
         {
             // Asking for the texture marks the canvas for redrawing. It was already drawn in an
             // earlier case, so without this DrawCanvas() would return false because nothing had
             // changed, and the missing depth surface would go untested.
             canvas.GetTexture();
             return canvas.DrawCanvas(0.1f);
         },
         false},
        {"graph whose texture cannot be made", hugeTargets, [&] { return graph->draw(0.1f); },
         false},
    };
    for (const Case& c : cases)
    {
        device->SetDepthStencilSurface(screenDepth.Get());
        // Arranging comes before the first snapshot, so a depth surface removed on purpose counts
        // as the state to restore and not as a difference.
        c.arrange();
        const Snapshot before = Take();
        EXPECT_EQ(c.draws, c.pass()) << c.name;
        ExpectSame(before, Take(), c.name);
    }
    // Of the three graph cases only the first reaches the child: the ones without depth or texture
    // give up before drawing objects. The actor's count below shows the same for the canvas, and
    // that the reflection did not draw it.
    EXPECT_EQ(1, inGraph->draws);
    EXPECT_EQ(1, actor->draws);
    EXPECT_FALSE(effects.IsFullScreenGlowEnabled()) << "a glow that fails switches itself off";
}

TEST_F(OffscreenFixture, GraphWithItsCameraOffLogsAndDrawsNothing)
{
    // The camera is never enabled on this graph, which is what makes draw() refuse.
    CMiniSceneGraph* graph = scene.GetMiniSceneGraph("off");
    CCountedObject* cube = Cube();
    graph->AddChild(cube);
    LogCapture log;
    // Drops the calls made by SetUp, so a Clear found in the log below can only come from the
    // refused draw.
    Recorder()->ClearCallLog();
    EXPECT_FALSE(graph->draw(0.1f));
    EXPECT_EQ(0, cube->draws);
    EXPECT_EQ(1, LogCapture::Count(LogCapture::Take(),
                                   "one can not call CMiniSceneGraph::draw() function when camera "
                                   "is disabled."));
    for (const std::string& call : Recorder()->GetCallLog())
        EXPECT_EQ(std::string::npos, call.find("Clear(")) << call;
}

TEST_F(OffscreenFixture, GraphDrawsInTheFrameWhenActiveOrAskedFor)
{
    CMiniSceneGraph* graph = scene.GetMiniSceneGraph("g");
    CCountedObject* cube = Cube();
    graph->AddChild(cube);
    graph->EnableCamera(true);
    scene.DrawMiniSceneGraphs(0);
    EXPECT_EQ(0, cube->draws);
    // GetTexture() is more than a getter: it also asks for the graph to be drawn in the next
    // frame. The texture exists here although the graph has not drawn yet.
    EXPECT_NE(nullptr, graph->GetTexture());
    scene.DrawMiniSceneGraphs(0);
    scene.DrawMiniSceneGraphs(0);
    EXPECT_EQ(1, cube->draws) << "the request is cleared by the draw";
    // Active rendering draws in each frame with no request, so two frames take the count from 1 to
    // 3.
    graph->EnableActiveRendering(true);
    scene.DrawMiniSceneGraphs(0);
    scene.DrawMiniSceneGraphs(0);
    EXPECT_EQ(3, cube->draws);
    // Hidden children and their descendants are not culled in.
    CCountedObject* child = Cube("child");
    cube->AddChild(child);
    scene.DrawMiniSceneGraphs(0);
    EXPECT_EQ(1, child->draws);
    // The visible frame before this brought the cube to 4 and the child to 1. Hiding the cube
    // alone must stop both counts.
    cube->SetVisible(false);
    scene.DrawMiniSceneGraphs(0);
    EXPECT_EQ(1, child->draws);
    EXPECT_EQ(4, cube->draws);
}

TEST_F(OffscreenFixture, GraphsByNameAndTheirObjects)
{
    // The first call with a name creates the graph; later calls return the same one.
    CMiniSceneGraph* a = scene.GetMiniSceneGraph("a");
    EXPECT_EQ(a, scene.GetMiniSceneGraph("a"));
    scene.GetMiniSceneGraph("b");
    scene.GetMiniSceneGraph("c");
    bool destroyed = false;
    // The flag is set when the object is destroyed, which is how the test sees the graph release
    // it.
    auto* kept = new CPlacedObject("kept", &destroyed);
    kept->position = Vector3(1, 2, 3);
    a->AddChild(kept);
    auto* nested = new CPlacedObject("nested");
    kept->AddChild(nested);
    EXPECT_EQ(nested, a->GetObject("nested"));
    // The axis differences are added up: 0.004 + 0.004 + 0 = 0.008 is a match, while 0.005 on each
    // of three axes makes 0.015 and is not, though no single axis is off by more than 0.005.
    EXPECT_EQ(kept, a->GetObjectAt(1.004f, 2.004f, 3.0f));
    EXPECT_EQ(nullptr, a->GetObjectAt(1.005f, 2.005f, 3.005f)) << "0.015 apart in all";
    // Removing returns the number of objects found, and only detaches. The pointer stays valid for
    // the lookup by pointer below, and the test then has to delete the object itself.
    EXPECT_EQ(1, a->RemoveObject("nested"));
    EXPECT_EQ(0, a->RemoveObject("nested"));
    EXPECT_EQ(0, a->RemoveObjectByPointer(nested));
    delete nested;
    // Deleting a graph releases its children (the graph owns them).
    EXPECT_EQ(1, scene.DeleteMiniSceneGraph("a"));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(0, scene.DeleteMiniSceneGraph("a"));
    // The star deletes the graphs that are left. "a" is already gone, so the count is 2.
    EXPECT_EQ(2, scene.DeleteMiniSceneGraph("*"));
    EXPECT_EQ(0, scene.GetMiniSceneGraphCount());
}

TEST_F(OffscreenFixture, CanvasFollowsGroupZeroAndRedrawsOnlyOnChange)
{
    // No group is set, so the canvas follows its default, group 0, and takes its actor from the
    // selection.
    C3DCanvas canvas(1);
    EXPECT_FALSE(canvas.DrawCanvas(0)) << "group 0 is empty";
    CCountedObject* first = Cube("first");
    // Position and facing are away from zero, so an actor left at the canvas origin after the draw
    // would show.
    first->position = Vector3(5, 6, 7);
    first->SetFacing(0.25f);
    scene.AttachObject(first);
    CSelectionManager::GetInstance().AddObject(first, 0);
    EXPECT_TRUE(canvas.DrawCanvas(0));
    EXPECT_FALSE(canvas.DrawCanvas(0)) << "the selection did not change";
    EXPECT_EQ(1, first->draws);
    // The actor is drawn at the canvas origin and put back.
    EXPECT_EQ(5, first->position.x);
    EXPECT_EQ(7, first->position.z);
    EXPECT_FLOAT_EQ(0.25f, first->GetFacing());
    // Three things are shown to bring a redraw, one at a time: a request for the texture, a zoom,
    // and a change of the selection. Each DrawCanvas() uses up its reason.
    canvas.GetTexture();
    EXPECT_TRUE(canvas.DrawCanvas(0));
    canvas.Zoom(0.5f);
    EXPECT_TRUE(canvas.DrawCanvas(0));
    CCountedObject* second = Cube("second");
    scene.AttachObject(second);
    // The first object is still in the group, yet the newly added one is drawn.
    CSelectionManager::GetInstance().AddObject(second, 0);
    EXPECT_TRUE(canvas.DrawCanvas(0));
    EXPECT_EQ(1, second->draws);
    canvas.SetEnabled(false);
    // This request would normally cause a redraw; being disabled takes precedence over it.
    canvas.GetTexture();
    EXPECT_FALSE(canvas.DrawCanvas(0));
}

TEST_F(OffscreenFixture, SceneRegistersItsCanvasesAndForgetsDeletedActors)
{
    {
        COffscreenViews views(scene);
        EXPECT_EQ(nullptr, Get3DCanvas(0));
        // Enabling index 2 grows the list to three slots, 0 to 2, but slot 0 still has no canvas
        // to show.
        scene.Enable3DCanvas(2, true);
        EXPECT_EQ(3, scene.Get3DCanvasCount());
        EXPECT_EQ(nullptr, Get3DCanvas(0));
        I3DCanvas* shown = Get3DCanvas(2);
        ASSERT_NE(nullptr, shown);
        EXPECT_EQ(256, shown->GetWidth());
        EXPECT_NE(nullptr, shown->GetTexture());
        auto* canvas = dynamic_cast<C3DCanvas*>(shown);
        CCountedObject* actor = Cube("actor");
        scene.AttachObject(actor);
        canvas->SetGroup(-1);
        canvas->SetActor(actor);
        CMiniSceneGraph* graph = scene.GetMiniSceneGraph("g");
        graph->SetActor(actor);
        // Canvas and graph both refer to the actor without owning it. Deleting it through the
        // scene must reset both, or their next draw would use a destroyed object.
        scene.DeleteObject(actor);
        EXPECT_EQ(nullptr, canvas->GetActor());
        EXPECT_EQ(nullptr, graph->GetActor());
    }
    EXPECT_EQ(nullptr, Get3DCanvas(2)) << "the source unregisters with the views";
}

TEST(OffscreenImageNames, TheExtensionChoosesTheFormatAndOthersBecomePng)
{
    struct Case
    {
        const char* given;
        const char* written;
        bool dds, jpeg;
    };
    // The extension is matched without regard to case and the name keeps its spelling, as
    // "face.DDS" shows. "jpg" is recognised but "jpeg" is not, and the dot in "my.shots/face"
    // belongs to the folder, so .png is appended.
    const Case cases[] = {
        {"portrait.bmp", "portrait.png", false, false},
        {"shots/face.DDS", "shots/face.DDS", true, false},
        {"face.jpg", "face.jpg", false, true},
        {"face.jpeg", "face.png", false, false},
        {"face", "face.png", false, false},
        {"my.shots/face", "my.shots/face.png", false, false},
        {"face.png", "face.png", false, false},
    };
    for (const Case& c : cases)
    {
        // Both flags start true, so the function has to write false explicitly; leaving one
        // untouched fails the case.
        bool dds = true, jpeg = true;
        EXPECT_EQ(c.written, COffscreenTarget::ImageFileName(c.given, &dds, &jpeg)) << c.given;
        EXPECT_EQ(c.dds, dds) << c.given;
        EXPECT_EQ(c.jpeg, jpeg) << c.given;
    }
}

TEST_F(OffscreenFixture, GraphPicksAboutTheOriginOfItsLastDraw)
{
    CMiniSceneGraph* graph = scene.GetMiniSceneGraph("pick");
    graph->EnableCamera(true);
    // The scene's render origin is (100, 0, 200): the graph's objects stand about it.
    graph->CameraSetLookAtPos(100, 0, 200);
    // The eye is an offset from the look-at point, putting it 10 units away: within the pick
    // distance of 50, beyond that of 5. Read as an absolute position it would be over 200 units
    // off.
    graph->CameraSetEyePos(0, 0, 10);
    auto box = [&](const std::string& name, float size)
    {
        auto* object = new CCountedObject(name);
        // Lowering the position by half the size centres the box on the look-at height: size 2
        // spans -1 to 1 and size 0.5 spans -0.25 to 0.25. One ray through the middle therefore
        // meets both.
        object->position = Vector3(100, -size / 2, 200);
        object->SetBoundingBox(size, size, size, 0);
        object->SetRadius(size);
        return object;
    };
    CCountedObject* big = box("big", 2);
    CCountedObject* small = box("small", 0.5f);
    graph->AddChild(big);
    big->AddChild(small);
    ASSERT_TRUE(graph->draw(0));
    // Moves the scene's origin after the draw. A pick that used the current origin would look for
    // the boxes in the wrong place, so it has to use the one remembered from draw().
    scene.SetRenderOrigin(Vector3(-50, 0, 7));
    const int centre = graph->GetRenderTargetWidth() / 2;
    CBaseObject* picked = nullptr;
    // Seen from 10 units, the big box's face is at about 9 and the small one's at about 9.75. The
    // pick still prefers the small one, so nearest alone does not decide.
    EXPECT_TRUE(graph->MousePick(centre, centre, &picked, 50, nullptr));
    EXPECT_EQ(small, picked) << "a smaller box just behind wins";
    EXPECT_EQ(-50, scene.GetRenderOrigin().x) << "the scene's origin is put back";
    // A miss must also overwrite the output, which still holds the small box from the previous
    // pick.
    EXPECT_FALSE(graph->MousePick(2, 2, &picked, 50, nullptr));
    EXPECT_EQ(nullptr, picked);
    EXPECT_FALSE(graph->MousePick(centre, centre, &picked, 5, nullptr)) << "beyond maxDistance";
    auto notSmall = [small](CBaseObject* o) { return o != small; };
    EXPECT_TRUE(graph->MousePick(centre, centre, &picked, 50, notSmall));
    EXPECT_EQ(big, picked);
    // A rejected or hidden object hides its children from the pick.
    auto notBig = [big](CBaseObject* o) { return o != big; };
    EXPECT_FALSE(graph->MousePick(centre, centre, &picked, 50, notBig));
    big->SetVisible(false);
    EXPECT_FALSE(graph->MousePick(centre, centre, &picked, 50, nullptr));
}

TEST_F(OffscreenFixture, DeviceLossDropsTheViewTargetsAndTheyComeBack)
{
    COffscreenViews views(scene);
    CMiniSceneGraph* graph = scene.GetMiniSceneGraph("lost");
    graph->EnableCamera(true);
    graph->AddChild(Cube());
    scene.Enable3DCanvas(0, true);
    auto* canvas = dynamic_cast<C3DCanvas*>(scene.Get3DCanvas(0));
    ASSERT_NE(nullptr, canvas);
    CCountedObject* actor = Cube("actor");
    scene.AttachObject(actor);
    canvas->SetGroup(-1);
    canvas->SetActor(actor);
    ASSERT_TRUE(graph->draw(0));
    ASSERT_TRUE(canvas->DrawCanvas(0));
    EXPECT_FALSE(canvas->DrawCanvas(0));
    // Keeps the old textures alive. Without these references a new texture could be given the
    // address of a freed one, and the inequality checks below would fail by chance.
    RefPtr<IRenderBaseTexture> graphBefore(graph->GetTexture()->GetTexture());
    RefPtr<IRenderBaseTexture> canvasBefore(canvas->GetTexture()->GetTexture());
    ASSERT_TRUE(graphBefore && canvasBefore);
    // Uses up the redraw request that GetTexture() just made, so the draw after the invalidation
    // can only be due to the lost target.
    canvas->DrawCanvas(0);

    scene.InvalidateOffscreenViews();
    EXPECT_TRUE(canvas->DrawCanvas(0)) << "a lost canvas draws again";
    EXPECT_TRUE(graph->draw(0));
    EXPECT_NE(graphBefore.Get(), graph->GetTexture()->GetTexture()) << "made again";
    EXPECT_NE(canvasBefore.Get(), canvas->GetTexture()->GetTexture());
    // The draws are the first one, the one that used up the request, and the one after the loss.
    // The unchanged call in between added none.
    EXPECT_EQ(3, actor->draws);
}

TEST_F(OffscreenFixture, ReflectionKeepsTheHighestPlaneBelowTheEyeForOneFrame)
{
    COffscreenViews views(scene);
    CPlanarReflection* reflection = scene.GetPlanarReflection();
    ASSERT_NE(nullptr, reflection);
    SceneState& state = scene.GetSceneState();
    state.eye = Vector3(0, 20, 0);
    // The second argument is the plane's height. 25 is above the eye at 20, so no request is
    // recorded.
    reflection->RequestReflection(0, 25, 0, true);
    EXPECT_FALSE(reflection->IsRequested()) << "a plane above the eye";
    // With keepHighest the heights 10, 12, 11 leave 12: a lower plane arriving later does not
    // replace a higher one.
    reflection->RequestReflection(0, 10, 0, true);
    reflection->RequestReflection(0, 12, 0, true);
    reflection->RequestReflection(0, 11, 0, true);
    EXPECT_EQ(12, reflection->GetPlaneHeight());
    reflection->RequestReflection(0, 11, 0, false);
    EXPECT_EQ(11, reflection->GetPlaneHeight()) << "without keepHighest the last one";
    // A frame without an update ends the request; an update draws it and ends it.
    reflection->SkipFrame();
    EXPECT_FALSE(reflection->IsRequested());
    EXPECT_EQ(nullptr, reflection->GetTexture()) << "nothing drawn";
    reflection->RequestReflection(0, 12, 0, true);
    reflection->Render(&state);
    EXPECT_FALSE(reflection->IsRequested());
    ASSERT_NE(nullptr, reflection->GetTexture());
    SurfaceDesc desc;
    reflection->GetTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(320u, desc.width) << "the back buffer's size below 512";
    EXPECT_EQ(240u, desc.height);
    // The effects must be handed the very texture the pass drew into, not another one.
    EXPECT_EQ(reflection->GetTexture(), scene.GetEffectSource()->GetReflectionTexture());
}
