// Skinning the humanoid's passes into the shared dynamic buffer (null backend) against a plain
// matrix-palette loop writing the same corners into the same buffer; the ratio of their
// processor times is printed.
#include "bench/support/NullDeviceSetup.h"
#include "bench/support/RatioReporter.h"
#include "tools/modelgen/VornXFixtures.h"

#include <benchmark/benchmark.h>

using namespace VornEngine;

namespace
{

struct Setup : VornBench::CNullDeviceSetup
{
    std::unique_ptr<CVornXModel> model;

    Setup()
    {
        model = VornFixtures::MakeHumanoid();
        model->m_currentAnim = 1;
        model->m_currentFrame = 1500;
        model->Animate(CVornXModel::kNoTurningAngle);
        device->BeginScene();
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void BM_ModelSkinsPasses(benchmark::State& state)
{
    Setup& s = TheSetup();
    IRenderDevice* device = s.device.Get();
    for (auto _ : state)
        for (const ModelRenderPass& pass : s.model->m_passes)
            s.model->DrawPassSkinned(device, pass);
}

// Row i of the matrix applied to v, translation included.
float Row(const Matrix4& a, int i, const Vector3& v)
{
    return a.m[i][0] * v.x + a.m[i][1] * v.y + a.m[i][2] * v.z + a.m[i][3];
}

// The baseline: each pass in runs of the buffer (one run when it fits), every used slot's
// matrix applied to position and normal.
void BM_PlainMatrixPalette(benchmark::State& state)
{
    Setup& s = TheSetup();
    const CVornXModel& m = *s.model;
    BufferEntity* buffer = s.assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_TEX);
    for (auto _ : state)
        for (const ModelRenderPass& pass : m.m_passes)
            for (uint32_t next = 0; next < pass.indexCount;)
                next += VornBench::DrawCornerRun<ModelStaticVertex>(
                    *s.device, *buffer, pass.indexCount - next,
                    [&](uint32_t k, ModelStaticVertex& out)
                    {
                        const ModelVertex& v =
                            m.m_vertices[m.m_indices[pass.indexStart + next + k]];
                        Vector3 p(0, 0, 0), q(0, 0, 0);
                        for (int b = 0; b < 4; ++b)
                        {
                            if (!v.weights[b])
                                continue;
                            const float w = v.weights[b] / 255.0f;
                            const Matrix4& a = m.m_bones[v.bones[b]].matrix;
                            const Matrix4& r = m.m_bones[v.bones[b]].rotationMatrix;
                            p += Vector3(Row(a, 0, v.pos), Row(a, 1, v.pos), Row(a, 2, v.pos)) * w;
                            q += Vector3(Row(r, 0, v.normal), Row(r, 1, v.normal),
                                         Row(r, 2, v.normal)) *
                                 w;
                        }
                        out.pos = p;
                        out.normal = q;
                        out.texcoords[0] = v.texcoords[0];
                        out.texcoords[1] = v.texcoords[1];
                    });
}

BENCHMARK(BM_ModelSkinsPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMatrixPalette)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    VornBench::CRatioReporter reporter("BM_ModelSkinsPasses", "BM_PlainMatrixPalette",
                                       "skinning against a plain matrix palette", 2,
                                       "(aim below 1.3)", true);
    return VornBench::RunRatioBenchmarks(argc, argv, "bench_skinning_log.txt", reporter);
}
