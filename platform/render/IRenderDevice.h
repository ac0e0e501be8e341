#pragma once

// The one door to the GPU. Every subsystem draws through this interface; the backend behind
// it (none, recording, gl) is chosen at start-up by the render-system factory.
//
// Conventions: left-handed coordinates with row vectors, matrices as the engine's Matrix4
// lays them out (RenderMatrix), depth 0..1, clockwise front faces (CULL_CCW culls the back),
// pixel centres at integer coordinates for pre-transformed vertices. The GL backend converts
// where GL differs; callers never do.
//
// Device loss: after Present or TestCooperativeLevel reports RENDER_DEVICE_LOST, nothing is
// drawn until TestCooperativeLevel reports RENDER_DEVICE_NOT_RESET; then every Default-pool
// resource is released (invalidate), Reset is called, and they are made again (restore).
// Reset fails with RENDER_INVALID_CALL while a Default-pool resource is still alive. Reset
// puts every state back to its default.

#include "platform/render/RenderResources.h"

#include <string>

namespace VornEngine
{

class IRenderDevice : public IRenderResource
{
public:
    // The backend's name: "none", "recording" or "gl".
    virtual const char* GetBackendName() const = 0;

    // Status and presentation.
    virtual RenderResult TestCooperativeLevel() = 0;
    virtual RenderResult Reset(const PresentParameters& params) = 0;
    virtual RenderResult Present() = 0;
    virtual const DeviceCaps& GetCaps() const = 0;
    virtual const PresentParameters& GetPresentParameters() const = 0;
    virtual RenderResult GetBackBuffer(RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult GetDisplayMode(DisplayMode& out) const = 0;
    virtual uint32_t GetAvailableTextureMem() const = 0;
    virtual void EvictManagedResources() = 0;

    // Frame.
    virtual RenderResult BeginScene() = 0;
    virtual RenderResult EndScene() = 0;
    // rects null clears the whole viewport; flags are CLEAR_* bits.
    virtual RenderResult Clear(uint32_t rectCount, const RenderRect* rects, uint32_t flags,
                               RenderColor color, float z, uint32_t stencil) = 0;
    virtual RenderResult SetViewport(const RenderViewport& viewport) = 0;
    virtual RenderViewport GetViewport() const = 0;
    virtual RenderResult SetScissorRect(const RenderRect& rect) = 0;
    virtual RenderRect GetScissorRect() const = 0;

    // Resource creation. levels 0 makes the full mip chain.
    virtual RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                       uint32_t usage, PixelFormat format, ResourcePool pool,
                                       RefPtr<IRenderTexture>& out) = 0;
    virtual RenderResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                           PixelFormat format, ResourcePool pool,
                                           RefPtr<IRenderCubeTexture>& out) = 0;
    virtual RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat,
                                            ResourcePool pool,
                                            RefPtr<IRenderVertexBuffer>& out) = 0;
    virtual RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, ResourcePool pool,
                                           RefPtr<IRenderIndexBuffer>& out) = 0;
    virtual RenderResult CreateRenderTarget(uint32_t width, uint32_t height, PixelFormat format,
                                            uint32_t multiSampleType, uint32_t multiSampleQuality,
                                            bool lockable, RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height,
                                                   PixelFormat format, uint32_t multiSampleType,
                                                   uint32_t multiSampleQuality, bool discard,
                                                   RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                     PixelFormat format, ResourcePool pool,
                                                     RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult CreateVertexLayout(const VertexElement* elements, uint32_t count,
                                            RefPtr<IRenderVertexLayout>& out) = 0;
    virtual RenderResult CreateQuery(QueryType type, RefPtr<IRenderQuery>& out) = 0;

    // Targets and copies. SetRenderTarget(0, ...) also resets the viewport to the target.
    virtual RenderResult SetRenderTarget(uint32_t index, IRenderSurface* surface) = 0;
    virtual RenderResult GetRenderTarget(uint32_t index, RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult SetDepthStencilSurface(IRenderSurface* surface) = 0;
    virtual RenderResult GetDepthStencilSurface(RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult StretchRect(IRenderSurface* source, const RenderRect* sourceRect,
                                     IRenderSurface* dest, const RenderRect* destRect,
                                     StretchFilter filter) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual RenderResult GetRenderTargetData(IRenderSurface* renderTarget,
                                             IRenderSurface* systemSurface) = 0;
    // Copies a system-memory surface into a Default-pool surface.
    virtual RenderResult UpdateSurface(IRenderSurface* source, const RenderRect* sourceRect,
                                       IRenderSurface* dest, const RenderPoint* destPoint) = 0;
    virtual RenderResult UpdateTexture(IRenderBaseTexture* source, IRenderBaseTexture* dest) = 0;
    virtual RenderResult ColorFill(IRenderSurface* surface, const RenderRect* rect,
                                   RenderColor color) = 0;

    // Fixed-function and output states.
    virtual RenderResult SetRenderState(RenderState state, uint32_t value) = 0;
    virtual uint32_t GetRenderState(RenderState state) const = 0;
    virtual RenderResult SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) = 0;
    virtual uint32_t GetSamplerState(uint32_t sampler, SamplerState state) const = 0;
    virtual RenderResult SetTextureStageState(uint32_t stage, TextureStageState state,
                                              uint32_t value) = 0;
    virtual uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const = 0;
    virtual RenderResult SetTexture(uint32_t stage, IRenderBaseTexture* texture) = 0;
    virtual IRenderBaseTexture* GetTexture(uint32_t stage) const = 0;
    virtual RenderResult SetTransform(TransformKind kind, const RenderMatrix& matrix) = 0;
    virtual RenderMatrix GetTransform(TransformKind kind) const = 0;
    virtual RenderResult SetLight(uint32_t index, const LightDesc& light) = 0;
    virtual RenderResult GetLight(uint32_t index, LightDesc& out) const = 0;
    virtual RenderResult LightEnable(uint32_t index, bool enable) = 0;
    virtual bool GetLightEnable(uint32_t index) const = 0;
    virtual RenderResult SetMaterial(const MaterialDesc& material) = 0;
    virtual MaterialDesc GetMaterial() const = 0;
    // Plane (a, b, c, d) in world space for the fixed function, in clip space for shaders;
    // points with a x + b y + c z + d >= 0 are kept.
    virtual RenderResult SetClipPlane(uint32_t index, const float plane[4]) = 0;
    virtual RenderResult GetClipPlane(uint32_t index, float plane[4]) const = 0;

    // Vertex input. A vertex layout and a legacy code replace each other.
    virtual RenderResult SetVertexLayout(IRenderVertexLayout* layout) = 0;
    virtual IRenderVertexLayout* GetVertexLayout() const = 0;
    virtual RenderResult SetVertexFormat(uint32_t code) = 0;
    virtual uint32_t GetVertexFormat() const = 0;
    virtual RenderResult SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer,
                                         uint32_t offset, uint32_t stride) = 0;
    virtual IRenderVertexBuffer* GetStreamSource(uint32_t stream, uint32_t* offset,
                                                 uint32_t* stride) const = 0;
    // Instancing: STREAMFREQ_INDEXEDDATA | n on stream 0 draws n instances,
    // STREAMFREQ_INSTANCEDATA | 1 on stream 1 steps it once per instance; 1 turns it off.
    virtual RenderResult SetStreamSourceFreq(uint32_t stream, uint32_t setting) = 0;
    virtual uint32_t GetStreamSourceFreq(uint32_t stream) const = 0;
    virtual RenderResult SetIndices(IRenderIndexBuffer* buffer) = 0;
    virtual IRenderIndexBuffer* GetIndices() const = 0;

    // Draws. The UP forms read vertices (and 16-bit indices) from user memory and leave
    // stream 0 and the index buffer unset afterwards.
    virtual RenderResult DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                       uint32_t primitiveCount) = 0;
    virtual RenderResult DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex,
                                              uint32_t minIndex, uint32_t vertexCount,
                                              uint32_t startIndex, uint32_t primitiveCount) = 0;
    virtual RenderResult DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                         const void* vertices, uint32_t stride) = 0;
    virtual RenderResult DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                                uint32_t vertexCount, uint32_t primitiveCount,
                                                const uint16_t* indices, const void* vertices,
                                                uint32_t stride) = 0;

    // Programmable shading, for the effect library. A backend without it answers
    // RENDER_NOT_AVAILABLE and draws with the fixed function; null selects the fixed function.
    // Sources are GLSL 330 core without the version line (see IRenderShaderProgram). A
    // program that does not compile or link fails with RENDER_FAIL and the driver's text in
    // log, when given.
    virtual RenderResult CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                             RefPtr<IRenderShaderProgram>& out,
                                             std::string* log = nullptr)
    {
        (void)vertexSource, (void)pixelSource, (void)log;
        out = nullptr;
        return RENDER_NOT_AVAILABLE;
    }
    virtual RenderResult SetShaderProgram(IRenderShaderProgram* program)
    {
        return program ? RENDER_NOT_AVAILABLE : RENDER_OK;
    }
    virtual IRenderShaderProgram* GetShaderProgram() const { return nullptr; }
};

constexpr uint32_t STREAMFREQ_INDEXEDDATA = 1u << 30;
constexpr uint32_t STREAMFREQ_INSTANCEDATA = 2u << 30;

} // namespace VornEngine
