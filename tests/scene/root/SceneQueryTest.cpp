/*
 * Tests occlusion queries and bounding shapes on devices that record calls instead of showing a
 * picture. The first test drives the query ring directly; the others run scene frames and read the
 * device's call log and the objects' draw counters. A frame with queries draws proxy boxes for far
 * objects before the objects themselves, and a device without queries must still get everything
 * drawn. Frames run between BeginScene and EndScene on the device, and the log is cleared after
 * setup where lines are counted.
 */
#include <gtest/gtest.h>

#include "core/render/OcclusionQueryRing.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/VertexFormat.h"
#include "platform/render/memory/MemoryRenderDevice.h"
#include "platform/render/memory/TableRenderSystem.h"
#include "tests/scene/root/SceneRootTestSupport.h"

#include <cstring>

using namespace VornTest;

namespace
{
// The result of CreateDevice is not looked at, so the returned pointer is the caller's one sign of
// whether it worked.
RefPtr<IRenderDevice> MakeDevice(IRenderSystem& system)
{
    PresentParameters params;
    params.backBufferWidth = params.backBufferHeight = 64;
    RefPtr<IRenderDevice> device;
    system.CreateDevice(0, DeviceType::Hal, 0, params, device);
    return device;
}

// The points all sit at the same default position; only their number matters, since the recording
// device counts one pixel for each.
void DrawPoints(IRenderDevice* device, uint32_t count)
{
    std::vector<Vector3> points(count);
    device->SetVertexFormat(VF_XYZ);
    device->DrawPrimitiveUP(PrimitiveType::PointList, count, points.data(), sizeof(Vector3));
}
} // namespace

TEST(OcclusionQueryRing, FillsAtThirtyAndAnswersInIssueOrder)
{
    auto system = CreateRenderSystem("recording");
    RefPtr<IRenderDevice> device = MakeDevice(*system);
    ASSERT_TRUE(device);
    OcclusionQueryRing ring(device.Get());
    ASSERT_TRUE(ring.IsValid());
    device->BeginScene();
    for (uint32_t i = 0; i < OcclusionQueryRing::kSlots; ++i)
    {
        ASSERT_EQ(0, ring.BeginQuery()) << i;
        // Query i draws i + 1 points, so no two results are alike and the loop below can tell
        // whether they come back in issue order.
        DrawPoints(device.Get(), i + 1);
        ASSERT_EQ(0, ring.EndQuery()) << i;
    }
    // A full ring refuses with 1 at once instead of waiting or overwriting a result that has not
    // been read.
    EXPECT_EQ(1, ring.BeginQuery()) << "the 31st query finds its slot in use";
    for (uint32_t i = 0; i < OcclusionQueryRing::kSlots; ++i)
    {
        uint32_t pixels = 0;
        ASSERT_EQ(0, ring.GetResultWait(pixels));
        EXPECT_EQ(i + 1, pixels) << "issue order";
    }
    uint32_t pixels = 0;
    EXPECT_EQ(1, ring.GetResultWait(pixels)) << "none pending";
    // Reading the results has freed the slots, so the ring accepts queries again.
    EXPECT_EQ(0, ring.BeginQuery());
    device->EndScene();
}

namespace
{
// A scene on a device whose camera looks along +x from (100, 1, 100) at far objects.
struct QueryFrame
{
    explicit QueryFrame(IRenderDevice* device)
    {
        scene.RestoreDeviceObjects(device, 64, 64);
        scene.EnableScene(true);
        CAutoCamera* camera = scene.GetCamera();
        camera->FreeCameraMode();
        const Vector3 eye(100, 1, 100), at(101, 1, 100);
        camera->SetViewParams(&eye, &at);
        auto* player = new CGlobalCharacter("player");
        player->position = Vector3(90, 0, 100);
        scene.AttachObject(player);
        scene.SetCurrentPlayer(player);
    }
    // The distance runs to the object's position and the radius is not added. A radius of 0 leaves
    // the object with its default one.
    CCountedObject* Far(float distance, float radius)
    {
        auto* object = new CCountedObject("", 0, CBaseObject::TYPE_MESH);
        if (radius > 0)
            object->SetRadius(radius);
        object->position = Vector3(100 + distance, 1, 100);
        scene.AttachObject(object);
        return object;
    }
    CSceneObject scene;
};
} // namespace

