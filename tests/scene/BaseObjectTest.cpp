/*
 * Pins down the behaviour of CBaseObject: shapes, collision, techniques, events, terrain, children
 * and script access, mostly against numbers worked out by hand. CPlacedObject stands in where a
 * test needs a position, a name or a progress value. A FakeScene is never handed to an object; it
 * takes effect by existing, so where a test creates it matters. Objects whose release is under
 * test live on the heap and are given up through Release or their parent.
 */
#include <gtest/gtest.h>

#include "core/attributes/AttributeClass.h"
#include "platform/math/MathConstants.h"
#include "tests/scene/SceneTestSupport.h"

using namespace VornTest;

TEST(BaseObject, ShapeSettersSetSizesAndRadiusTogether)
{
    CBaseObject o;
    EXPECT_EQ(CBaseObject::SHAPE_BOX, o.GetBoundingShape());
    EXPECT_EQ(0.0f, o.GetRadius());

    o.SetBoundingBox(2, 2, 1, 0.5f);
    // Half the box diagonal: sqrt(1 + 1 + 0.25) = 1.5. The rectangle below gives sqrt(9 + 16) = 5
    // in the same way.
    EXPECT_FLOAT_EQ(1.5f, o.GetRadius());
    EXPECT_FLOAT_EQ(0.5f, o.GetFacing());

    o.SetBoundingRect(6, 8, 0);
    EXPECT_EQ(CBaseObject::SHAPE_RECT, o.GetBoundingShape());
    EXPECT_FLOAT_EQ(5.0f, o.GetRadius());
    EXPECT_EQ(0.0f, o.GetHeight());

    o.SetRadius(0.5f);
    EXPECT_EQ(CBaseObject::SHAPE_SPHERE, o.GetBoundingShape());
    float w = 0, h = 0, d = 0;
    o.GetBoundingBox(&w, &h, &d, nullptr);
    // A sphere reports the cube around it, so each side is twice the radius.
    EXPECT_EQ(1.0f, w);
    EXPECT_EQ(1.0f, h);
    EXPECT_EQ(1.0f, d);

    // The base's position is the middle of its rectangle at height 0.
    CBaseObject root;
    root.SetBoundingRect(1000, 1000, 0);
    EXPECT_EQ(Vector3(500, 0, 500), root.GetObjectPosition());
}

TEST(BaseObject, CategoryGivesRenderGroupsAndGlobality)
{
    struct Case
    {
        int category, groups;
        bool global;
    };
    // Render groups and globality are separate results: 40 and 60 both give groups 1, but only 60
    // is global.
    const Case cases[] = {{2, 14, false}, {4, 14, false}, {20, 14, false}, {3, 12, false},
                          {5, 12, false}, {23, 6, false}, {41, 6, false},  {40, 1, false},
                          {60, 1, true},  {65, 1, true},  {0, 1, false}};
    for (const Case& c : cases)
    {
        CBaseObject o;
        // The low seven bits start out set and are masked from the check below, since setting the
        // type may change them; the bits above must survive.
        o.SetFlags(CBaseObject::FLAG_SHADOW_RECEIVER | 0x7f);
        o.SetMyType(c.category);
        EXPECT_EQ(c.groups, o.GetRenderGroups()) << c.category;
        EXPECT_EQ(CBaseObject::FLAG_SHADOW_RECEIVER, o.GetFlags() & ~0x7f) << "the rest stays";
        EXPECT_EQ(c.global, o.IsGlobal()) << c.category;
    }
}

TEST(BaseObject, TechniqueFollowsProgressAndSelection)
{
    struct Case
    {
        float progress;
        bool vegetation;
        int before, afterProgress, afterSelect, afterDeselect;
    };
    // The columns follow one object through three calls. A finished normal object that starts at 8
    // goes to 3, shows 10 while selected and returns to 3. At progress 0.5 it stays at 8 through
    // selection.
    const Case cases[] = {
        {0.5f, false, 4, 8, 8, 8}, // being built: construction, selection does not show
        {0.5f, false, 3, 8, 8, 8},     {1.0f, true, 8, 4, 10, 4}, // built: back to vegetation
        {1.0f, false, 8, 3, 10, 3},                               // and to normal
        {1.0f, false, 3, 3, 10, 3},    {1.0f, false, 2, 2, 2, 2}, // other techniques are left alone
        {0.5f, false, 12, 12, 12, 12},
    };
    for (const Case& c : cases)
    {
        CPlacedObject o;
        o.progress = c.progress;
        // The flag decides which technique a finished object goes back to: 4 with it, 3 without.
        o.SetFlags(c.vegetation ? CBaseObject::FLAG_VEGETATION : 0);
        o.SetPrimaryTechniqueHandle(c.before);
        o.UpdateTechniqueForProgress();
        EXPECT_EQ(c.afterProgress, o.GetPrimaryTechniqueHandle()) << c.before;
        o.OnSelect();
        EXPECT_EQ(c.afterSelect, o.GetPrimaryTechniqueHandle()) << c.before;
        o.OnDeselect();
        EXPECT_EQ(c.afterDeselect, o.GetPrimaryTechniqueHandle()) << c.before;
    }
}

