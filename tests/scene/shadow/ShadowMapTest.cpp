/*
 * Tests CShadowMap on its own, first its projection maths without a device, then its pass on a
 * recording device. CBoxScene supplies the sun and the boxes, and CameraStacks puts the camera's
 * matrices on the global stacks the map works from. For the maths, TakeFrame has to run before a
 * Build call so that the map holds the current scene. For the pass, BeginShadowMap and
 * EndShadowMap form a pair that must leave the stacks, targets and viewport as they were, also
 * when the begin fails, and DeviceSnapshot compares the two states.
 */
#include "scene/shadow/ShadowMap.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "platform/log/OutputLog.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace VornEngine;

namespace
{

// A scene of boxes under a sun, with a camera at the origin looking along +z.
class CBoxScene : public IShadowMapSource
{
public:
    Vector3 GetSunDirection() const override { return sun; }
    Vector3 GetRenderOrigin() const override { return origin; }
    float GetCameraNear() const override { return 1; }
    float GetCameraFar() const override { return 200; }
    float GetCameraAspect() const override { return 4.0f / 3.0f; }
    // Boxes are appended and the vector is not cleared, so a caller can gather from several
    // sources.
    void GetCasterBoxes(std::vector<CShapeAABB>& out) const override
    {
        out.insert(out.end(), casters.begin(), casters.end());
    }
    void GetReceiverBoxes(std::vector<CShapeAABB>& out) const override
    {
        out.insert(out.end(), receivers.begin(), receivers.end());
    }

