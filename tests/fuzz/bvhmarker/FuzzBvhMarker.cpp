// Whatever a marker file holds, reading it keeps every joint slot inside the skeleton, and
// the BVH written with it declares as many channels as each motion line has values.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/files/CVornFile.h"
#include "models/bvh/BvhExporter.h"
#include "tools/modelgen/VornXFixtures.h"

using namespace VornEngine;

namespace
{

int CountChannels(const std::string& bvh)
{
    int channels = 0;
    // The number starts 9 characters on, the length of the searched word with its space, and atoi
    // stops after it. One joint with 6 channels and two with 3 give 12.
    for (size_t at = bvh.find("CHANNELS "); at != std::string::npos;
         at = bvh.find("CHANNELS ", at + 1))
        channels += std::atoi(bvh.c_str() + at + 9);
    return channels;
}

void CheckMotionLines(const std::string& bvh)
{
    const size_t motion = bvh.find("Frame Time: ");
    if (motion == std::string::npos)
        std::abort();
    // Only the text before the motion data is counted, which is where the joints declare their
    // channels.
    const int channels = CountChannels(bvh.substr(0, motion));
    std::istringstream lines(bvh.substr(bvh.find('\n', motion) + 1));
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream values(line);
        int n = 0;
        // Extraction ends at the end of the line or at the first text that is not a number, so
        // trailing spaces do no harm. A blank line counts 0 values.
        for (double v; values >> v;)
            ++n;
        if (n != channels)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and shared by all later ones; release() gives up ownership, so it
    // lives until the process ends.
    static CVornXModel* model = []
    {
        CVornXModel* m = VornFixtures::MakeHumanoid().release();
        m->m_anims.resize(1); // Stand only: 30 frames
        return m;
    }();
    CVornFile file;
    if (!file.CreateNewFile("fuzz_bvh.marker"))
        return 0;
    file.write(data, int(size));
    // Closed before the export, which opens the marker file by name.
    file.close();

    BvhExporter exporter;
    exporter.Init(model);
    exporter.ExportBVH("fuzz_bvh.bvh", "fuzz_bvh.marker");
    for (int joint = 0; joint < BVH_JOINT_SLOTS; ++joint)
    {
        // -1 passes as a slot without a bone. With 20 bones, 0 to 19 pass and 20 aborts.
        const int32_t bone = exporter.GetJointBone(joint);
        if (bone < -1 || bone >= int32_t(model->m_bones.size()))
            std::abort();
    }
    CVornFile out;
    // The output is looked up with (0) before the extension, not under the name passed to
    // ExportBVH. A missing or empty file is passed over.
    if (out.OpenFile("fuzz_bvh(0).bvh", true) && out.getSize() > 0)
        CheckMotionLines(std::string(out.getBuffer(), out.getSize()));
    return 0;
}
