// 2,000 draws of a small lit mesh under technique handle 3 (one BeginEffect, then material,
// two local lights and CommitChanges per draw) on the GL backend, against a plain GL loop
// with one program making the same uniform uploads and draws; the ratio of the two is the
// effect library's overhead. The mesh covers a few pixels so the rasteriser's own work stays
// small next to the calls.
#include <benchmark/benchmark.h>

#include "bench/support/PlainGL.h"
#include "bench/support/RatioReporter.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace VornEngine;

namespace
{
// Times 2,000 indexed draws per iteration through the effect library and through direct GL calls,
// each on a device made by SetUp. Both loops take their per-draw values from Material and Lights
// and their geometry from BuildMesh, so the calls around each draw are what differs. Buffers are
// filled before the timing loop, and each iteration ends in glFinish, so the elapsed time includes
// the GL work that the draws queued.
constexpr int kDraws = 2000;

// Eight packed floats, 32 bytes. The attribute offsets 12 and 24 in BM_PlainGLDraws depend on this
// order.
struct Vertex
{
    float x, y, z, nx, ny, nz, u, v;
};

// A tiny box: 24 vertices, 36 indices.
void BuildMesh(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices)
{
    // Each row is a face normal followed by two directions across the face. The second crossed
    // with the third gives the negated normal in all six rows, so all triangles wind the same way
    // seen from outside; a changed row has to keep that.
    const float faces[6][3][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    const float s = 0.01f;
    for (const auto& f : faces)
    {
        const uint16_t base = static_cast<uint16_t>(vertices.size());
        for (int c = 0; c < 4; ++c)
        {
            // Bit 0 of c picks the side along the first direction, bit 1 the side along the
            // second. For the first face, c = 1 gives a = 1 and b = -1, so the position is (0.01,
            // -0.01, 0.51) with texture coordinates (1, 0).
            const float a = (c & 1) ? 1.0f : -1.0f, b = (c & 2) ? 1.0f : -1.0f;
            vertices.push_back({(f[0][0] + f[1][0] * a + f[2][0] * b) * s,
                                (f[0][1] + f[1][1] * a + f[2][1] * b) * s,
                                (f[0][2] + f[1][2] * a + f[2][2] * b) * s + 0.5f, f[0][0], f[0][1],
                                f[0][2], (a + 1) / 2, (b + 1) / 2});
        }
        // The two triangles share the diagonal from corner 0 to corner 3. The base was read before
        // the four pushes, so it is the face's first vertex: 0, 4 and so on up to 20.
        indices.insert(indices.end(),
                       {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                        base, static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2)});
    }
}

// Members are destroyed in reverse order, so the device reference goes before the system that
// created it.
struct BenchScene
{
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;
};

// On false the caller has to return at once, since the scene then has no mesh and may have no
// device.
bool SetUp(benchmark::State& state, BenchScene& scene)
{
    // The last argument, 0, keeps a value already set in the environment. This has to come before
    // device creation, because SDL reads the variable when it starts video.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    scene.system = CreateRenderSystem("gl");
    PresentParameters params;
    params.backBufferWidth = params.backBufferHeight = 128;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.presentInterval = PRESENT_INTERVAL_IMMEDIATE;
    if (!scene.system ||
        RenderFailed(scene.system->CreateDevice(
            0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, scene.device)))
    {
        state.SkipWithError("no GL 3.3 device");
        return false;
    }
    BuildMesh(scene.vertices, scene.indices);
    return true;
}

// The values of draw i: they change every draw, so both loops upload every time.
MaterialDesc Material(int i)
{
    // k runs from 0.5 to 0.5999 and repeats every 1,000 draws, so draw 1500 gets 0.55.
    // Neighbouring draws differ even at the wrap from 999 to 0.
    const float k = 0.5f + 0.0001f * static_cast<float>(i % 1000);
    MaterialDesc m;
    m.diffuse = {k, 0.8f, 0.7f, 1};
    m.ambient = {0.3f, k, 0.3f, 1};
    m.specular = {0, 0, 0, 1};
    m.emissive = {0, 0, k * 0.1f, 0};
    return m;
}

// Only the x position depends on i, cycling from 0 to 0.99 over 100 draws. Fields not assigned
// here, such as attenuation2, keep what the caller's array holds.
void Lights(int i, LightDesc lights[2])
{
    for (int l = 0; l < 2; ++l)
    {
        lights[l].position = {0.01f * static_cast<float>(i % 100), 1.0f, static_cast<float>(l)};
        lights[l].range = 10;
        lights[l].diffuse = {1, 0.5f, 0.25f, 1};
        lights[l].attenuation0 = 1;
        lights[l].attenuation1 = 0.1f;
    }
}

void BM_EffectDraws(benchmark::State& state)
{
    BenchScene scene;
    if (!SetUp(state, scene))
        return;
    IRenderDevice* device = scene.device.Get();
    RenderDeviceWrapper::GetInstance().InitDevice(device);
    RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
    {
        // The enclosing block ends the lives of the buffers and the library before
        // DeleteDeviceObjects runs below.
        EffectLibrary library;
        library.MapHandlesToEffects(20);
        RefPtr<IRenderVertexBuffer> vb;
        RefPtr<IRenderIndexBuffer> ib;
        const auto& vertices = scene.vertices;
        const auto& indices = scene.indices;
        device->CreateVertexBuffer(static_cast<uint32_t>(vertices.size() * sizeof(Vertex)), 0, 0,
                                   ResourcePool::Managed, vb);
        device->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * 2), 0,
                                  ResourcePool::Managed, ib);
        void* p = nullptr;
        vb->Lock(0, 0, &p, 0);
        std::copy(vertices.begin(), vertices.end(), static_cast<Vertex*>(p));
        vb->Unlock();
        ib->Lock(0, 0, &p, 0);
        std::copy(indices.begin(), indices.end(), static_cast<uint16_t*>(p));
        ib->Unlock();
        device->BeginScene();
        device->SetStreamSource(0, vb.Get(), 0, sizeof(Vertex));
        device->SetIndices(ib.Get());
        const uint32_t triangles = static_cast<uint32_t>(indices.size() / 3);
        LightDesc lights[2];
        for (auto _ : state)
        {
            CEffectFile* effect = nullptr;
            library.BeginEffect(3, &effect);
            effect->Begin(true);
            effect->BeginPass(0);
            for (int i = 0; i < kDraws; ++i)
            {
                effect->ApplyMaterial(Material(i), false);
                Lights(i, lights);
                effect->SetLocalLights(lights, 2);
                // Material and lights change inside the open pass, so the commit comes after both
                // setters and before the draw that uses them.
                effect->CommitChanges();
                device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0,
                                             static_cast<uint32_t>(vertices.size()), 0, triangles);
            }
            effect->EndPass();
            effect->End();
            library.EndEffect();
            glFinish();
        }
        device->EndScene();
    }
    RenderDeviceWrapper::GetInstance().DeleteDeviceObjects();
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.SetLabel("draws");
}