    // The vector points the way the light travels, so its y is negative for a sun overhead.
    Vector3 sun = Vector3(0.3f, -1, 0.4f).Normalized();
    Vector3 origin;
    // The caster floats above the receiver, whose top is at height 0 and which runs from z = 5 to
    // z = 55. The ground points and patches used in the tests below lie on it.
    std::vector<CShapeAABB> casters{CShapeAABB({0, 3, 20}, {1, 1, 1})};
    std::vector<CShapeAABB> receivers{CShapeAABB({0, -0.5f, 30}, {20, 0.5f, 25})};
};

// The camera's view and projection on the engine's stacks for the length of a test.
struct CameraStacks
{
    // The default eye is 5 above the ground and looks ahead with a drop of 1 in 10. A test that
    // needs another angle between view and light passes its own view.
    CameraStacks(const Matrix4& view = Matrix4::LookAtLH({0, 5, 0}, {0, 4, 10}, {0, 1, 0}))
    {
        // The stacks are global, so they are emptied before the pushes and again in the
        // destructor, even when an ASSERT ends the test early.
        Clear();
        EngineGlobals::GetWorldMatrixStack()->Push(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->Push(view);
        EngineGlobals::GetProjectionMatrixStack()->Push(
            Matrix4::PerspectiveFovLH(1.0471976f, 4.0f / 3.0f, 1, 200));
    }
    ~CameraStacks() { Clear(); }
    static void Clear()
    {
        EngineGlobals::GetWorldMatrixStack()->Clear();
        EngineGlobals::GetViewMatrixStack()->Clear();
        EngineGlobals::GetProjectionMatrixStack()->Clear();
    }
};

// What the log gained since the mark.
struct LogMark
{
    // The length is taken when the mark is constructed, so the mark must exist before the calls
    // whose messages are wanted. The log may grow but must not be cut short in between, or substr
    // would throw.
    size_t start = VornTest::ReadFile(GetLogFileName()).size();
    std::string Since() const { return VornTest::ReadFile(GetLogFileName()).substr(start); }
};

// Turns i from 0 to 7 into one corner, with one bit per axis and a set bit choosing the low side.
// For example i = 5, binary 101, gives low x, high y and low z.
Vector3 Corner(const CShapeAABB& box, int i)
{
    const Vector3 lo = box.GetMin(), hi = box.GetMax();
    return {(i & 1) ? lo.x : hi.x, (i & 2) ? lo.y : hi.y, (i & 4) ? lo.z : hi.z};
}

} // namespace

TEST(ShadowMapTest, TextureMatrixMapsClipCornersToTexelCentres)
{
    for (int size : {1024, 1536})
    {
        // An identity light matrix leaves the bias alone to be measured.
        const Matrix4 T = CShadowMap::TextureMatrixFor(Matrix4::Identity(), size, size);
        // Half a texel, for example 0.5 / 1024, about 0.00049. The shift moves a coordinate from a
        // texel's corner to its centre.
        const float h = 0.5f / float(size);
        // Clip x = -1 becomes -0.5 + 0.5 + h = h. Clip y is flipped, so y = 1 at the top also
        // becomes h, while x = 1 and y = -1 both give 1 + h. Depth passes through unchanged.
        const Vector3 topLeft = Vector3::TransformCoord({-1, 1, 0.25f}, T);
        const Vector3 bottomRight = Vector3::TransformCoord({1, -1, 0.75f}, T);
        EXPECT_NEAR(topLeft.x, h, 1e-6f);
        EXPECT_NEAR(topLeft.y, h, 1e-6f);
        EXPECT_NEAR(topLeft.z, 0.25f, 1e-6f);
        EXPECT_NEAR(bottomRight.x, 1 + h, 1e-6f);
        EXPECT_NEAR(bottomRight.y, 1 + h, 1e-6f);
        EXPECT_NEAR(bottomRight.z, 0.75f, 1e-6f);
    }
}

TEST(ShadowMapTest, SizeSettingPicksTheEdge)
{
    CBoxScene scene;
    // Settings outside 0 and 1 are clamped: -3 acts like 0 and 7 like 1. No device is needed,
    // because the edge is known from construction.
    for (auto [setting, edge] : {std::pair{-3, 1024}, {0, 1024}, {1, 1536}, {7, 1536}})
    {
        CShadowMap map(&scene, setting);
        EXPECT_EQ(map.GetWidth(), edge);
        EXPECT_EQ(map.GetHeight(), edge);
    }
}

TEST(ShadowMapTest, ProjectionsNeedReceivers)
{
    CameraStacks stacks;
    CBoxScene scene;
    // A caster is still present, so the missing receivers alone must make each of the four builds
    // return false.
    scene.receivers.clear();
    CShadowMap map(&scene, 0);
    map.TakeFrame();
    Matrix4 P;
    EXPECT_FALSE(map.BuildPerspective(P));
    EXPECT_FALSE(map.BuildLightSpacePerspective(P));
    EXPECT_FALSE(map.BuildTrapezoidal(P));
    EXPECT_FALSE(map.BuildOrthographic(P));
}

// Every mode keeps the caster and the receiver under it in the map, and the warping modes give
// a patch of ground near the eye more of the map than the same patch far away.
TEST(ShadowMapTest, ProjectionsHoldTheCasterAndWarpTowardsTheEye)
{
    CameraStacks stacks;
    CBoxScene scene;
    scene.sun = Vector3(0.5f, -1, 0.2f).Normalized();
    const Matrix4 view = EngineGlobals::GetViewMatrixStack()->Top();
    // The built matrices start from view space, so a world point has to pass through the camera's
    // view first.
    auto mapped = [&](const Matrix4& P, const Vector3& world)
    { return Vector3::TransformCoord(Vector3::TransformCoord(world, view), P); };
    // The map area of a unit square of ground at distance z ahead.
    auto area = [&](const Matrix4& P, float z)
    {
        // Three mapped corners span a parallelogram whose area is the cross product of two edges.
        // The absolute value is taken because a projection may mirror the patch.
        const Vector3 a = mapped(P, {0, 0, z}), b = mapped(P, {1, 0, z}),
                      c = mapped(P, {0, 0, z + 1});
        return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    };
    struct Case
    {
        int mode;
        bool fit;
        bool warps;
    };
    // Modes 0 to 3 are perspective, light-space perspective, trapezoidal and orthographic. Modes 0
    // and 2 also run without fitting to the receivers, and must still warp.
    const Case cases[] = {{0, true, true}, {0, false, true}, {1, true, true},
                          {2, true, true}, {2, false, true}, {3, true, false}};
    // Kept until after the loop. If the orthographic case did not run, the value 0 would fail the
    // last check.
    float orthographic = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.fit ? " fitted" : ""));
        // A new map for each case keeps settings and the used mode from leaking into the next.
        CShadowMap map(&scene, 0);
        map.SetFitToReceivers(c.fit);
        map.SetProjectionMode(c.mode);
        map.TakeFrame();
        Matrix4 P;
        const bool built = c.mode == 0   ? map.BuildPerspective(P)
                           : c.mode == 1 ? map.BuildLightSpacePerspective(P)
                           : c.mode == 2 ? map.BuildTrapezoidal(P)
                                         : map.BuildOrthographic(P);
        ASSERT_TRUE(built);
        // A build can succeed by falling back to another mode, so the mode really used is checked
        // too.
        EXPECT_EQ(map.GetUsedProjectionMode(), c.mode);
        // The first point is the centre of the caster, the second the ground straight below it.
        // Both need x and y within -1 to 1 and depth within 0 to 1, or the shadow would be
        // clipped.
        for (const Vector3& p : {Vector3(0, 3, 20), Vector3(0, 0, 20)})
        {
            const Vector3 q = mapped(P, p);
            EXPECT_LE(std::fabs(q.x), 1.0f) << p.z;
            EXPECT_LE(std::fabs(q.y), 1.0f) << p.z;
            EXPECT_GE(q.z, 0.0f);
            EXPECT_LE(q.z, 1.0f);
        }
        // Both patches are one unit square, so a ratio of 1 means equal map space and a larger one
        // means more texels near the eye.
        const float ratio = area(P, 8) / area(P, 45);
        if (c.warps)
            EXPECT_GT(ratio, 1.5f);
        else
            orthographic = ratio;
    }
    // An orthographic projection is affine, so equal patches on the same plane keep equal areas at
    // any distance.
    EXPECT_NEAR(orthographic, 1.0f, 0.05f) << "the orthographic fit does not warp";
}

