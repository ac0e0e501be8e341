// Skinning the humanoid's passes into the shared dynamic buffer (null backend) against a plain
// matrix-palette loop writing the same corners into the same buffer; the ratio of their
// processor times is printed.
#include "bench/support/RatioReporter.h"
#include "core/assets/BufferEntity.h"
#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/log/OutputLog.h"
#include "platform/render/IRenderSystem.h"
#include "tools/modelgen/VornXFixtures.h"

#include <benchmark/benchmark.h>

using namespace VornEngine;

namespace
{

struct Setup
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<WorldAssetManager> assets;
    std::unique_ptr<CVornXModel> model;

    Setup()
    {
        system = CreateRenderSystem("none");
        PresentParameters params;
        params.backBufferWidth = params.backBufferHeight = 64;
        system->CreateDevice(0, DeviceType::Hal, 0, params, device);
        RenderDeviceWrapper::GetInstance().InitDevice(device.Get());
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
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

// The baseline: one lock per pass, every used slot's matrix applied to position and normal.
void BM_PlainMatrixPalette(benchmark::State& state)
{
    Setup& s = TheSetup();
    const CVornXModel& m = *s.model;
    BufferEntity* buffer = s.assets->GetDynamicBuffer(BufferEntity::KIND_POSITION_NORMAL_TEX);
    for (auto _ : state)
    {
        for (const ModelRenderPass& pass : m.m_passes)
        {
            void* bytes = nullptr;
            const uint32_t n = buffer->Lock(pass.indexCount, &bytes);
            auto* out = static_cast<ModelStaticVertex*>(bytes);
            for (uint32_t k = 0; k < n; ++k, ++out)
            {
                const ModelVertex& v = m.m_vertices[m.m_indices[pass.indexStart + k]];
                Vector3 p(0, 0, 0), q(0, 0, 0);
                for (int b = 0; b < 4; ++b)
                {
                    if (!v.weights[b])
                        continue;
                    const float w = v.weights[b] / 255.0f;
                    const Matrix4& a = m.m_bones[v.bones[b]].matrix;
                    const Matrix4& r = m.m_bones[v.bones[b]].rotationMatrix;
                    p.x += w * (a.m[0][0] * v.pos.x + a.m[0][1] * v.pos.y + a.m[0][2] * v.pos.z +
                                a.m[0][3]);
                    p.y += w * (a.m[1][0] * v.pos.x + a.m[1][1] * v.pos.y + a.m[1][2] * v.pos.z +
                                a.m[1][3]);
                    p.z += w * (a.m[2][0] * v.pos.x + a.m[2][1] * v.pos.y + a.m[2][2] * v.pos.z +
                                a.m[2][3]);
                    q.x += w * (r.m[0][0] * v.normal.x + r.m[0][1] * v.normal.y +
                                r.m[0][2] * v.normal.z + r.m[0][3]);
                    q.y += w * (r.m[1][0] * v.normal.x + r.m[1][1] * v.normal.y +
                                r.m[1][2] * v.normal.z + r.m[1][3]);
                    q.z += w * (r.m[2][0] * v.normal.x + r.m[2][1] * v.normal.y +
                                r.m[2][2] * v.normal.z + r.m[2][3]);
                }
                out->pos = p;
                out->normal = q;
                out->texcoords[0] = v.texcoords[0];
                out->texcoords[1] = v.texcoords[1];
            }
            buffer->Unlock();
            s.device->DrawPrimitive(PrimitiveType::TriangleList, buffer->GetRunStart(), n / 3);
        }
    }
}

BENCHMARK(BM_ModelSkinsPasses)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMatrixPalette)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    SetLogFileName("bench_skinning_log.txt");
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_ModelSkinsPasses", "BM_PlainMatrixPalette",
                                       "skinning against a plain matrix palette", 2,
                                       "(aim below 1.3)", true);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
