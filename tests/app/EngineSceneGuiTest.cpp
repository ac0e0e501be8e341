// The engine's scene slot registers the scene's answers for GUI controls attached to objects.

#include "app/engine/EngineScene.h"
#include "gui/controls/GUIContext.h"
#include "scene/objects/BaseObject.h"
#include "scene/root/SceneObject.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
class CPost : public CBaseObject
{
public:
    void GetPosition(Vector3& out) override { out = Vector3(200, 1, 300); }
};
} // namespace

TEST(EngineScene, RegistersTheScenesAnswersForTheGui)
{
    {
        // Constructing the slot is what registers the scene's answers; no further call is made.
        CEngineScene slot;
        IGUIScene* gui = CGUIContext::Get().GetScene();
        ASSERT_NE(nullptr, gui);
        auto* post = new CPost();
        post->SetIdentifier("post");
        post->SetBoundingBox(1, 4, 1, 0);
        slot.GetScene().AttachObject(post);
        Float3 point;
        ASSERT_TRUE(gui->GetObjectPoint("post", point));
        // The point lies at the top of the box: position height 1 plus box height 4.
        EXPECT_EQ(5.0f, point.y);
        EXPECT_FALSE(gui->GetObjectPoint("gate", point));
        Float3 screen;
        EXPECT_FALSE(gui->ProjectPoint(point, screen)) << "no view yet";
    }
    // The slot's destructor withdraws the registration, so the context keeps no pointer to a
    // destroyed scene.
    EXPECT_EQ(nullptr, CGUIContext::Get().GetScene());
}
