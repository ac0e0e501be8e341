/*
 * Checks how an event binding decides whether one event id counts as another, which scripts it
 * holds, and how a counting holder shares one binding among several controls. The binding tests
 * either build their mappings by hand or clone the default into a local before changing it. Nearly
 * everything is read back through IsMapped, which takes the concrete id first and the generic one
 * second. The holder tests follow one binding through Assign, MakeUnique and Release, and watch
 * the share count and the pointer identity.
 */
#include <gtest/gtest.h>

#include "gui/events/EventBindingRef.h"
#include "tests/infocenter/LogCapture.h"

#include <memory>

using namespace VornEngine;

namespace
{
// The reference is const because the default is shared: a test that disables or maps something
// works on a clone.
const CEventBinding& Default()
{
    return *CEventBinding::GetDefault();
}
} // namespace

TEST(EventBindingTest, TheDefaultBindingMapsConcreteEventsToGenericOnes)
{
    const struct
    {
        // The order matters: a left shift counts as a shift, but a shift does not count as a left
        // shift.
        int event, question;
        bool mapped;
    } cases[] = {
        {EM_MOUSE_RIGHTCLICK, EM_MOUSE_CLICK, true},
        {EM_MOUSE_RIGHTCLICK, EM_MOUSE_RIGHT, true},
        {EM_MOUSE_RIGHTDRAGBEGIN, EM_MOUSE_DRAGBEGIN, false},
        {EM_MOUSE_LEFTDRAGBEGIN, EM_MOUSE_DRAGBEGIN, true},
        {EM_MOUSE_MIDDLEDBCLICK, EM_MOUSE_DBCLICK, true},
        {EM_MOUSE_WHEEL, EM_MOUSE, true},
        {EM_MOUSE, EM_MOUSE, true},
        {EM_KEY_LSHIFT, EM_KEY_SHIFT, true},
        {EM_KEY_RALT, EM_KEY_ALT, true},
        {EM_KEY_WIN_RWINDOW, EM_KEY_WIN_WINDOW, true},
        {EM_KEY_A, EM_KEY_UPA, true},
        {EM_KEY_UPA, EM_KEY_A, true},
        {EM_KEY_LSHIFT, EM_KEY, true},
        {EM_KEY_LSHIFT, EM_MOUSE, false},
        {EM_KEY_A, EM_MOUSE, false},
        {EM_KEY_SHIFT, EM_KEY_LSHIFT, false},
        // The default binding has no text mappings.
        {EM_KEY_DIVIDE, EM_KEY_SLASH, false},
        {EM_NONE, EM_NONE, true},
    };
    // The ids are printed with a failure, since the rows have no names of their own.
    for (const auto& c : cases)
        EXPECT_EQ(c.mapped, Default().IsMapped(c.event, c.question))
            << c.event << " as " << c.question;
}

TEST(EventBindingTest, TextMappingsTieKeypadOperatorsToTheMainKeys)
{
    CEventBinding binding;
    // False starts with the ids enabled: in the range test below, 511 is enabled without an
    // EnableEvent call. True starts with them disabled.
    binding.InitEventMappings(false);
    binding.EnableKeyboard();
    binding.EnableMouse();
    binding.DefaultMap_Mouse();
    binding.DefaultMap_Text();
    // The default binding answers false to this same question, so the mapping comes from
    // DefaultMap_Text.
    EXPECT_TRUE(binding.IsMapped(EM_KEY_DIVIDE, EM_KEY_SLASH));
    EXPECT_TRUE(binding.IsMapped(EM_KEY_UPEQUALS, EM_KEY_ADD));
    EXPECT_TRUE(binding.IsMapped(EM_KEY_A, EM_NONE));
    // The default binding pairs the two cases of a letter. None of the calls made here adds that
    // pairing.
    EXPECT_FALSE(binding.IsMapped(EM_KEY_A, EM_KEY_UPA));
    // The text mappings are added to the mouse mappings and do not replace them.
    EXPECT_TRUE(binding.IsMapped(EM_MOUSE_LEFTCLICK, EM_MOUSE_CLICK));
}