TEST(SceneQueries, FarProxiesDrawInsideQueriesAndTheCountedObjectsDraw)
{
    auto system = CreateRenderSystem("recording");
    RefPtr<IRenderDevice> device = MakeDevice(*system);
    auto* recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    ASSERT_NE(nullptr, recorder);
    QueryFrame frame(device.Get());
    frame.scene.EnableOcclusion(true);
    CCountedObject* first = frame.Far(30, 0.5f);
    CCountedObject* second = frame.Far(25, 1.0f);
    // Clears what the setup recorded, so that the lines counted below belong to the frame alone.
    recorder->ClearCallLog();
    device->BeginScene();
    EXPECT_EQ(0, frame.scene.AdvanceScene(0.1));
    device->EndScene();
    ASSERT_EQ(2u, frame.scene.GetSceneState().lists.far.size());
    EXPECT_EQ(1, first->draws);
    EXPECT_EQ(1, second->draws);
    // The two proxies: position-only boxes drawn before either object draws itself.
    int proxies = 0;
    for (const std::string& line : recorder->GetCallLog())
    {
        EXPECT_EQ(std::string::npos, line.find("invalid")) << line;
        // Searching backwards from position 0 makes rfind a test for the start of the line, and
        // the comparison adds 1 or 0. A box has 8 corners and 12 edges, and 12 bytes per vertex
        // leave room for three floats and no colour.
        proxies += line.rfind("DrawIndexedPrimitiveUP(LineList, 0, 8, 12, 12)", 0) == 0;
    }
    EXPECT_EQ(2, proxies);
    // Standing behind a query must not make the objects fade; both are drawn fully opaque.
    EXPECT_TRUE(first->alphas[0] == 1.0f && second->alphas[0] == 1.0f);
}

TEST(SceneQueries, WithoutQueriesTheFarPassDrawsEveryObject)
{
    RenderSystemTable table = DefaultRenderSystemTable();
    // The capability is turned off for every device type of each adapter before the system is
    // built from the table, so whichever device is created has no queries.
    for (TableAdapter& adapter : table.adapters)
        for (TableDeviceType& type : adapter.deviceTypes)
            type.caps.occlusionQuery = false;
    CTableRenderSystem system(table, MemoryDeviceKind::Recording);
    RefPtr<IRenderDevice> device = MakeDevice(system);
    ASSERT_TRUE(device);
    EXPECT_FALSE(OcclusionQueryRing(device.Get()).IsValid());
    QueryFrame frame(device.Get());
    // Occlusion stays switched on, so the scene itself has to notice that queries are missing.
    // Otherwise it could wait for pixel counts that never come and leave the far objects out.
    frame.scene.EnableOcclusion(true);
    CCountedObject* first = frame.Far(30, 0.5f);
    CCountedObject* second = frame.Far(25, 0);
    device->BeginScene();
    frame.scene.AdvanceScene(0.1);
    device->EndScene();
    EXPECT_EQ(1, first->draws);
    EXPECT_EQ(1, second->draws);
}

TEST(SceneQueries, BoundingShapesInTheirListsColours)
{
    auto system = CreateRenderSystem("recording");
    RefPtr<IRenderDevice> device = MakeDevice(*system);
    auto* recorder = dynamic_cast<CMemoryRenderDevice*>(device.Get());
    QueryFrame frame(device.Get());
    frame.scene.SetShowBoundingBox(true);
    frame.Far(5, 1.0f);  // solid
    frame.Far(30, 0.5f); // far
    auto* other = new CGlobalCharacter("other");
    other->position = Vector3(108, 0, 100);
    other->SetBoundingBox(1, 2, 1, 0);
    frame.scene.AttachObject(other);
    recorder->ClearCallLog();
    device->BeginScene();
    frame.scene.AdvanceScene(0.1);
    device->EndScene();
    std::vector<std::string> boxes;
    for (const std::string& line : recorder->GetCallLog())
        if (line.rfind("DrawIndexedPrimitiveUP(LineList", 0) == 0)
            boxes.push_back(line);
    // The player has no shape set here and stands behind the eye, yet it accounts for one of the
    // four boxes.
    ASSERT_EQ(4u, boxes.size()) << "solid, far and the two characters (globals are never culled)";
    // The bipeds come last, in green.
    struct Vertex
    {
        float x, y, z;
        uint32_t colour;
    };
    // The recorder keeps the vertices of the latest draw, so this looks at the last box drawn, not
    // at all four.
    const auto& bytes = recorder->GetLastUserVertices();
    ASSERT_GE(bytes.size(), sizeof(Vertex));
    Vertex v;
    // Copying the bytes avoids reading them through a pointer of another type, which the language
    // does not allow in general.
    std::memcpy(&v, bytes.data(), sizeof v);
    // The colour has alpha in its top byte, so this is opaque green.
    EXPECT_EQ(0xff00ff00u, v.colour);
}
