/*
 * Builds a model whose bone position tells the time, and takes exported BVH text apart for
 * checking. Lines does the splitting for both counting functions. Tests compare the declared
 * channel total with the number of values on the motion lines.
 */
#include "tests/models/bvh/BvhTestSupport.h"

#include <sstream>

using namespace VornEngine;
using namespace VornFixtures;

namespace VornTest
{

std::unique_ptr<CVornXModel> MakeClockModel(const std::vector<std::pair<uint32_t, uint32_t>>& spans)
{
    VornXModelBuilder b(0x4);
    for (const auto& span : spans)
        b.AddAnimation(0, span.first, span.second);
    const int32_t bone = b.AddBone(-1, Vector3(0, 0, 0));
    std::vector<KeyRange> ranges(spans.size(), KeyRange{0, 1});
    // x rises by 100 over 100000 ms, so it equals time / 1000: at 500 ms it is 0.5.
    SetKeys(b.Bone(bone).translation, KEYFRAME_LINEAR, {0, 100000},
            {Vector3(0, 0, 0), Vector3(100, 0, 0)}, ranges);
    return b.Build();
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Text after the last line break is dropped, so an unterminated final line is not counted.
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

int DeclaredChannels(const std::string& bvh)
{
    int channels = 0;
    for (const std::string& line : Lines(bvh))
    {
        const size_t at = line.find("CHANNELS ");
        if (at != std::string::npos)
            channels += std::stoi(line.substr(at + 9));
    }
    return channels;
}

std::vector<int> MotionValueCounts(const std::string& bvh)
{
    std::vector<int> counts;
    bool inMotion = false;
    for (const std::string& line : Lines(bvh))
    {
        // The motion values begin right after this header line.
        if (line.rfind("Frame Time:", 0) == 0)
        {
            inMotion = true;
            continue;
        }
        if (!inMotion)
            continue;
        std::istringstream values(line);
        int n = 0;
        for (double v; values >> v;)
            ++n;
        counts.push_back(n);
    }
    return counts;
}

} // namespace VornTest
