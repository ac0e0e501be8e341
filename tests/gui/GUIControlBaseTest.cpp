/*
 * Tests the behaviour that controls inherit from their base: placement, names, script handlers,
 * saving and cloning. Make builds a control from the base prototype, and messages go straight to
 * it. Bound scripts are not run here; they land in the context's queue, where the tests read their
 * text. That queue, the name map, the screen size and the input clock are shared, so the fixture
 * resets what the next test depends on.
 */
#include <gtest/gtest.h>

#include "gui/controls/GUIBase.h"
#include "gui/controls/GUIContext.h"
#include "gui/defaults/DefaultObjectRegistry.h"
#include "gui/input/GUIInputState.h"
#include "gui/types/TypeManager.h"
#include "platform/text/Utf.h"
#include "platform/window/InputClock.h"

#include <memory>

namespace VornEngine
{
// Lives in the namespace of RenderRect, because the test library finds comparison and printing
// operators through the type's own namespace.
bool operator==(const RenderRect& a, const RenderRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Lets a failed comparison print the edges instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const RenderRect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

} // namespace VornEngine

using namespace VornEngine;

namespace
{

// The input clock's time. It stands still unless a test moves it, so the gap between a press and a
// release is exact.
uint32_t g_now = 0;
uint32_t FakeClock()
{
    return g_now;
}

// A control that reports a type of the type manager, as concrete controls do.
class TypedControl : public CGUIBase
{
public:
    // The type is looked up by name and decides, among other things, which kind of control a saved
    // script creates.
    explicit TypedControl(const char* type = "guibutton")
        : m_type(TypeManager::GetInstance().GetTypeByName(type))
    {
    }
    const CTypeDescriptor* GetType() const override { return m_type; }

private:
    const CTypeDescriptor* m_type;
};

// The last two values are the right and bottom edges, not a width and a height.
RenderRect Rect(int l, int t, int r, int b)
{
    return {l, t, r, b};
}

class GUIControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetInputClock(FakeClock);
        g_now = 1000;
        GUIInputState::ClearKeyStates();
        // Controls without a parent are placed against this size, so the expected rectangles below
        // depend on it.
        CGUIContext::Get().SetScreenSize(800, 600);
        // Tests count the entries of this shared queue, so it has to start empty.
        CGUIContext::Get().GetScripts().clear();
    }
    void TearDown() override
    {
        SetInputClock(nullptr);
        CGUIContext::Get().GetScripts().clear();
        DefaultObjectRegistry::GetInstance().ReleaseAll();
    }
    // A control made from the base prototype, named and placed.
    std::unique_ptr<TypedControl> Make(const char* name, const char* alignment, int x, int y, int w,
                                       int h)
    {
        auto control = std::make_unique<TypedControl>();
        // TearDown releases the default objects, so the prototype is made sure of before each
        // clone.
        CGUIBase::BuildDefault();
        DefaultObjectRegistry::GetInstance().CloneObject(CGUIBase::kDefaultName, control.get());
        // Comes after cloning, so that the name and rectangle given here replace those of the
        // prototype.
        control->InitObject(name, alignment, x, y, w, h);
        return control;
    }
    // Stamps the message with the fake clock, so a test sets the time between messages by moving
    // g_now.
    void Send(CGUIBase& control, int id, int x, int y)
    {
        GUIMsg m;
        m.message = id;
        m.x = x;
        m.y = y;
        m.time = g_now;
        control.MsgProc(&m);
    }
};