// u_material holds diffuse, ambient, specular and emissive in that order; specular is not read.
// The light arrays have four slots, but the loop stops at u_lightCount, so the two unfilled ones
// are not used. With attenuation terms 1 and 0.1, a light at distance 1 is divided by 1.1. The
// position stands left of the matrix as a row vector, which matches the transposed upload of
// u_worldViewProj.
const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_tex;
uniform mat4 u_worldViewProj;
uniform vec4 u_material[4];
uniform int u_lightCount;
uniform vec4 u_lightPositions[4];
uniform vec4 u_lightColors[4];
uniform vec4 u_lightParams[4];
out vec4 v_colour;
out vec2 v_tex;
void main()
{
    vec3 c = u_material[3].rgb + u_material[1].rgb * 0.3;
    c += u_material[0].rgb * max(dot(a_normal, vec3(0.0, 1.0, 0.0)), 0.0);
    for (int i = 0; i < 4; ++i)
    {
        if (i >= u_lightCount)
            break;
        vec3 d = u_lightPositions[i].xyz - a_position;
        float dist = length(d);
        float att = u_lightParams[i].x + u_lightParams[i].y * dist;
        c += u_material[0].rgb * u_lightColors[i].rgb * max(dot(a_normal, d / dist), 0.0) / att;
    }
    v_colour = vec4(min(c, vec3(1.0)), u_material[0].a);
    v_tex = a_tex;
    gl_Position = vec4(a_position, 1.0) * u_worldViewProj;
}
)";
const char* kPlainFragment = R"(#version 330 core
in vec4 v_colour;
in vec2 v_tex;
uniform sampler2D u_tex0;
out vec4 o_color;
void main() { o_color = v_colour * texture(u_tex0, v_tex); }
)";

