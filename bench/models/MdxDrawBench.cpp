// Drawing the 5000-vertex MDX model (node evaluation, group matrices, skinning into the shared
// dynamic buffer, null backend) against a plain loop writing the same corners with the same
// group matrices into the same buffer; the ratio of their processor times is printed.
#include "bench/support/NullDeviceSetup.h"
#include "bench/support/RatioReporter.h"
#include "models/mdx/MDXModel.h"
#include "tools/modelgen/MdxFixtures.h"

#include <benchmark/benchmark.h>

using namespace VornEngine;

namespace
{

struct Setup : VornBench::CNullDeviceSetup
{
    CMDXModel model;

    Setup()
    {
        const VornFixtures::Bytes bytes = VornFixtures::MakeMdxGrid(5000);
        model.LoadFromMemory(bytes.data(), bytes.size(), "grid.mdx");
        model.SetSequence(0);
        model.m_state.frame = 500;
        model.Animate();
        device->BeginScene();
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void BM_MdxModelDraws(benchmark::State& state)
{
    Setup& s = TheSetup();
    for (auto _ : state)
        s.model.Draw(nullptr);
}

// The baseline: the group matrices as the model leaves them, every corner transformed by its
// group's matrix, in runs of the same buffer.
void BM_PlainGroupMatrices(benchmark::State& state)
{
    Setup& s = TheSetup();
    const MDXGeoset& g = s.model.m_geosets[0];
    BufferEntity* buffer = s.assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_COLOR_TEX);
    const uint32_t total = uint32_t(g.indices.size());
    for (auto _ : state)
        for (uint32_t next = 0; next < total;)
            next += VornBench::DrawCornerRun<MDXVertex>(
                *s.device, *buffer, total - next,
                [&](uint32_t k, MDXVertex& out)
                {
                    const uint16_t v = g.indices[next + k];
                    const Matrix4& m = g.groupMatrices[g.groups[v]];
                    const Vector3& p = g.positions[v];
                    const Vector3& q = g.normals[v];
                    out.position =
                        Vector3(p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
                                p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
                                p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]);
                    out.normal = Vector3(q.x * m.m[0][0] + q.y * m.m[1][0] + q.z * m.m[2][0],
                                         q.x * m.m[0][1] + q.y * m.m[1][1] + q.z * m.m[2][1],
                                         q.x * m.m[0][2] + q.y * m.m[1][2] + q.z * m.m[2][2]);
                    out.color = 0xFFFF0000u;
                    out.u = g.texCoords[v][0];
                    out.v = g.texCoords[v][1];
                });
}

BENCHMARK(BM_MdxModelDraws)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGroupMatrices)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    VornBench::CRatioReporter reporter("BM_MdxModelDraws", "BM_PlainGroupMatrices",
                                       "MDX drawing against a plain group-matrix loop", 2,
                                       "(aim below 1.3)", true);
    return VornBench::RunRatioBenchmarks(argc, argv, "bench_mdx_log.txt", reporter);
}
