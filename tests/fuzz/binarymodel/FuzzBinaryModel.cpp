// Feeds bytes to the binary skeletal model reader. A model that reads (forced animated on odd
// sizes) is evaluated for every animation, blended and turned, and asked for every attachment
// and every skinned vertex.
#include <cstddef>
#include <cstdint>

#include "models/binary/BinaryModelReader.h"
#include "platform/log/OutputLog.h"
#include "tests/fuzz/ModelFuzzSupport.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto model = CBinaryModelReader::Read(data, size, (size & 1) != 0);
    if (!model)
        return 0;
    ExerciseFuzzedModel(*model, size);
    for (size_t i = 0; i < model->m_vertices.size() && i < 4096; ++i)
        model->GetSkinnedVertexPosition(i);
    return 0;
}
