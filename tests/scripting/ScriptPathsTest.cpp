/*
 * Checks the helpers under the script API directly in C++, without a Lua state or a scene. The
 * path cases feed one function a table of inputs and look at both its result and its output
 * argument. The handle cases follow one object through its scope to see that every handle to it
 * turns invalid together. The last test covers small text helpers, which split or rewrite strings
 * and leave an output alone when there is nothing to write.
 */
#include <gtest/gtest.h>

#include "core/handles/WeakTarget.h"
#include "scripting/io/ScriptPaths.h"
#include "scripting/misc/VornMisc.h"

using namespace VornScripting;

TEST(ScriptPaths, WritePathsStayUnderTheWorkingFolder)
{
    // A null second entry means the path is refused. ".." is resolved within the path:
    // "out/x/../a.txt" drops x and passes, "out/../../a.txt" climbs out of the folder, and
    // "out/.." leaves no name at all. A colon is refused wherever it stands.
    const std::pair<const char*, const char*> cases[] = {
        {"a.txt", "a.txt"},
        {"out\\sub\\a.txt", "out/sub/a.txt"},
        {"./out//a.txt", "out/a.txt"},
        {"out/x/../a.txt", "out/a.txt"},
        {"out/", "out/"},
        {"../a.txt", nullptr},
        {"out/../../a.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"\\\\server\\share", nullptr},
        {"c:/a.txt", nullptr},
        {"a.txt:stream", nullptr},
        {":IDR_RESOURCE", nullptr},
        {"", nullptr},
        {"out/..", nullptr},
    };
    for (const auto& [path, expected] : cases)
    {
        // A refused path must leave the caller's string as it was, which this marker text shows.
        std::string out = "untouched";
        EXPECT_EQ(CanonicalWritePath(path, out), expected != nullptr) << path;
        EXPECT_EQ(out, expected != nullptr ? expected : "untouched") << path;
    }
    std::string out;
    EXPECT_FALSE(CanonicalWritePath(nullptr, out));
}

namespace
{
struct Target : CWeakTarget
{
    int value = 7;
};
} // namespace

TEST(WeakHandles, TurnInvalidWhenTheObjectGoes)
{
    CScriptHandle<Target> handle;
    EXPECT_FALSE(handle.IsValid());
    {
        Target object;
        handle = CScriptHandle<Target>(&object);
        CScriptHandle<Target> copy = handle;
        ASSERT_TRUE(copy.IsValid());
        EXPECT_EQ(copy.Get()->value, 7);
        // Copying the value must not carry over the link to existing handles: a handle to the copy
        // points at the copy, while the old handle stays with the original.
        Target moved = object; // a copy of the object is another target
        EXPECT_NE(CScriptHandle<Target>(&moved).Get(), handle.Get());
    }
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Get(), nullptr);

    CSharedOwner<int> owner(std::make_unique<int>(3));
    CSharedOwner<int> second = owner;
    // Closing through one owner ends the object for all of them, so the first owner turns invalid
    // as well.
    second.Close();
    EXPECT_FALSE(owner.IsValid());
}

TEST(VornMiscNative, SplitsAndParsesImageRectangles)
{
    std::string first, second = "kept";
    // Only the first semicolon splits, so the rest keeps its own: "a;b". Without a semicolon the
    // second string is not written, as the "alone" case shows.
    VornMisc::DevideString("file.lua;a;b", first, second);
    EXPECT_EQ(first, "file.lua");
    EXPECT_EQ(second, "a;b");
    second = "kept";
    VornMisc::DevideString("alone", first, second);
    EXPECT_EQ(first, "alone");
    EXPECT_EQ(second, "kept");

    std::string image;
    VornMisc::ImageRect rect{};
    EXPECT_FALSE(VornMisc::GetImageAndRect("a.png;1 2 3", image, rect));
    ASSERT_TRUE(VornMisc::GetImageAndRect("a.png;1 2 3 4", image, rect));
    EXPECT_EQ(image, "a.png");
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.top, 2);
    // The text gives left, top, width and height, but the rectangle holds edges: 1 + 3 = 4 for the
    // right and 2 + 4 = 6 for the bottom. With only three numbers the call fails.
    EXPECT_EQ(rect.right, 4);
    EXPECT_EQ(rect.bottom, 6);
    EXPECT_EQ(VornMisc::ToCString("a\\b"), "a\\\\b");
    EXPECT_EQ(VornMisc::StrReplace("a/b/c", '/', '\\'), "a\\b\\c");
}
