// Draw calls per second of a small textured mesh through the render-device layer on the GL
// backend, against a plain GL loop making the same calls (a matrix, a texture, an indexed
// draw, into a texture as the layer's back buffer is); the ratio of the two is the layer's
// overhead. The mesh covers a few pixels so the rasteriser's own work stays small next to
// the calls.
#include <benchmark/benchmark.h>

#include "bench/support/PlainGL.h"
#include "bench/support/RatioReporter.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render_gl/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace VornEngine;

namespace
{
constexpr int kGrid = 8; // 8 x 8 quads: 128 triangles
// Each glFinish waits until the GL has carried out what was queued, so the measured time covers
// the draws themselves and not just the queueing. Both loops must use the same interval, or the
// waits would weigh differently on the two sides of the ratio.
constexpr int kFinishEvery = 1000;
double g_layerRate = 0, g_plainRate = 0;

// Five floats without padding, 20 bytes: the position at offset 0 and the texture coordinates at
// 12. BM_LayerDraws describes this layout as VF_XYZ | VF_TEX1 and BM_PlainGLDraws by its attribute
// pointers, so a change here must be made in both.
struct MeshVertex
{
    float x, y, z, u, v;
};

void BuildMesh(std::vector<MeshVertex>& vertices, std::vector<uint16_t>& indices)
{
    // Nine vertices a row and nine rows, 81 in all, stored row by row so that vertex (x, y) has
    // index y * 9 + x. The mesh is 8 * 0.002 = 0.016 units wide.
    for (int y = 0; y <= kGrid; ++y)
        for (int x = 0; x <= kGrid; ++x)
            vertices.push_back({x * 0.002f, y * 0.002f, 0.5f, x / float(kGrid), y / float(kGrid)});
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x)
        {
            // The quad's corner a and the corner b one row further on. For x = 0, y = 1 they are 9
            // and 18, giving the triangles 9, 10, 18 and 10, 19, 18. The highest index is 80, so
            // 16 bits are ample.
            const uint16_t a = static_cast<uint16_t>(y * (kGrid + 1) + x);
            const uint16_t b = static_cast<uint16_t>(a + kGrid + 1);
            indices.insert(indices.end(),
                           {a, static_cast<uint16_t>(a + 1), b, static_cast<uint16_t>(a + 1),
                            static_cast<uint16_t>(b + 1), b});
        }
}

// The system goes out through the parameter because the caller has to keep it as long as the
// device. The result is null when there is no "gl" system.
RefPtr<IRenderDevice> MakeDevice(std::unique_ptr<IRenderSystem>& system)
{
    // The final 0 leaves a driver already chosen in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterGLRenderBackend();
    system = CreateRenderSystem("gl");
    RefPtr<IRenderDevice> device;
    if (!system)
        return device;
    PresentParameters params;
    params.backBufferWidth = params.backBufferHeight = 128;
    params.backBufferFormat = PixelFormat::A8R8G8B8;
    params.presentInterval = PRESENT_INTERVAL_IMMEDIATE;
    system->CreateDevice(0, DeviceType::Hal, CREATE_HARDWARE_VERTEXPROCESSING, params, device);
    return device;
}

// Moves x through 1000 steps, from -0.9 at i = 0 to -0.8001 at i = 999, then starts over.
// Consecutive draws therefore get different matrices, and a repeated value can't be skipped as
// redundant.
RenderMatrix Translation(int i)
{
    RenderMatrix m;
    m.m[3][0] = -0.9f + 0.0001f * static_cast<float>(i % 1000);
    return m;
}

// The device and the mesh both loops draw; false (the benchmark skipped) without GL 3.3.
struct BenchScene
{
    // Declared before the device so that it is destroyed after it, members being destroyed in
    // reverse order.
    std::unique_ptr<IRenderSystem> system;
    RefPtr<IRenderDevice> device;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
};

// On false the state already carries the skip error, and the caller must return before its timing
// loop.
bool SetUp(benchmark::State& state, BenchScene& scene)
{
    scene.device = MakeDevice(scene.system);
    if (!scene.device)
    {
        state.SkipWithError("no GL 3.3 device");
        return false;
    }
    BuildMesh(scene.vertices, scene.indices);
    return true;
}

