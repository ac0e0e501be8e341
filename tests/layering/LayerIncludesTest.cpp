// Every layer includes only itself, the layers beside it and those below: platform (with the
// embedded resources), then core, then infocenter and krt, then models, scene, terrain,
// characters, gui, media and 2dengine, then scripting, then app. Tests, benchmarks and tools
// may include anything and are not checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace
{
namespace fs = std::filesystem;

const std::map<std::string, int>& Ranks()
{
    static const std::map<std::string, int> ranks = {
        {"platform", 0}, {"resources", 0}, {"core", 1},      {"infocenter", 2}, {"krt", 2},
        {"models", 3},   {"scene", 3},     {"terrain", 3},   {"characters", 3}, {"gui", 3},
        {"media", 3},    {"2dengine", 3},  {"scripting", 4}, {"app", 5},
    };
    return ranks;
}

int RankOf(const std::string& path)
{
    const std::string top = path.substr(0, path.find('/'));
    const auto it = Ranks().find(top);
    return it == Ranks().end() ? -1 : it->second;
}

// "file:line includes path" for every include of a higher layer under root.
std::vector<std::string> Violations(const fs::path& root)
{
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const auto& [folder, rank] : Ranks())
    {
        if (!fs::is_directory(root / folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inl"))
                continue;
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number)
            {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const int target = RankOf(match[1].str());
                if (target > rank)
                    found.push_back(fs::relative(entry.path(), root).generic_string() + ":" +
                                    std::to_string(number) + " includes " + match[1].str());
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}
} // namespace

TEST(LayerIncludes, TheCheckFindsThePlantedIncludes)
{
    const std::vector<std::string> expected = {
        "core/assets/Asset.h:5 includes scripting/handles/Handle.h",
        "scripting/handles/Handle.h:4 includes app/VornEngineApp.h",
    };
    EXPECT_EQ(Violations(VornTest::SourcePath("tests/layering/fixture")), expected);
}

TEST(LayerIncludes, NoLayerIncludesOneAboveIt)
{
    const std::vector<std::string> found = Violations(VornTest::SourcePath(""));
    EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
}