TEST(BaseObject, EventQueueDropsTheTwoOldestPastFour)
{
    CBaseObject o;
    for (int i = 1; i <= 5; ++i)
        o.AddEvent(ObjectEvent("e" + std::to_string(i)));
    // Five events are still kept; trimming shows only with the sixth, when two go at once: 5 + 1 -
    // 2 = 4, leaving e3 to e6.
    ASSERT_EQ(5u, o.GetEvents().size());
    o.AddEvent(ObjectEvent("e6"));
    ASSERT_EQ(4u, o.GetEvents().size());
    EXPECT_EQ("e3", o.GetEvents()[0].script);
    EXPECT_EQ("e6", o.GetEvents()[3].script);
    EXPECT_EQ(0, o.GetEvents()[3].type);

    // The argument matters: 0 leaves the queue alone, 0xffff empties it.
    o.OnDetach(0);
    EXPECT_EQ(4u, o.GetEvents().size());
    o.OnDetach(0xffff);
    EXPECT_TRUE(o.GetEvents().empty());
    o.AddEvent(ObjectEvent("x"));
    // One animation step uses up the waiting event.
    o.Animate(0.1);
    EXPECT_TRUE(o.GetEvents().empty());
}

TEST(BaseObject, SphereCollisionByMethodAndShape)
{
    CPlacedObject box;
    box.position = Vector3(10, 0, 10);
    box.SetBoundingBox(4, 4, 2, 0); // radius 3, centre raised to y = 2
    // 1 + 3 = 4, so the flat limit on x is 14. These values are exact in floating point, which
    // lets the first case test the boundary itself.
    const float reach = 1.0f + box.GetRadius();
    struct Case
    {
        Vector3 p;
        float r;
        int method;
        bool hit;
    };
    // With method 0 both stages must pass. At z = 12.2 the centre is sqrt(2.2 * 2.2 + 1) = 2.42
    // away, inside the reach of 4, but 2.2 exceeds the half depth plus r, 1 + 1 = 2. At x = 12.5
    // the offset 2.5 is below 2 + 1 = 3.
    const Case cases[] = {
        // Flat test: height is ignored, exactly at r + R counts.
        {{10 + reach, 0, 10}, 1, 1, true},
        {{10 + reach + 0.01f, 0, 10}, 1, 1, false},
        {{10, 100, 10}, 1, 1, true},
        // Sphere round the centre (raised by half the height), then the box footprint.
        {{10, 100, 10}, 1, 0, false},
        {{12.5f, 1, 10}, 1, 0, true},  // within half width + r
        {{10, 1, 12.2f}, 1, 0, false}, // in the sphere, beyond half depth + r on z
        {{10, 1, 12.2f}, 1, 2, true},  // other methods: the sphere alone
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, box.TestCollisionSphere(c.p, c.r, c.method))
            << c.p.x << "," << c.p.y << "," << c.p.z << " m" << c.method;

    // A quarter turn swaps the footprint's axes.
    box.SetBoundingBox(4, 4, 2, kHalfPi);
    // The half extent is now 2 on z and 1 on x. So 2.2 lies within 2 + 1, while 2.5 lies beyond 1
    // + 0.2, although the sphere test would still accept it.
    EXPECT_TRUE(box.TestCollisionSphere({10, 1, 12.2f}, 1, 0));
    EXPECT_FALSE(box.TestCollisionSphere({12.5f, 1, 10}, 0.2f, 0));

    CPlacedObject ball;
    ball.position = Vector3(10, 0, 12.6f);
    ball.SetRadius(0.5f);
    // The box is still turned, so the limit on z is 2 + 0.5: an offset of 2.6 misses and the 2
    // below hits.
    EXPECT_FALSE(box.TestCollisionObject(&ball)); // sphere says yes, footprint says no
    ball.position = Vector3(10, 0, 12);
    EXPECT_TRUE(box.TestCollisionObject(&ball));
}

