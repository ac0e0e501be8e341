// Feeds bytes to the MDX reader. A model that reads plays every sequence (blended into the
// next), advances its clock, averages every geoset's group matrices, asks every layer for its
// alpha and builds a shadow volume.
#include <cstddef>
#include <cstdint>

#include "models/mdx/MDXModel.h"
#include "models/vornx/VornXShadowVolume.h"
#include "platform/log/OutputLog.h"
#include "platform/math/FrustumCuller.h"

using namespace VornEngine;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetLogFileName("/dev/null");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CMDXModel model;
    if (!model.LoadFromMemory(data, size, "fuzz"))
        return 0;
    CFrustumCuller volume(4096);
    ShadowLightParams light;
    for (int32_t s = -1; s <= model.GetSequenceCount() && s < 32; ++s)
    {
        model.SetSequence(s);
        model.m_state.blendFactor = 0.5f;
        model.m_state.blendFrame = model.m_state.frame + 1;
        model.m_state.blendEnd = model.m_state.end + 5;
        model.Animate();
        model.AdvanceTime(0.3);
        for (MDXGeoset& geoset : model.m_geosets)
            model.ComputeGroupMatrices(geoset);
        for (const MDXMaterial& material : model.m_materials)
            for (size_t l = 0; l <= material.layers.size() && l < 8; ++l)
                material.GetLayerAlpha(model.m_state.frame, l);
        volume.ResetVertices();
        model.BuildShadowVolume(volume, light, Matrix4::Identity());
    }
    return 0;
}