TEST(ShadowMapTest, OrthographicFitHoldsEveryReceiverCorner)
{
    CameraStacks stacks;
    CBoxScene scene;
    // The second box is smaller, higher and off to the side, so a fit around the first box alone
    // would not be enough.
    scene.receivers.push_back(CShapeAABB({-8, 1, 12}, {2, 2, 2}));
    for (bool fit : {true, false})
    {
        CShadowMap map(&scene, 0);
        map.SetFitToReceivers(fit);
        map.SetProjectionMode(CShadowMap::PROJECTION_ORTHOGRAPHIC);
        Matrix4 P;
        map.TakeFrame();
        ASSERT_TRUE(map.BuildOrthographic(P));
        // These are the map's own boxes, which go straight through P without the view step that
        // world points need.
        for (const CShapeAABB& box : map.GetReceiverBoxes())
            for (int i = 0; i < 8; ++i)
            {
                const Vector3 p = Vector3::TransformCoord(Corner(box, i), P);
                // A tight fit puts the outer corners exactly on the border, so a small tolerance
                // absorbs rounding.
                EXPECT_GE(p.x, -1.0001f);
                EXPECT_LE(p.x, 1.0001f);
                EXPECT_GE(p.y, -1.0001f);
                EXPECT_LE(p.y, 1.0001f);
                EXPECT_GE(p.z, -0.0001f);
                EXPECT_LE(p.z, 1.0001f);
            }
    }
}

TEST(ShadowMapTest, LightAlongTheViewUsesTheOrthographicFit)
{
    // The camera looks straight down, the sun shines straight down: cosine 1.
    CameraStacks stacks(Matrix4::LookAtLH({0, 50, 0}, {0, 0, 0}, {0, 0, 1}));
    CBoxScene scene;
    // With the light parallel to the view there is no sideways direction to warp along, so the
    // light-space build has to fall back.
    scene.sun = {0, -1, 0};
    CShadowMap map(&scene, 0);
    Matrix4 P;
    map.TakeFrame();
    // The fallback still counts as success; the used mode is what tells the caller about it.
    ASSERT_TRUE(map.BuildLightSpacePerspective(P));
    EXPECT_GE(std::fabs(map.GetViewLightCosine()), 0.999f);
    EXPECT_EQ(map.GetUsedProjectionMode(), CShadowMap::PROJECTION_ORTHOGRAPHIC);

    // A slanted light keeps the light-space perspective, and the caster lands in the map.
    scene.sun = Vector3(0.5f, -1, 0.2f).Normalized();
    // The map keeps what it took before, so the new sun has no effect until another TakeFrame. The
    // view direction is (0, -1, 0), and the new cosine is 1 / sqrt(1.29), about 0.88, well below
    // the 0.999 of the parallel case.
    map.TakeFrame();
    ASSERT_TRUE(map.BuildLightSpacePerspective(P));
    // The fallback does not stick: the same map returns to the light-space mode once the angle
    // allows it.
    EXPECT_EQ(map.GetUsedProjectionMode(), CShadowMap::PROJECTION_LIGHT_SPACE);
    EXPECT_GT(map.GetOptimalNear(), 0.1f);
    const Vector3 caster = Vector3::TransformCoord(map.GetCasterBoxes()[0].center, P);
    EXPECT_LE(std::fabs(caster.x), 1.0f);
    EXPECT_LE(std::fabs(caster.y), 1.0f);
}