TEST(BaseObject, ShapeCollisionDepthAndPush)
{
    CPlacedObject box;
    box.position = Vector3(0, 0, 0);
    box.SetBoundingBox(4, 1, 2, 0);
    Vector3 p(1.5f, 0, 0.2f);
    // x depth 0.5, z depth 0.8: pushed out on x to the +x face.
    EXPECT_FLOAT_EQ(0.5f, box.TestShapeCollision(p, 0, true));
    EXPECT_FLOAT_EQ(2.0f, p.x);
    EXPECT_FLOAT_EQ(0.2f, p.z);
    // Here z is the shallower axis, 1 - 0.9 = 0.1 against 1.7 on x, and the push goes to the
    // nearer face, -z.
    Vector3 q(0.3f, 0, -0.9f);
    EXPECT_NEAR(0.1f, box.TestShapeCollision(q, 0, true), 1e-5f);
    EXPECT_FLOAT_EQ(-1.0f, q.z);
    Vector3 outside(5, 0, 0);
    // A negative result means no contact, and the point then stays put even with pushing
    // requested.
    EXPECT_LT(box.TestShapeCollision(outside, 0, true), 0);
    EXPECT_EQ(Vector3(5, 0, 0), outside);

    CPlacedObject ball;
    ball.SetRadius(1);
    Vector3 near(1.5f, 0, 0);
    // The depth is flat, 1 + 1 - 1.5 = 0.5; the raised centre of the ball plays no part.
    EXPECT_FLOAT_EQ(0.5f, ball.TestShapeCollision(near, 1, true)); // spheres are not pushed
    EXPECT_EQ(Vector3(1.5f, 0, 0), near);
    // Distance to the bounding sphere round the centre (raised by half the height: 1).
    EXPECT_FLOAT_EQ(2.0f, ball.DistanceToCenter({0, 4, 0}));
    // Measured from the surface, so it is negative inside: 0 - 1 at the centre, and 3 - 1 = 2 for
    // the point above.
    EXPECT_FLOAT_EQ(-1.0f, ball.DistanceToCenter({0, 1, 0}));
}

TEST(BaseObject, RayAgainstTheBoundingSphere)
{
    CPlacedObject ball;
    ball.position = Vector3(0, 0, 10);
    ball.SetRadius(1); // centre at (0, 1, 10)
    float distance = 0;
    EXPECT_TRUE(ball.TestCollisionRay(Ray({0, 1, 0}, {0, 0, 5}), distance));
    // The direction has length 5, yet the distance comes back in world units: 10 - 1 = 9.
    EXPECT_NEAR(9.0f, distance, 1e-4f);
    // This ray passes 2 above the centre, outside the radius of 1.
    EXPECT_FALSE(ball.TestCollisionRay(Ray({0, 3, 0}, {0, 0, 1}), distance));
}

TEST(BaseObject, BoundingVerticesByShape)
{
    CPlacedObject o;
    Vector3 v[8];
    int count = 0;
    // An object without a size has a single vertex, the origin passed in.
    o.GetVerticesWithOrigin({1, 2, 3}, v, &count);
    ASSERT_EQ(1, count);
    EXPECT_EQ(Vector3(1, 2, 3), v[0]);

    o.SetRadius(1);
    o.GetVerticesWithOrigin({0, 0, 0}, v, &count);
    ASSERT_EQ(8, count);
    // Vertices 0 to 3 go round the bottom from (+x, +z), and 4 to 7 repeat that order at the top.
    // The origin is the middle of the base, so the top lies at the full height of 2.
    EXPECT_EQ(Vector3(1, 0, 1), v[0]);
    EXPECT_EQ(Vector3(-1, 0, 1), v[1]);
    EXPECT_EQ(Vector3(-1, 0, -1), v[2]);
    EXPECT_EQ(Vector3(1, 2, -1), v[7]);

    o.SetBoundingRect(4, 2, 0);
    o.GetVerticesWithOrigin({0, 0, 0}, v, &count);
    ASSERT_EQ(4, count);
    EXPECT_EQ(Vector3(2, 0, 1), v[0]);

    o.SetBoundingBox(4, 3, 2, kHalfPi);
    o.position = Vector3(10, 0, 0);
    o.GetVertices(v, &count);
    ASSERT_EQ(8, count);
    // Turned about the object's own position: corner (2, 1) goes to (1, -2).
    EXPECT_NEAR(11.0f, v[0].x, 1e-5f);
    EXPECT_NEAR(-2.0f, v[0].z, 1e-5f);
    EXPECT_NEAR(3.0f, v[4].y, 1e-5f);
}

