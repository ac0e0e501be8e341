// vorn_modelgen OUTDIR: writes the fixture models as VornX .x files (humanoid.x in text,
// humanoid_bin.x binary, humanoid_zip.x compressed text, prop.x, twobone.x and its binary and
// compressed forms, twobone.m2 and triangle.m2). vorn_modelgen --content CONTENTDIR writes the
// models the demo content keeps (the default missiles' particles) under their paths there.
// vorn_modelgen --demo CONTENTDIR writes the demo scene's meshes, walkers and textures, the
// flagpole and its flag among them, and the humanoid's pictures (build time).
// vorn_modelgen --binary-seeds DIR writes the binary model reader's fuzz seeds, --mdx-seeds DIR
// the MDX reader's. OUTDIR also gets the MDX models reference.mdx, grid.mdx (5000 vertices)
// and truncated.mdx, and the skinned box skinnedbox.x that the MDX loader reads from .X.
#include "models/vornx/VornXSerializer.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tools/modelgen/BinaryModelFixtures.h"
#include "tools/modelgen/DemoContent.h"
#include "tools/modelgen/FlagpoleContent.h"
#include "tools/modelgen/MdxFixtures.h"
#include "tools/modelgen/VornXFixtures.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace VornEngine;

namespace
{

bool WriteBytes(const std::string& path, const VornFixtures::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv)
{
    const bool content = argc == 3 && std::string(argv[1]) == "--content";
    const bool seeds = argc == 3 && std::string(argv[1]) == "--binary-seeds";
    const bool demo = argc == 3 && std::string(argv[1]) == "--demo";
    const bool mdxSeeds = argc == 3 && std::string(argv[1]) == "--mdx-seeds";
    if (argc != 2 && !content && !seeds && !demo && !mdxSeeds)
    {
        std::fprintf(stderr, "usage: vorn_modelgen OUTDIR | --content CONTENTDIR | --demo "
                             "CONTENTDIR | --binary-seeds DIR | --mdx-seeds DIR\n");
        return 2;
    }
    if (mdxSeeds)
    {
        const std::string dir = std::string(argv[2]) + "/";
        bool ok = WriteBytes(dir + "reference.mdx", VornFixtures::MakeMdxReference());
        for (const VornFixtures::MdxSeed& seed : VornFixtures::MakeMdxDamaged())
            ok = WriteBytes(dir + seed.name + std::string(".mdx"), seed.bytes) && ok;
        return ok ? 0 : 1;
    }
    if (seeds)
    {
        const std::string dir = std::string(argv[2]) + "/";
        bool ok = WriteBytes(dir + "twobone.m2", VornFixtures::MakeBinaryTwoBone()) &&
                  WriteBytes(dir + "lights.m2", VornFixtures::MakeBinaryLightsOnly()) &&
                  WriteBytes(dir + "triangle.m2", VornFixtures::MakeBinaryTriangle()) &&
                  WriteBytes(dir + "emitters.m2", VornFixtures::MakeBinaryEmitters());
        int n = 0;
        for (const VornFixtures::DamagedBinaryModel& damaged :
             VornFixtures::MakeDamagedBinaryModels())
            ok = WriteBytes(dir + "damaged" + std::to_string(n++) + ".m2", damaged.bytes) && ok;
        return ok ? 0 : 1;
    }
    SetLogFileName("/dev/null");
    if (!CreateEngineXFileObject())
    {
        std::fprintf(stderr, "vorn_modelgen: the .X templates did not register\n");
        return 1;
    }
    if (demo)
    {
        const bool ok = VornFixtures::WriteDemoContent(argv[2]) &&
                        VornFixtures::WriteFlagpoleContent(argv[2]) &&
                        VornFixtures::WriteHumanoidPictures(argv[2]);
        ReleaseXFileObject();
        return ok ? 0 : 1;
    }
    const std::string dir = std::string(argv[content ? 2 : 1]) + "/";
    if (content)
    {
        int status = 0;
        const uint8_t text = 0;
        for (const VornFixtures::ContentModel& model : VornFixtures::ContentModels())
            if (!CVornXSerializer::Write(dir + model.path, *model.make(), &text))
            {
                std::fprintf(stderr, "vorn_modelgen: cannot write %s%s\n", dir.c_str(), model.path);
                status = 1;
            }
        ReleaseXFileObject();
        return status;
    }
    struct Output
    {
        const char* name;
        std::unique_ptr<CVornXModel> (*make)();
        uint8_t format;
    };
    const Output outputs[] = {
        {"humanoid.x", VornFixtures::MakeHumanoid, 0},
        {"humanoid_bin.x", VornFixtures::MakeHumanoid, CVornXSerializer::kFormatBinary},
        {"humanoid_zip.x", VornFixtures::MakeHumanoid, CVornXSerializer::kFormatCompressed},
        {"prop.x", VornFixtures::MakeStaticProp, 0},
        {"twobone.x", VornFixtures::MakeTwoBoneProp, 0},
        {"twobone_bin.x", VornFixtures::MakeTwoBoneProp, CVornXSerializer::kFormatBinary},
        {"twobone_zip.x", VornFixtures::MakeTwoBoneProp, CVornXSerializer::kFormatCompressed},
    };
    int status = 0;
    VornFixtures::Bytes truncated = VornFixtures::MakeMdxReference();
    truncated.resize(truncated.size() / 2);
    if (!WriteBytes(dir + "twobone.m2", VornFixtures::MakeBinaryTwoBone()) ||
        !WriteBytes(dir + "triangle.m2", VornFixtures::MakeBinaryTriangle()) ||
        !WriteBytes(dir + "reference.mdx", VornFixtures::MakeMdxReference()) ||
        !WriteBytes(dir + "grid.mdx", VornFixtures::MakeMdxGrid(5000)) ||
        !WriteBytes(dir + "truncated.mdx", truncated) ||
        !WriteBytes(dir + "skinnedbox.x", VornFixtures::ToBytes(VornFixtures::MakeSkinnedXBox())))
    {
        std::fprintf(stderr, "vorn_modelgen: cannot write the binary models in %s\n", dir.c_str());
        status = 1;
    }
    for (const Output& output : outputs)
    {
        if (!CVornXSerializer::Write(dir + output.name, *output.make(), &output.format))
        {
            std::fprintf(stderr, "vorn_modelgen: cannot write %s%s\n", dir.c_str(), output.name);
            status = 1;
        }
    }
    ReleaseXFileObject();
    return status;
}