void BM_PlainGLDraws(benchmark::State& state)
{
    BenchScene scene;
    if (!SetUp(state, scene))
        return;
    const auto& vertices = scene.vertices;
    const auto& indices = scene.indices;
    // The uniform, attribute and draw calls below act on the current program and bound buffers,
    // and nothing in this function binds them, so the mesh constructor has to leave them bound.
    // Declared after scene, the mesh is also destroyed first, while the device still exists.
    VornBench::CPlainGLMesh mesh(kPlainVertex, kPlainFragment, vertices.data(),
                                 vertices.size() * sizeof(Vertex), indices.data(), indices.size(),
                                 128);
    const GLint matrix = mesh.Uniform("u_worldViewProj");
    const GLint material = mesh.Uniform("u_material");
    const GLint count = mesh.Uniform("u_lightCount");
    const GLint positions = mesh.Uniform("u_lightPositions");
    const GLint colours = mesh.Uniform("u_lightColors");
    const GLint params = mesh.Uniform("u_lightParams");
    const RenderMatrix identity;
    glUniformMatrix4fv(matrix, 1, GL_TRUE, identity.Data());
    for (GLuint a = 0; a < 3; ++a)
        glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(12));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(24));
    LightDesc lights[2];
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
        {
            const MaterialDesc m = Material(i);
            const ColorValue rows[4] = {m.diffuse, m.ambient, m.specular, m.emissive};
            // Sixteen floats are read from the address of the first r, which relies on ColorValue
            // being four packed floats.
            glUniform4fv(material, 4, &rows[0].r);
            Lights(i, lights);
            float p[2][4], c[2][4], a[2][4];
            for (int l = 0; l < 2; ++l)
            {
                const LightDesc& d = lights[l];
                // Each light is split over three vec4 arrays: position with range, diffuse colour,
                // and attenuation terms padded with 1. The shader reads neither the range nor the
                // last two attenuation components.
                const float pl[4] = {d.position.x, d.position.y, d.position.z, d.range};
                const float cl[4] = {d.diffuse.r, d.diffuse.g, d.diffuse.b, d.diffuse.a};
                const float al[4] = {d.attenuation0, d.attenuation1, d.attenuation2, 1};
                std::copy(pl, pl + 4, p[l]);
                std::copy(cl, cl + 4, c[l]);
                std::copy(al, al + 4, a[l]);
            }
            glUniform1i(count, 2);
            glUniform4fv(positions, 2, &p[0][0]);
            glUniform4fv(colours, 2, &c[0][0]);
            glUniform4fv(params, 2, &a[0][0]);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT,
                           nullptr);
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    state.SetLabel("draws");
}

BENCHMARK(BM_EffectDraws)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLDraws)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The first two strings repeat the function names that BENCHMARK registers, so a renamed
    // benchmark needs the same change here.
    VornBench::CRatioReporter reporter("BM_EffectDraws", "BM_PlainGLDraws", "effect library", 2,
                                       "the plain GL loop's time for 2,000 draws");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