TEST(EventBindingTest, ADisabledEventIsMappedToNothingNotEvenItself)
{
    CEventBinding binding;
    Default().CloneTo(&binding);
    // Disabling a generic id also cuts the concrete ids off from it, so a left click no longer
    // counts as a click. Its other generic meaning, EM_MOUSE_LEFT, survives until the whole mouse
    // is disabled.
    binding.DisableEvent(EM_MOUSE_CLICK);
    EXPECT_FALSE(binding.IsMapped(EM_MOUSE_LEFTCLICK, EM_MOUSE_CLICK));
    EXPECT_FALSE(binding.IsMapped(EM_MOUSE_CLICK, EM_MOUSE_CLICK));
    EXPECT_TRUE(binding.IsMapped(EM_MOUSE_LEFTCLICK, EM_MOUSE_LEFT));
    binding.DisableMouse();
    EXPECT_FALSE(binding.IsMapped(EM_MOUSE_LEFTCLICK, EM_MOUSE_LEFT));
    EXPECT_TRUE(binding.IsMapped(EM_KEY_A, EM_KEY));
    binding.DisableKeyboard();
    EXPECT_FALSE(binding.IsMapped(EM_KEY_A, EM_KEY));
    // Control events belong to neither the mouse nor the keyboard group, so they outlast both
    // calls.
    EXPECT_TRUE(binding.IsMapped(EM_CTRL_CHANGE, EM_CTRL_CHANGE));
    // Starting over with true disables the control events as well, the last ones that still
    // answered.
    binding.InitEventMappings(true);
    EXPECT_FALSE(binding.IsMapped(EM_CTRL_CHANGE, EM_CTRL_CHANGE));
}

TEST(EventBindingTest, IdsOutOfRangeAreRefusedWithALoggedError)
{
    // Has to exist before the bad ids are passed, because the messages are read from it at the
    // end.
    VornTest::LogCapture log;
    CEventBinding binding;
    binding.InitEventMappings(false);
    binding.EnableEvent(512);
    binding.DisableEvent(-1);
    // Either side of a mapping can be out of range: first the source id, then the target.
    binding.MapEvent(600, EM_KEY);
    binding.MapEvent(EM_KEY_A, 512);
    // Valid enabled ids map to themselves, but 512 is refused before that rule can apply.
    EXPECT_FALSE(binding.IsMapped(512, 512));
    EXPECT_FALSE(binding.IsMapped(EM_KEY_A, 1000));
    EXPECT_FALSE(binding.IsEnabled(511 + 1));
    // 511 is the last valid id, so the range runs from 0 to 511.
    EXPECT_TRUE(binding.IsEnabled(511));
    const std::string text = log.Take();
    EXPECT_NE(std::string::npos, text.find("error: event id 512 is out of range"));
    EXPECT_NE(std::string::npos, text.find("error: event id -1 is out of range"));
}

TEST(EventBindingTest, ScriptsAreBoundByIdAndSplitAtTheFirstSemicolon)
{
    CEventBinding binding;
    // Only the first semicolon separates file from code; the later one stays in the code, so a
    // script may hold several statements.
    const ScriptReference script = ScriptReference::FromText("script/a.lua;f(1);g(2)");
    EXPECT_EQ("script/a.lua", script.file);
    EXPECT_EQ("f(1);g(2)", script.code);
    // Without a semicolon the whole text is the file and the code is empty.
    EXPECT_EQ("file.lua", ScriptReference::FromText("file.lua").file);
    EXPECT_EQ("", ScriptReference::FromText("file.lua").code);

    // A null script means unbind. For an id that has none, it must not leave an empty entry
    // behind.
    binding.MapEventToScript(EM_MOUSE_CLICK, nullptr);
    EXPECT_TRUE(binding.GetEventScripts().empty());
    binding.MapEventToScript(EM_MOUSE_CLICK, &script);
    ASSERT_TRUE(binding.HasEventScript(EM_MOUSE_CLICK));
    EXPECT_EQ(script, *binding.GetEventScript(EM_MOUSE_CLICK));
    EXPECT_EQ(nullptr, binding.GetEventScript(EM_KEY));
    binding.MapEventToScript(EM_MOUSE_CLICK, nullptr);
    EXPECT_FALSE(binding.HasEventScript(EM_MOUSE_CLICK));
}