TEST(GUIPosition, AlignmentsResolveAgainstTheParent)
{
    struct Case
    {
        // The letters choose the edges to measure from. The last row has a trailing blank, which
        // must not change the result.
        const char* alignment;
        // The meaning depends on the alignment. For "_fi", w and h are the right and bottom
        // margins: 10 in a parent 800 wide puts the right edge at 790. For "_mb", x and w are side
        // margins, y is the distance from the bottom and h the height: 600 - 20 = 580 is the
        // bottom edge and 580 - 40 = 540 the top.
        int x, y, w, h;
        RenderRect parent;
        // Edges come out in order even when margins cross: 500 from both sides of 800 gives left
        // 500 and right 300, which are swapped to 300 and 500. For "_ct" the centre of 801 is
        // 400.5, and the left edge is 400.
        RenderRect expected;
    } cases[] = {
        {"_ct", 0, 0, 100, 50, Rect(0, 0, 801, 600), Rect(400, 300, 500, 350)},
        {"_fi", 10, 10, 10, 10, Rect(0, 0, 800, 600), Rect(10, 10, 790, 590)},
        {"_fi", 500, 400, 500, 400, Rect(0, 0, 800, 600), Rect(300, 200, 500, 400)},
        {"_mb", 5, 20, 30, 40, Rect(0, 0, 800, 600), Rect(5, 540, 770, 580)},
        {"_rb", -110, -30, 100, 20, Rect(0, 0, 800, 600), Rect(690, 570, 790, 590)},
        {"_lb", 5, -20, 10, 10, Rect(0, 0, 800, 600), Rect(5, 580, 15, 590)},
        {"_rt", -20, 5, 10, 10, Rect(0, 0, 800, 600), Rect(780, 5, 790, 15)},
        {"_mt", 5, 20, 30, 40, Rect(0, 0, 800, 600), Rect(5, 20, 770, 60)},
        {"_ml", 5, 20, 30, 40, Rect(0, 0, 800, 600), Rect(5, 20, 35, 560)},
        {"_mr", 5, 20, 30, 40, Rect(0, 0, 800, 600), Rect(765, 20, 795, 560)},
        {"_lt ", 5, 5, 10, 10, Rect(100, 100, 800, 600), Rect(105, 105, 115, 115)},
    };
    for (const Case& c : cases)
    {
        const CGUIPosition p = CGUIPosition::FromAlignment(c.alignment, c.x, c.y, c.w, c.h);
        EXPECT_EQ(POSITION_RELATIVE_PARENT, p.relativeTo);
        EXPECT_EQ(c.expected, CGUIPosition::CalcAbsoluteRect(c.parent, p)) << c.alignment;
    }
    // An 'm' string that is none of the four gives type 0 with the raw width and height.
    const CGUIPosition odd = CGUIPosition::FromAlignment("_mx", 5, 6, 30, 40);
    EXPECT_EQ(ALIGN_LT, odd.GetAlignment());
    // 30 and 40 end up as the right and bottom edges; for "_lt" they would have been 35 and 46.
    EXPECT_EQ(Rect(5, 6, 30, 40), odd.rect);
    // Halves move away from zero on both sides. The placement of projected points below depends on
    // it.
    EXPECT_EQ(11, RoundHalfAway(10.5f));
    EXPECT_EQ(-11, RoundHalfAway(-10.5f));
}

// The scene's answers for a 3D-attached control.
class FakeScene : public IGUIScene
{
public:
    bool GetObjectPoint(const std::string&, Float3& point) override
    {
        point = {1, 2, 3};
        return true;
    }
    bool ProjectPoint(const Float3&, Float3& screen) override
    {
        // Half values on purpose for the rounding check: they must become 11 and -11.
        screen = {10.5f, -10.5f, 0.25f};
        return true;
    }
};