TEST(ShadowMapTest, LightSpacePerspectiveFitsTheReceivers)
{
    CameraStacks stacks;
    CBoxScene scene;
    CShadowMap map(&scene, 0);
    Matrix4 P;
    map.TakeFrame();
    ASSERT_TRUE(map.BuildLightSpacePerspective(P));
    ASSERT_EQ(map.GetUsedProjectionMode(), CShadowMap::PROJECTION_LIGHT_SPACE);
    // The ranges start inside out, so the first corner sets both ends of each.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const CShapeAABB& box : map.GetReceiverBoxes())
        for (int i = 0; i < 8; ++i)
        {
            const Vector3 p = Vector3::TransformCoord(Corner(box, i), P);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    // The receivers fill the map where they lie inside the light's view.
    EXPECT_NEAR(std::max(minX, -1.0f), -1.0f, 1e-3f);
    // Receivers may reach past the edge of the light's view, so the extreme is limited to the
    // border before comparing. A maximum of 1.3 counts as 1 and passes, while 0.8 stays 0.8 and
    // fails because part of the map is unused.
    EXPECT_NEAR(std::min(maxX, 1.0f), 1.0f, 1e-3f);
    EXPECT_NEAR(std::max(minY, -1.0f), -1.0f, 1e-3f);
    EXPECT_NEAR(std::min(maxY, 1.0f), 1.0f, 1e-3f);
}

// Supplies devices whose format support can be cut down per test. The render system is a member
// because the global wrapper keeps a plain pointer to it, which TearDown clears before the member
// is destroyed.
class ShadowMapDeviceTest : public ::testing::Test
{
protected:
    void TearDown() override { RenderDeviceWrapper::GetInstance().SetRenderSystem(nullptr); }
    // A recording device whose table refuses the texture formats.
    std::unique_ptr<VornTest::RecordingDeviceScope> MakeDevice(std::vector<PixelFormat> refused)
    {
        RenderSystemTable table = DefaultRenderSystemTable();
        // The refusals are entered before the render system is built from the table.
        table.adapters[0].deviceTypes[0].refusedTextureFormats = refused;
        m_system = std::make_unique<CTableRenderSystem>(table, MemoryDeviceKind::Recording);
        auto scope = std::make_unique<VornTest::RecordingDeviceScope>(320, 240);
        // The scope's own device from the refusing table.
        RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
        // The parameters are copied first, because the next line lets go of the device they are
        // read from.
        PresentParameters params = scope->device->GetPresentParameters();
        scope->device = nullptr;
        m_system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params,
                               scope->device);
        // The recorder still points at the released device, so it has to be taken again from the
        // new one.
        scope->recorder = dynamic_cast<CMemoryRenderDevice*>(scope->device.Get());
        // The wrapper gets the new device first and then restores its own objects on it. The
        // render system follows, so later format questions go to the refusing table.
        RenderDeviceWrapper::GetInstance().InitDevice(scope->device.Get());
        RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
        RenderDeviceWrapper::GetInstance().SetRenderSystem(m_system.get());
        return scope;
    }
    std::unique_ptr<IRenderSystem> m_system;
};