TEST(EventBindingTest, CloneToReplacesAndCopyingIntoItselfChangesNothing)
{
    CEventBinding source;
    source.InitEventMappings(false);
    source.MapEvent(EM_KEY_A, EM_CTRL_HOLDKEY);
    const ScriptReference script{"a.lua", "x()"};
    source.MapEventToScript(EM_KEY_A, &script);
    // Gets a mapping of its own first, so that a merge could be told from a replacement.
    CEventBinding target;
    target.InitEventMappings(false);
    target.MapEvent(EM_KEY_B, EM_CTRL_HOLDKEY);
    source.CloneTo(&target);
    EXPECT_TRUE(target.IsMapped(EM_KEY_A, EM_CTRL_HOLDKEY));
    EXPECT_FALSE(target.IsMapped(EM_KEY_B, EM_CTRL_HOLDKEY)) << "replaced, not merged";
    EXPECT_TRUE(target.HasEventScript(EM_KEY_A));

    // A copy that cleared its target before reading the source would lose everything here.
    source.CloneTo(&source);
    EXPECT_TRUE(source.IsMapped(EM_KEY_A, EM_CTRL_HOLDKEY));
    EXPECT_TRUE(source.HasEventScript(EM_KEY_A));
    // A null target is accepted and ignored; the test passes by getting past this call.
    source.CloneTo(nullptr);

    // Clone hands ownership to the caller through the base type, hence the smart pointer and the
    // cast.
    std::unique_ptr<CTypedObject> clone(source.Clone());
    auto* copy = dynamic_cast<CEventBinding*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_TRUE(copy->IsMapped(EM_KEY_A, EM_CTRL_HOLDKEY));
    // The clone has the same mapping and script, yet equals only itself, so Equals is no test for
    // equal contents.
    EXPECT_FALSE(copy->Equals(&source));
    EXPECT_TRUE(copy->Equals(copy));
}

TEST(EventBindingRefTest, ClonesShareOneBindingUntilOneBindsAScript)
{
    // Two controls made from one default share its binding.
    CEventBindingRef prototype(Default());
    CEventBindingRef first, second;
    first.Assign(prototype);
    second.Assign(prototype);
    EXPECT_TRUE(first.Shares(second));
    // The prototype counts too: itself, first and second make 3.
    EXPECT_EQ(3, prototype.GetShareCount());

    // The first binds a script: it gets a copy of its own, the others keep theirs unchanged.
    first.MakeUnique(false);
    const ScriptReference script{"a.lua", "x()"};
    first.Get()->MapEventToScript(EM_MOUSE_CLICK, &script);
    EXPECT_FALSE(first.Shares(second));
    // MakeUnique(false) leaves a marker in place of a count, so later holders cannot join this
    // binding. The share it gave up takes the others from 3 to 2.
    EXPECT_EQ(CEventBindingRef::kUnshareable, first.GetShareCount());
    EXPECT_EQ(2, second.GetShareCount());
    EXPECT_FALSE(second.Get()->HasEventScript(EM_MOUSE_CLICK));

    // A third cloned from the first gets a deep copy, scripts included.
    CEventBindingRef third;
    third.Assign(first);
    EXPECT_FALSE(third.Shares(first));
    // The deep copy starts with an ordinary count of 1; the unshareable mark is not passed on.
    EXPECT_EQ(1, third.GetShareCount());
    EXPECT_TRUE(third.Get()->HasEventScript(EM_MOUSE_CLICK));
    EXPECT_NE(first.Get(), third.Get());

    // Releasing drops one share; the binding outlives it with the others.
    second.Release();
    EXPECT_EQ(nullptr, second.Get());
    EXPECT_EQ(1, prototype.GetShareCount());
    // Releasing a holder that is already empty is allowed.
    second.Release();
    first.Release();
    EXPECT_TRUE(third.Get()->HasEventScript(EM_MOUSE_CLICK));
}

TEST(EventBindingRefTest, AssignFromNothingOrItselfKeepsTheHolder)
{
    CEventBindingRef ref(Default());
    // Kept as a raw pointer, to show that the very same object stays in place.
    const CEventBinding* binding = ref.Get();
    CEventBindingRef empty;
    ref.Assign(empty);
    EXPECT_EQ(binding, ref.Get());
    // Dropping the old share before taking the new one would destroy the binding here, as this is
    // its only holder.
    ref.Assign(ref);
    EXPECT_EQ(binding, ref.Get());
    EXPECT_EQ(1, ref.GetShareCount());
    ref.MakeUnique(true);
    EXPECT_EQ(binding, ref.Get()) << "an unshared holder keeps its binding";
    // With no binding there is nothing to copy, and the holder stays empty.
    empty.MakeUnique(false);
    EXPECT_EQ(nullptr, empty.Get());
}
