// Feeds bytes to the MDX model's .X reader. A model that reads plays every sequence and
// averages every geoset's group matrices.
#include <cstddef>
#include <cstdint>

#include "models/mdx/MDXModel.h"
#include "platform/log/OutputLog.h"
#include "platform/xfile/XFileObject.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    return CreateEngineXFileObject() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMDXModel model;
    if (!model.LoadFromXMemory(data, size))
        return 0;
    for (int32_t s = 0; s < model.GetSequenceCount() && s < 32; ++s)
    {
        model.SetSequence(s);
        model.m_state.frame += 500;
        model.Animate();
        for (MDXGeoset& geoset : model.m_geosets)
            model.ComputeGroupMatrices(geoset);
    }
    return 0;
}