TEST_F(ShadowMapDeviceTest, FormatFallbacks)
{
    const std::string noHardware =
        "warning: Device/driver does not support hardware shadow maps, using R32F.\r\n";
    const std::string colour = "warning:Device/driver does not support R32F textures for shadow "
                               "map.D3DFMT_A8R8G8B8 is used instead\r\n";
    const std::string none = "warning:Device/driver does not support R32F textures or "
                             "D3DFMT_A8R8G8B8 for shadow map.\r\n";
    struct Case
    {
        std::vector<PixelFormat> refused;
        HRESULT result;
        bool hardware;
        PixelFormat map;
        std::string logged;
    };
    // Each row refuses one format more and so walks down the chain: hardware depth D24S8, then
    // R32F, then A8R8G8B8, then failure. The warnings add up, so the last row expects two of them.
    const Case cases[] = {
        {{}, 0, true, PixelFormat::A8R8G8B8, {}},
        {{PixelFormat::D24S8}, 0, false, PixelFormat::R32F, noHardware},
        {{PixelFormat::D24S8, PixelFormat::R32F},
         0,
         false,
         PixelFormat::A8R8G8B8,
         noHardware + colour},
        {{PixelFormat::D24S8, PixelFormat::R32F, PixelFormat::A8R8G8B8},
         E_FAIL,
         false,
         PixelFormat::Unknown,
         noHardware + none},
    };
    CBoxScene scene;
    for (const Case& c : cases)
    {
        // The log holds back repeated messages, and the hardware warning is expected in three
        // rows, so the memory of repeats is wiped for each row.
        ForgetLogRepeats();
        // Set before the device is made, so making the device must not log anything either.
        LogMark mark;
        auto device = MakeDevice(c.refused);
        CShadowMap map(&scene, 0);
        map.SetBlurForTerrain(false);
        EXPECT_EQ(map.InitDeviceObjects(), c.result);
        EXPECT_EQ(map.UsesHardwareShadows(), c.hardware);
        EXPECT_EQ(mark.Since(), c.logged);
        if (c.result == 0)
        {
            ASSERT_NE(map.GetMapTexture(), nullptr);
            SurfaceDesc desc;
            map.GetMapTexture()->GetLevelDesc(0, desc);
            EXPECT_EQ(desc.format, c.map);
            EXPECT_NE(map.GetDepthSurface(), nullptr);
            // Hardware shadows need the depth as a texture that can be sampled. The other modes
            // have just a depth surface.
            EXPECT_EQ(map.GetDepthTexture() != nullptr, c.hardware);
            // Shaders read the depth texture in hardware mode and the colour map otherwise. The
            // cast gives both branches of the conditional a common type.
            EXPECT_EQ(map.GetShadowTexture(),
                      c.hardware ? static_cast<IRenderBaseTexture*>(map.GetDepthTexture())
                                 : map.GetMapTexture());
        }
        // Also runs after the failing row, so invalidating must cope with a map that has no
        // textures.
        map.InvalidateDeviceObjects();
    }
}

namespace
{

// Holds what a pass must put back. The surfaces are plain pointers and keep nothing alive; they
// are compared by address and not followed.
struct DeviceSnapshot
{
    size_t views, projections;
    RenderViewport viewport;
    IRenderSurface* target;
    IRenderSurface* depth;

    static DeviceSnapshot Take(IRenderDevice* device)
    {
        RefPtr<IRenderSurface> depth;
        device->GetDepthStencilSurface(depth);
        return {EngineGlobals::GetViewMatrixStack()->Size(),
                EngineGlobals::GetProjectionMatrixStack()->Size(), device->GetViewport(),
                RenderDeviceWrapper::GetInstance().GetRenderTarget(0), depth.Get()};
    }
    void ExpectSame(const DeviceSnapshot& o) const
    {
        EXPECT_EQ(views, o.views);
        EXPECT_EQ(projections, o.projections);
        EXPECT_EQ(viewport.width, o.viewport.width);
        EXPECT_EQ(viewport.height, o.viewport.height);
        EXPECT_EQ(target, o.target);
        EXPECT_EQ(depth, o.depth);
    }
};

} // namespace