TEST(BaseObject, RenderMatrixAndOffsetUseTheRenderOrigin)
{
    FakeScene scene;
    scene.origin = Vector3(100, 0, 100);
    CPlacedObject o;
    o.position = Vector3(101, 2, 103);
    o.SetFacing(kHalfPi);
    EXPECT_EQ(Vector3(1, 2, 3), o.GetRenderOffset());
    Matrix4 m;
    o.GetRenderMatrix(m);
    EXPECT_EQ(Vector3(1, 2, 3), m.GetTranslation());
    // Row vectors are multiplied from the left, so a quarter turn takes +x to -z, in agreement
    // with the turned corners in BoundingVerticesByShape.
    EXPECT_NEAR(-1.0f, m.m[0][2], 1e-6f);

    CShapeOBB obb;
    o.SetBoundingBox(2, 4, 6, kHalfPi);
    o.GetOBB(obb);
    // The oriented box stays in world space, without the render origin taken off. Its centre is
    // raised by half the height, 2 + 4 / 2 = 4, and the extents are half sizes.
    EXPECT_EQ(Vector3(101, 4, 103), obb.center);
    EXPECT_EQ(Vector3(1, 2, 3), obb.extents);
    EXPECT_NEAR(-1.0f, obb.rotation.m[0][2], 1e-6f);
    EXPECT_NEAR(1.0f, obb.rotation.m[2][0], 1e-6f);
}

TEST(BaseObject, TerrainNormalAndSnapping)
{
    CPlacedObject o;
    o.position = Vector3(5, 7, 5);
    Vector3 n;
    o.GetNormal(n);
    EXPECT_EQ(Vector3(0, 1, 0), n);
    o.SnapToTerrainSurface(true);
    EXPECT_EQ(Vector3(5, 7, 5), o.position) << "no terrain: the height stays";

    // Created only now, so that the checks above run without any scene.
    FakeScene scene;
    scene.hasTerrain = true;
    scene.terrainHeight = 3;
    scene.terrainNormal = Vector3(0, 0.8f, 0.6f);
    o.GetNormal(n);
    EXPECT_EQ(Vector3(0, 1, 0), n) << "the switch is off";
    scene.useTerrainNormal = true;
    o.GetNormal(n);
    EXPECT_EQ(scene.terrainNormal, n);
    // Snapping sets both the height, from 7 to 3, and the stored normal.
    o.SnapToTerrainSurface(true);
    EXPECT_EQ(Vector3(5, 3, 5), o.position);
    EXPECT_EQ(scene.terrainNormal, o.normal);
}

TEST(BaseObject, PlacementRecordIsShared)
{
    CPlacedObject a, b;
    a.position = Vector3(1, 2, 3);
    a.SetFacing(0.25f);
    a.SavePlacement();
    // The record does not belong to the object that saved it: b takes over what a stored.
    b.RestorePlacement();
    EXPECT_EQ(Vector3(1, 2, 3), b.position);
    EXPECT_EQ(0.25f, b.GetFacing());
    Vector3 centre;
    b.SetBoundingBox(1, 4, 1, 0.25f);
    b.SetObjectCenter({0, 10, 0});
    // The position is the base, so a centre at 10 with height 4 puts it at 10 - 4 / 2 = 8.
    EXPECT_EQ(Vector3(0, 8, 0), b.position);
    b.GetObjectCenter(centre);
    EXPECT_EQ(Vector3(0, 10, 0), centre);
}

