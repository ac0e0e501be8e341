#include <gtest/gtest.h>

#include "models/vornx/CharPictureCache.h"
#include "tests/support/TestPaths.h"
#include "tools/modelgen/CharacterFixtures.h"

#include <chrono>
#include <filesystem>

namespace VornTest
{
namespace
{

using namespace VornEngine;
using VornFixtures::PictureColour;

// Every version of a picture file is the one decoded: rewritten at once (inside the clock's
// step), rewritten after its stamp is trusted, damaged, removed.
TEST(CharPictureCacheTest, SeesEveryVersionOfAFile)
{
    namespace fs = std::filesystem;
    CharPictureCache::Clear();
    const std::string file = "cache/picture.dds";
    fs::create_directories("cache");
    struct Step
    {
        const char* what;
        PictureColour colour;
        bool corner;   // one transparent pixel
        bool backdate; // the file's time an hour back before reading
        bool damage;   // the file's bytes are not a picture
    } const steps[] = {
        {"first", {0, 0, 200}, false, false, false},
        {"rewritten at once", {200, 0, 0}, false, false, false},
        {"dated back, unchanged", {200, 0, 0}, false, true, false},
        {"rewritten later", {0, 200, 0}, true, false, false},
        {"damaged", {0, 0, 0}, false, false, true},
    };
    for (const Step& step : steps)
    {
        if (step.damage)
            WriteFile(file, "not a picture at all");
        else if (!step.backdate)
            ASSERT_TRUE(VornFixtures::WritePicture(file, 8, 4, step.colour, step.corner));
        else
            fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
        const CachedPicture* picture = CharPictureCache::Get(file);
        if (step.damage)
        {
            EXPECT_EQ(picture, nullptr) << step.what;
            continue;
        }
        ASSERT_NE(picture, nullptr) << step.what;
        EXPECT_EQ(picture->argb.width, 8u);
        EXPECT_EQ(picture->argb.height, 4u);
        const uint8_t* p = picture->argb.Level(0, 0).data() + 4; // past the corner
        EXPECT_EQ(p[0], step.colour.b) << step.what;
        EXPECT_EQ(p[1], step.colour.g) << step.what;
        EXPECT_EQ(p[2], step.colour.r) << step.what;
        EXPECT_EQ(picture->opaque, !step.corner) << step.what;
        // Asked again, the same picture comes back.
        EXPECT_EQ(CharPictureCache::Get(file), picture) << step.what;
    }
    fs::remove(file);
    EXPECT_EQ(CharPictureCache::Get(file), nullptr);
}

} // namespace
} // namespace VornTest