TEST_F(ShadowMapDeviceTest, HardwarePassWithoutBlurMasksColourAndRestores)
{
    auto scope = MakeDevice({});
    CameraStacks stacks;
    CBoxScene scene;
    CShadowMap map(&scene, 0);
    map.SetBlurForTerrain(false);
    ASSERT_EQ(map.InitDeviceObjects(), 0);
    IRenderDevice* device = scope->device.Get();
    // A viewport of 200 by 100 matches neither the 320 by 240 device nor the 1024 map. Direct3D 9
    // resets the viewport when the render target changes, so the old one returns only if the pass
    // restores it.
    device->SetViewport({0, 0, 200, 100, 0, 1});
    const DeviceSnapshot before = DeviceSnapshot::Take(device);
    ASSERT_EQ(map.BeginShadowMap(), 0);
    // In hardware mode without the blur the depth alone is read later, so colour writes are masked
    // off for the pass.
    EXPECT_EQ(device->GetRenderState(RenderState::ColorWriteEnable), 0u);
    EXPECT_EQ(device->GetViewport().width, 1024u);
    EXPECT_EQ(RenderDeviceWrapper::GetInstance().GetRenderTarget(0),
              [&]
              {
                  RefPtr<IRenderSurface> s;
                  map.GetMapTexture()->GetSurfaceLevel(0, s);
                  return s.Get();
              }());
    // One matrix element serves as a quick sign that the light's matrix is on top of the
    // projection stack while casters draw.
    EXPECT_EQ(EngineGlobals::GetProjectionMatrixStack()->Top().m[0][0],
              map.GetLightViewProjection().m[0][0]);
    // The bias pushes stored depths away slightly so that surfaces do not shadow themselves. It
    // must be back at 0 after the pass or it would shift ordinary geometry.
    EXPECT_NE(device->GetRenderState(RenderState::DepthBias), 0u);
    EXPECT_EQ(map.EndShadowMap(), 0);
    // 15 is 1 + 2 + 4 + 8, the write bits for red, green, blue and alpha.
    EXPECT_EQ(device->GetRenderState(RenderState::ColorWriteEnable), 15u);
    EXPECT_EQ(device->GetRenderState(RenderState::DepthBias), 0u);
    DeviceSnapshot::Take(device).ExpectSame(before);
    // The texture matrix is the light's view-projection with the texel bias.
    const Matrix4 expected = CShadowMap::TextureMatrixFor(map.GetLightViewProjection(), 1024, 1024);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_FLOAT_EQ(map.GetTextureMatrix().m[r][c], expected.m[r][c]);
    map.InvalidateDeviceObjects();
}