TEST(BaseObject, ChildrenRefuseCyclesAndAreReleasedDepthFirst)
{
    LogCapture log;
    // Declared before the objects that hold pointers into it, since it has to be readable after
    // they are gone.
    bool destroyed[4] = {};
    auto* parent = new CPlacedObject("parent");
    auto* a = new CPlacedObject("a", &destroyed[0]);
    auto* b = new CPlacedObject("b", &destroyed[1]);
    auto* c = new CPlacedObject("c", &destroyed[2]);
    auto* d = new CPlacedObject("d", &destroyed[3]);
    EXPECT_TRUE(parent->AddChild(a));
    EXPECT_TRUE(parent->AddChild(b));
    EXPECT_TRUE(a->AddChild(c));
    EXPECT_TRUE(c->AddChild(d));

    EXPECT_FALSE(parent->AddChild(nullptr));
    EXPECT_FALSE(parent->AddChild(parent));
    EXPECT_FALSE(d->AddChild(parent)); // an ancestor
    EXPECT_FALSE(c->AddChild(a));
    const std::string text = LogCapture::Take();
    // One logged error for each of the four refused calls: null, itself, and two ancestors.
    EXPECT_EQ(4, LogCapture::Count(text, "error: AddChild"));

    // The flag selects a deep search; without it only direct children are looked at, and d sits
    // below a and c.
    EXPECT_EQ(nullptr, parent->GetChildByName("d", false));
    EXPECT_EQ(d, parent->GetChildByName("d", true));
    EXPECT_EQ(0, parent->RemoveChildByName("d", false));
    // Removing only detaches. The object stays alive and the caller has to release it or attach it
    // again, as happens with b and d below.
    EXPECT_EQ(1, parent->RemoveChild(d, true));
    EXPECT_TRUE(c->GetChildren().empty());
    EXPECT_FALSE(destroyed[3]);
    EXPECT_EQ(1, parent->RemoveChildByName("b", false));
    b->Release();
    EXPECT_TRUE(destroyed[1]);

    // Destroying by name also releases the object, so a second call finds nothing and returns 0. d
    // was detached from c earlier and is not affected.
    EXPECT_EQ(1, parent->DestroyChildByName("c", true));
    EXPECT_TRUE(destroyed[2]);
    EXPECT_EQ(0, parent->DestroyChildByName("c", true));
    // With b and c gone, the parent holds a and d again, and both must go with DestroyChildren.
    EXPECT_TRUE(parent->AddChild(d));
    parent->DestroyChildren();
    EXPECT_TRUE(destroyed[0]);
    EXPECT_TRUE(destroyed[3]);
    EXPECT_TRUE(parent->GetChildren().empty());
    parent->Release();
}

TEST(BaseObject, AttributeFieldsAndScriptText)
{
    CPlacedObject o("tree01");
    CAttributeClass* c = o.GetAttributeClass();
    ASSERT_NE(nullptr, c);
    EXPECT_EQ(1, c->GetClassID());
    EXPECT_STREQ("CBaseObject", c->GetClassName());
    const char* names[] = {"name",        "global",   "facing", "position",
                           "render_tech", "progress", "reset"};
    const int types[] = {FieldType_String, FieldType_Bool,  FieldType_Float, FieldType_Vector3,
                         FieldType_Int,    FieldType_Float, FieldType_void};
    // The fields are checked as one run that starts wherever "name" sits, so their order matters
    // but not the absolute index.
    const int first = c->GetFieldIndex("name");
    for (int i = 0; i < 7; ++i)
    {
        const CAttributeField* field = c->GetFieldByIndex(first + i);
        ASSERT_NE(nullptr, field);
        EXPECT_EQ(names[i], field->GetName());
        EXPECT_EQ(types[i], field->GetType()) << names[i];
    }
    EXPECT_EQ(":int{0,2048}", c->GetField("render_tech")->GetSchematics());
    EXPECT_TRUE(c->GetField("global")->IsReadOnly());

    c->GetField("position")->Set(&o, Vector3(4, 5, 6));
    EXPECT_EQ(Vector3(4, 5, 6), o.position);
    const char* name = nullptr;
    c->GetField("name")->Get(&o, &name);
    EXPECT_STREQ("tree01", name);
    c->GetField("render_tech")->Set(&o, 4);
    EXPECT_EQ(4, o.GetPrimaryTechniqueHandle());

    std::string text;
    o.ToString(text, CBaseObject::TOSTRING_LOADER | CBaseObject::TOSTRING_NO_ASSET_LINE);
    // With these two flags only the comment line with the name is left.
    EXPECT_EQ("-- tree01\r\n", text);
}

TEST(BaseObject, ScriptHandlesTurnInvalidOnRelease)
{
    auto* o = new CPlacedObject("o");
    // The handle outlives the object on purpose: after the release it must report invalid and not
    // keep the old pointer.
    VornScripting::CScriptHandle<CBaseObject> handle(o);
    EXPECT_EQ(o, handle.Get());
    o->Release();
    EXPECT_FALSE(handle.IsValid());
}
