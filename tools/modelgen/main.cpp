// vorn_modelgen OUTDIR: writes the fixture models as VornX .x files (humanoid.x in text,
// humanoid_bin.x binary, humanoid_zip.x compressed text, prop.x, twobone.x and its binary and
// compressed forms). vorn_modelgen --content CONTENTDIR writes the models the demo content
// keeps (the default missiles' particles) under their paths there.
#include "models/vornx/VornXSerializer.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tools/modelgen/VornXFixtures.h"

#include <cstdio>
#include <string>

using namespace VornEngine;

int main(int argc, char** argv)
{
    const bool content = argc == 3 && std::string(argv[1]) == "--content";
    if (argc != 2 && !content)
    {
        std::fprintf(stderr, "usage: vorn_modelgen OUTDIR | --content CONTENTDIR\n");
        return 2;
    }
    SetLogFileName("/dev/null");
    if (!CreateEngineXFileObject())
    {
        std::fprintf(stderr, "vorn_modelgen: the .X templates did not register\n");
        return 1;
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