TEST_F(GUIControlTest, AbsolutePositionsOfScreenParentAnd3D)
{
    auto parent = Make("p", "_lt", 100, 50, 200, 100);
    auto child = Make("c", "_rb", -20, -10, 10, 5);
    child->SetParent(parent.get());
    CGUIPosition out;
    child->GetAbsPosition(out, child->GetPosition());
    // The parent covers (100, 50) to (300, 150). Measured from its lower right corner, the child
    // starts at 300 - 20 = 280 and 150 - 10 = 140, and its size of 10 by 5 gives the other edges.
    EXPECT_EQ(Rect(280, 140, 290, 145), out.rect);

    // Without a parent: the screen rectangle, depth 0.
    auto lone = Make("l", "_rb", -10, -10, 10, 10);
    // A value other than 0, to show that the call writes the depth.
    out.depth = 5;
    lone->GetAbsPosition(out, lone->GetPosition());
    EXPECT_EQ(Rect(790, 590, 800, 600), out.rect);
    EXPECT_EQ(0.0f, out.depth);

    // 3D: hidden until the scene answers, then placed around the projected point.
    lone->AttachTo3D("ship");
    EXPECT_TRUE(lone->GetDisplay3D());
    EXPECT_FALSE(lone->GetVisible());
    CGUIPosition untouched;
    // Marks the output, to show that it is left as it was while no scene can answer.
    untouched.rect = Rect(1, 2, 3, 4);
    lone->GetAbsPosition(untouched, lone->GetPosition());
    EXPECT_EQ(Rect(1, 2, 3, 4), untouched.rect);
    FakeScene scene;
    CGUIContext::Get().SetScene(&scene);
    lone->GetAbsPosition(out, lone->GetPosition());
    // The context keeps a pointer to the local scene, so it is cleared before the scene goes out
    // of scope.
    CGUIContext::Get().SetScene(nullptr);
    // The projected point rounds to (11, -11), and the control's own rectangle, (-10, -10) to (0,
    // 0), is added to it: left 1, top -21, right 11, bottom -11.
    EXPECT_EQ(Rect(1, -21, 11, -11), out.rect);
    EXPECT_EQ(0.25f, out.depth);
    // Sizes of 3D-attached and margin-aligned controls do not change.
    lone->SetSize(50, 50);
    EXPECT_EQ(10, lone->GetWidth());
    auto fill = Make("f", "_fi", 10, 10, 10, 10);
    // Cleared first, so that the last check proves SetSize asks for an update even when it leaves
    // the rectangle alone.
    fill->SetNeedsUpdate(false);
    fill->SetSize(50, 50);
    EXPECT_EQ(Rect(10, 10, 10, 10), fill->GetPosition().rect);
    EXPECT_TRUE(fill->NeedsUpdate());
}

TEST_F(GUIControlTest, PointTestsAndLifeTime)
{
    auto c = Make("c", "_lt", 10, 20, 80, 24);
    // The control covers (10, 20) to (90, 44). IsOnObject counts the right and bottom edges as
    // inside, ContainsPoint does not.
    EXPECT_TRUE(c->IsOnObject(90, 44));
    EXPECT_FALSE(c->ContainsPoint(90, 44));
    EXPECT_TRUE(c->ContainsPoint(10, 20));
    c->SetLifeTime(-5);
    // Any negative life time is meant to read back as -1; here -5 does.
    EXPECT_EQ(-1, c->GetLifeTime());
}

TEST_F(GUIControlTest, NamesMapToTheLastControlNamedAndDieWithIt)
{
    CGUIContext& context = CGUIContext::Get();
    auto a = Make("same", "_lt", 0, 0, 1, 1);
    auto b = Make("other", "_lt", 0, 0, 1, 1);
    // Takes the name over from the first control and removes the entry for "other".
    b->SetName("same");
    EXPECT_EQ(b.get(), context.FindByName(u"same"));
    EXPECT_EQ(nullptr, context.FindByName(u"other"));
    b.reset();
    // The name is not handed back to the first control, although that one is still called "same".
    EXPECT_EQ(nullptr, context.FindByName(u"same"));
    a->SetName("renamed");
    EXPECT_EQ(a.get(), context.FindByName(u"renamed"));
    // Too long for the wide map: the narrow name changes, the map entry stays.
    a->SetName(std::string(300, 'x').c_str());
    EXPECT_EQ(300u, a->GetName().size());
    EXPECT_EQ(a.get(), context.FindByName(u"renamed"));
}