TEST_F(ShadowMapDeviceTest, FailedBeginLeavesEverythingAsBefore)
{
    auto scope = MakeDevice({});
    CameraStacks stacks;
    CBoxScene scene;
    IRenderDevice* device = scope->device.Get();
    // Each row breaks one precondition, at successively later points of the begin, so a failure
    // has different amounts of work to undo. The two refusal flags default to false and are
    // spelled out just where they matter.
    struct Case
    {
        const char* name;
        bool receivers;
        int mode;
        bool depthBound;
        bool deviceObjects;
        bool refuseTarget = false;
        bool refuseDepth = false;
    };
    const Case cases[] = {
        {"no receivers", false, 1, true, true},
        {"unknown projection", true, 4, true, true},
        {"no depth surface to save", true, 1, false, true},
        {"no map", true, 1, true, false},
        {"map target refused", true, 1, true, true, true, false},
        {"map depth surface refused", true, 1, true, true, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A copy for each row, so clearing its receivers does not reach the later rows.
        CBoxScene s = scene;
        if (!c.receivers)
            s.receivers.clear();
        CShadowMap map(&s, 0);
        map.SetProjectionMode(c.mode);
        if (c.deviceObjects)
        {
            ASSERT_EQ(map.InitDeviceObjects(), 0);
        }
        // This reference keeps the depth surface alive while it is unbound, so it can be bound
        // again at the end of the row.
        RefPtr<IRenderSurface> depth;
        device->GetDepthStencilSurface(depth);
        if (!c.depthBound)
            device->SetDepthStencilSurface(nullptr);
        device->SetViewport({0, 0, 200, 100, 0, 1});
        std::vector<const IRenderSurface*> refused;
        if (c.refuseTarget)
        {
            RefPtr<IRenderSurface> target;
            map.GetMapTexture()->GetSurfaceLevel(0, target);
            refused.push_back(target.Get());
        }
        if (c.refuseDepth)
            refused.push_back(map.GetDepthSurface());
        // Refusals start after the map's objects exist, so creation succeeds and the failure falls
        // on binding them in BeginShadowMap.
        scope->recorder->SetRefusedSurfaces(refused);
        // Taken after the depth surface may have been unbound, so in that row a null depth is the
        // state to return to.
        const DeviceSnapshot before = DeviceSnapshot::Take(device);
        EXPECT_EQ(map.BeginShadowMap(), E_FAIL);
        // The refusal is lifted at once, or it would also affect the clean-up and the next row.
        scope->recorder->SetRefusedSurfaces({});
        DeviceSnapshot::Take(device).ExpectSame(before);
        // A failed begin has no matching end to call, so it must not leave the colour mask behind.
        EXPECT_EQ(device->GetRenderState(RenderState::ColorWriteEnable), 15u);
        device->SetDepthStencilSurface(depth.Get());
        map.InvalidateDeviceObjects();
    }
}

TEST_F(ShadowMapDeviceTest, SizeChangeRemakesLiveDeviceObjects)
{
    auto scope = MakeDevice({});
    CBoxScene scene;
    CShadowMap map(&scene, 0);
    map.SetSizeSetting(1);
    EXPECT_EQ(map.GetWidth(), 1536);
    EXPECT_EQ(map.GetMapTexture(), nullptr) << "no device objects yet, only the size";
    ASSERT_EQ(map.InitDeviceObjects(), 0);
    // With live device objects the change acts at once, without another InitDeviceObjects.
    map.SetSizeSetting(0);
    ASSERT_NE(map.GetMapTexture(), nullptr);
    SurfaceDesc desc;
    map.GetMapTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.width, 1024u);
    // The blur texture has to follow the map's size, as the two are used together in the blur.
    map.GetBlurTexture()->GetLevelDesc(0, desc);
    EXPECT_EQ(desc.width, 1024u);
    map.InvalidateDeviceObjects();
}

TEST_F(ShadowMapDeviceTest, BlurDrawsTwoQuadsIntoTheBlurTargets)
{
    auto scope = MakeDevice({});
    CameraStacks stacks;
    CBoxScene scene;
    EffectLibrary effects;
    EffectLibrary* library = &effects;
    library->MapHandlesToEffects(30);
    CShadowMap map(&scene, 0);
    // The blur draws with an effect from this library, so the library is set before the pass
    // starts.
    map.SetEffectLibrary(library);
    ASSERT_EQ(map.InitDeviceObjects(), 0);
    ASSERT_EQ(map.BeginShadowMap(), 0);
    EXPECT_EQ(scope->device->GetRenderState(RenderState::ColorWriteEnable), 15u)
        << "the blurred map keeps its colour writes";
    scope->recorder->ClearCallLog();
    // EndShadowMap draws the blur itself and so needs an open scene, unlike the unblurred pass
    // tested above.
    scope->device->BeginScene();
    EXPECT_EQ(map.EndShadowMap(), 0);
    scope->device->EndScene();
    const auto& draws = scope->recorder->GetDrawnVertices();
    // One quad for each of the two blur steps.
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& quad : draws)
    {
        // Five floats of 4 bytes make 20: three for the position and two for the texture
        // coordinate.
        EXPECT_EQ(quad.stride, 20u);
        EXPECT_EQ(quad.Count(), 4u);
    }
    float first[5];
    std::memcpy(first, draws[0].bytes.data(), sizeof first);
    // The first vertex is the left bottom corner in texture space: u is 0 and v is 1, each moved
    // by half a texel so that samples fall on texel centres.
    EXPECT_FLOAT_EQ(first[3], 0.5f / 1024);
    EXPECT_FLOAT_EQ(first[4], 1 + 0.5f / 1024);
    // The map releases its device objects while the library it points to still exists; the library
    // is cleaned up after it.
    map.InvalidateDeviceObjects();
    library->Cleanup();
}
