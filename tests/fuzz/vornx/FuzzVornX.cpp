// Feeds bytes to the VornX model reader. A model that reads is evaluated for every animation
// (blended, turned), asked for every attachment, and written again: its binary form must read
// back and give the same bytes once more.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXSerializer.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"
#include "tests/fuzz/ModelFuzzSupport.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    std::ifstream in(VORN_SOURCE_DIR "/resources/textfile/IDR_VORNXTEMPLATE.x", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!CreateXFileObject(text.str().data(), text.str().size()))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto model = CVornXSerializer::Read(data, size);
    if (!model)
        return 0;
    ExerciseFuzzedModel(*model, size);
    std::string text;
    CVornXSerializer::WriteToMemory(text, *model, 0); // names with quotes cannot be text
    std::string binary;
    if (!CVornXSerializer::WriteToMemory(binary, *model, CVornXSerializer::kFormatBinary))
        std::abort();
    auto again = CVornXSerializer::Read(binary.data(), binary.size());
    if (!again)
        std::abort();
    std::string binaryAgain;
    if (!CVornXSerializer::WriteToMemory(binaryAgain, *again, CVornXSerializer::kFormatBinary) ||
        binaryAgain != binary)
        std::abort();
    return 0;
}