TEST_F(GUIControlTest, HandlersQueueTheirScriptsWithPrefixes)
{
    auto c = Make("b1", "_lt", 0, 0, 100, 100);
    const ScriptReference click{"F", "K"};
    c->SetEventScript(EM_MOUSE_CLICK, &click);
    std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
    // The script is bound to the generic click, and the right click finds it through the binding.
    // The concrete id still supplies the button's name in the prefix.
    EXPECT_TRUE(c->OnClick(EM_MOUSE_RIGHTCLICK, 12, 34));
    ASSERT_EQ(1u, queue.size());
    EXPECT_EQ("F", queue.front().file);
    EXPECT_EQ("mouse_button=\"right\";mouse_x=12;mouse_y=34;K", queue.front().code);
    EXPECT_EQ(c.get(), queue.front().control);
    queue.clear();
    c->OnClick(EM_MOUSE_CLICK, 1, 2);
    // The generic id names no button, so the variable is set to an empty string and still exists
    // for the script.
    EXPECT_EQ("mouse_button=\"\";mouse_x=1;mouse_y=2;K", queue.front().code);
    queue.clear();

    // Without a bound script nothing is queued and the message is not handled.
    EXPECT_FALSE(c->OnDoubleClick(EM_MOUSE_LEFTDBCLICK, 1, 2));
    EXPECT_TRUE(queue.empty());

    // Two changes in one frame queue one script.
    const ScriptReference change{"", "C"};
    c->SetEventScript(EM_CTRL_CHANGE, &change);
    EXPECT_TRUE(c->OnChange(nullptr));
    EXPECT_TRUE(c->OnChange(nullptr));
    // The second call still reports the change as handled, but adds no second entry.
    EXPECT_EQ(1u, queue.size());

    // A reset or the control's end leaves nothing queued for it.
    c->Reset();
    EXPECT_TRUE(queue.empty());
    // Queued again, so that destroying the control has something to remove. Entries hold a plain
    // pointer to their control and must not outlive it.
    c->OnChange(nullptr);
    c.reset();
    EXPECT_TRUE(queue.empty());
}

TEST_F(GUIControlTest, WheelStepsRoundTowardZero)
{
    auto c = Make("w", "_lt", 0, 0, 100, 100);
    const ScriptReference wheel{"", ""};
    c->SetEventScript(EM_MOUSE_WHEEL, &wheel);
    std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
    // One step is 120 units: -240 gives -2, and 119 is cut to 0. The script is queued even for 0
    // steps.
    for (auto [delta, text] : {std::pair<int, const char*>{-240, "mouse_wheel_delta=-2;"},
                               {119, "mouse_wheel_delta=0;"}})
    {
        queue.clear();
        GUIMsg m;
        m.message = EM_MOUSE_WHEEL;
        m.lParam = delta;
        m.x = 5;
        m.y = 6;
        m.time = g_now;
        EXPECT_TRUE(c->MsgProc(&m));
        ASSERT_EQ(1u, queue.size());
        // Position 0 means that the text is a prefix; what follows it is not checked.
        EXPECT_EQ(0u, queue.front().code.find(text)) << queue.front().code;
    }
}

TEST_F(GUIControlTest, ClickThroughMessagesAndDisabledControls)
{
    auto c = Make("b1", "_lt", 0, 0, 100, 100);
    const ScriptReference click{"", "K"};
    c->SetEventScript(EM_MOUSE_CLICK, &click);
    std::list<GUIScriptMessage>& queue = CGUIContext::Get().GetScripts();
    Send(*c, EM_MOUSE_LEFTDOWN, 50, 40);
    g_now += 50;
    // The release at the same point makes the click. Only EM_MOUSE_CLICK has a script, so the
    // press and the release themselves queue nothing.
    Send(*c, EM_MOUSE_LEFTUP, 50, 40);
    ASSERT_EQ(1u, queue.size());
    EXPECT_EQ("mouse_button=\"left\";mouse_x=50;mouse_y=40;K", queue.front().code);
    queue.clear();

    c->SetEnabled(false);
    // Puts the next press well apart from the first click, so that being disabled is the only
    // reason left for the silence.
    g_now += 1000;
    Send(*c, EM_MOUSE_LEFTDOWN, 50, 40);
    Send(*c, EM_MOUSE_LEFTUP, 50, 40);
    EXPECT_TRUE(queue.empty());
}