void BM_LayerDraws(benchmark::State& state)
{
    // Declared ahead of the buffers and the texture, which are thus released while the device
    // still exists.
    BenchScene scene;
    if (!SetUp(state, scene))
        return;
    IRenderDevice* device = scene.device.Get();
    const std::vector<MeshVertex>& vertices = scene.vertices;
    const std::vector<uint16_t>& indices = scene.indices;
    const uint32_t format = VF_XYZ | VF_TEX1;
    RefPtr<IRenderVertexBuffer> vb;
    RefPtr<IRenderIndexBuffer> ib;
    // 81 vertices of 20 bytes make 1620 bytes; the 384 indices below take 768.
    device->CreateVertexBuffer(static_cast<uint32_t>(vertices.size() * sizeof(MeshVertex)), 0,
                               format, ResourcePool::Managed, vb);
    device->CreateIndexBuffer(static_cast<uint32_t>(indices.size() * 2), 0, ResourcePool::Managed,
                              ib);
    void* p = nullptr;
    vb->Lock(0, 0, &p, 0);
    std::copy(vertices.begin(), vertices.end(), static_cast<MeshVertex*>(p));
    vb->Unlock();
    ib->Lock(0, 0, &p, 0);
    std::copy(indices.begin(), indices.end(), static_cast<uint16_t*>(p));
    ib->Unlock();
    RefPtr<IRenderTexture> texture;
    device->CreateTexture(64, 64, 1, 0, PixelFormat::A8R8G8B8, ResourcePool::Managed, texture);
    device->BeginScene();
    // Matches the glDisable(GL_CULL_FACE) of the plain loop, so both draw the same triangles.
    device->SetRenderState(RenderState::CullMode, CULL_NONE);
    device->SetRenderState(RenderState::Lighting, 0); // as the engine sets it at restore
    device->SetVertexFormat(format);
    device->SetStreamSource(0, vb.Get(), 0, sizeof(MeshVertex));
    device->SetIndices(ib.Get());
    const uint32_t triangles = static_cast<uint32_t>(indices.size() / 3);
    int i = 0;
    for (auto _ : state)
    {
        device->SetTransform(TransformKind::World, Translation(i));
        // The texture is the same on every pass, yet it is set each time because the plain loop
        // also binds its texture before each draw.
        device->SetTexture(0, texture.Get());
        device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0,
                                     static_cast<uint32_t>(vertices.size()), 0, triangles);
        // The increment comes first, so the wait follows draws 1000, 2000 and so on, never the
        // first one.
        if (++i % kFinishEvery == 0)
            glFinish();
    }
    // This runs after timing has stopped. With 200000 iterations the last wait inside the loop
    // falls on the final draw, so no draw is left out of the measurement.
    glFinish();
    device->EndScene();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("draw calls");
    g_layerRate = static_cast<double>(state.iterations());
    // kIsRate makes the library divide the count by the elapsed time, so the plain iteration count
    // is the right value to pass.
    state.counters["draws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Locations 0 and 5 are the ones BM_PlainGLDraws enables and points into MeshVertex.
const char* kPlainVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 5) in vec2 a_tex;
uniform mat4 u_worldViewProj;
out vec2 v_tex;
void main() { v_tex = a_tex; gl_Position = u_worldViewProj * vec4(a_position, 1.0); }
)";
const char* kPlainFragment = R"(#version 330 core
in vec2 v_tex;
uniform sampler2D u_sampler0;
out vec4 o_color;
void main() { o_color = texture(u_sampler0, v_tex); }
)";

void BM_PlainGLDraws(benchmark::State& state)
{
    // A device only for the window and context; the loop itself is plain GL.
    BenchScene scene;
    if (!SetUp(state, scene))
        return;
    const std::vector<MeshVertex>& vertices = scene.vertices;
    const std::vector<uint16_t>& indices = scene.indices;
    // Needs the context made by SetUp. Its constructor leaves the program, vertex array, buffers
    // and draw framebuffer bound, and the GL calls below depend on those bindings.
    VornBench::CPlainGLMesh mesh(kPlainVertex, kPlainFragment, vertices.data(),
                                 vertices.size() * sizeof(MeshVertex), indices.data(),
                                 indices.size(), 128);
    const GLint matrix = mesh.Uniform("u_worldViewProj");
    GLuint texture = 0;
    glEnableVertexAttribArray(0);
    // With a buffer bound, the pointer argument is a byte offset into it: 0 here for the position,
    // 12 below for the coordinates after three floats.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(12));
    // u_sampler0 is never assigned, and a sampler uniform starts at 0, so the texture has to sit
    // on unit 0.
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Only level 0 gets an image. Without this limit the default minifying filter would expect a
    // full mipmap chain and the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    glDisable(GL_CULL_FACE);
    int i = 0;
    for (auto _ : state)
    {
        // The device's matrices are row vectors: the same upload as the layer's.
        const RenderMatrix m = Translation(i);
        // No transpose is asked for: the translation in row 3 lies at elements 12 to 14, which GL
        // reads as its fourth column.
        glUniformMatrix4fv(matrix, 1, GL_FALSE, m.Data());
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT,
                       nullptr);
        if (++i % kFinishEvery == 0)
            glFinish();
    }
    glFinish();
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("draw calls");
    g_plainRate = static_cast<double>(state.iterations());
    state.counters["draws_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Runs while the scene, and with it the context, is still alive.
    glDeleteTextures(1, &texture);
}

// Both run for a fixed count of draws, so the counts' time ratio is the overhead.
BENCHMARK(BM_LayerDraws)->Iterations(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainGLDraws)->Iterations(200000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    VornBench::CRatioReporter reporter("BM_LayerDraws", "BM_PlainGLDraws", "layer overhead", 2,
                                       "the plain GL loop's time per draw");
    // The reporter takes the place of the library's default console output.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    (void)g_layerRate;
    (void)g_plainRate;
    return 0;
}