TEST_F(GUIControlTest, SavedScriptRecreatesTheRelativeRectangle)
{
    struct Case
    {
        const char* alignment;
        int x, y, w, h;
        // The numbers must come out as they were given to InitObject, not as the edges stored in
        // the rectangle: "_lt" with 10,20,80,24 is kept as (10, 20, 90, 44) but written with its
        // size.
        const char* numbers;
    } cases[] = {
        {"_lt", 10, 20, 80, 24, "10,20,80,24"},
        {"_fi", 10, 10, 10, 10, "10,10,10,10"},
        {"_mt", 5, 20, 30, 40, "5,20,30,40"},
        {"_rb", -110, -30, 100, 20, "-110,-30,100,20"},
    };
    // The type of the parent decides how the script attaches the control: a root gives
    // AttachToRoot, any other parent is looked up by name.
    TypedControl root("guiroot");
    for (const Case& c : cases)
    {
        // The name holds a quote, a backslash and a line break, and each must be escaped for the
        // script to read back the same name.
        auto control = Make("na\"me\\\n", c.alignment, c.x, c.y, c.w, c.h);
        control->SetParent(&root);
        std::string text;
        control->ToScript(text, 0);
        EXPECT_EQ(std::string("__this=VornUI.CreateUIObject(\"button\",\"na\\\"me\\\\\\n\", \"") +
                      c.alignment + "\"," + c.numbers + ");\n__this:AttachToRoot();\n",
                  text);
        // The numbers read back as InitObject reads them give the same rectangle.
        const CGUIPosition original = control->GetPosition();
        // Width and height come from the table, because the rectangle holds edges and margins in
        // their place.
        control->InitObject("x", c.alignment, original.rect.left, original.rect.top, c.w, c.h);
        EXPECT_EQ(original.rect, control->GetPosition().rect);
    }
    auto parent = Make("box", "_lt", 0, 0, 10, 10);
    auto child = Make("kid", "_lt", 0, 0, 10, 10);
    child->SetParent(parent.get());
    std::string text;
    child->ToScript(text, 0);
    EXPECT_NE(std::string::npos,
              text.find("__parent=VornUI.GetUIObject(\"box\");__parent:AddChild(__this);\n"));
    TypedControl video("guivideo");
    video.InitObject("v", "_lt", 0, 0, 1, 1);
    text.clear();
    video.ToScript(text, 0);
    // The type's "gui" prefix is left out of the script: "guivideo" is created as "video".
    EXPECT_EQ(0u, text.find("__this=VornUI.CreateUIObject(\"video\""));
}

TEST_F(GUIControlTest, ClonesShareTheBindingAndResetTheResourceState)
{
    auto a = Make("a", "_lt", 1, 2, 3, 4);
    a->SetLifeTime(7);
    a->SetHighlightStyle(3);
    a->GetResource()->SetCurrentState("pressed");
    // Clone returns a new object that the caller owns, through a base type that has to be cast
    // back.
    std::unique_ptr<CGUIBase> b(static_cast<CGUIBase*>(a->Clone()));
    // Some values follow the clone and some start afresh: the life time is kept, while highlight
    // style, name and the current resource state return to their defaults.
    EXPECT_EQ(7, b->GetLifeTime());
    EXPECT_EQ(0, b->GetHighlightStyle());
    EXPECT_TRUE(b->GetName().empty());
    EXPECT_TRUE(b->GetEventState()->GetBindingRef().Shares(a->GetEventState()->GetBindingRef()));
    EXPECT_EQ("normal", b->GetResource()->GetCurrentStateName());
    // Binding a script unshares it.
    const ScriptReference s{"f", "c"};
    // The binding is still shared at this point. It has to be split before the script is stored,
    // or the script would show up in the first control as well.
    b->SetEventScript(EM_MOUSE_CLICK, &s);
    EXPECT_FALSE(a->HasEventScript(EM_MOUSE_CLICK));
    EXPECT_TRUE(b->HasEventScript(EM_MOUSE_CLICK));
}

} // namespace
