#pragma once

// A device that keeps its resources and states in memory and draws nothing. As "none" it is
// the null device; as "recording" it also logs every call and state change, and can simulate
// a lost device, which makes it the test double for everything that draws.
//
// Draw calls are checked the way a strict driver would: inside BeginScene/EndScene, with
// the streams and indices they read bound, unlocked and large enough, and a depth surface (when
// one is bound) at least as large as render target 0. A failed check returns
// RENDER_INVALID_CALL and logs the call with " -> invalid".

#include "platform/render/DeviceState.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render/memory/MemoryResources.h"

#include <string>
#include <vector>

namespace VornEngine
{

class CMemoryRenderDevice : public CRefCounted<IRenderDevice>
{
public:
    CMemoryRenderDevice(bool recording, const PresentParameters& params, const DeviceCaps& caps,
                        const DisplayMode& displayMode);
    ~CMemoryRenderDevice() override;

    ResourceKind GetKind() const override { return ResourceKind::Device; }
    ResourcePool GetPool() const override { return ResourcePool::Default; }
    const char* GetBackendName() const override { return m_recording ? "recording" : "none"; }

    RenderResult TestCooperativeLevel() override;
    RenderResult Reset(const PresentParameters& params) override;
    RenderResult Present() override;
    const DeviceCaps& GetCaps() const override { return m_caps; }
    const PresentParameters& GetPresentParameters() const override { return m_params; }
    RenderResult GetBackBuffer(RefPtr<IRenderSurface>& out) override;
    RenderResult GetDisplayMode(DisplayMode& out) const override;
    uint32_t GetAvailableTextureMem() const override { return 256u << 20; }
    void EvictManagedResources() override;

    RenderResult BeginScene() override;
    RenderResult EndScene() override;
    RenderResult Clear(uint32_t rectCount, const RenderRect* rects, uint32_t flags,
                       RenderColor color, float z, uint32_t stencil) override;
    RenderResult SetViewport(const RenderViewport& viewport) override;
    RenderViewport GetViewport() const override { return m_state.viewport; }
    RenderResult SetScissorRect(const RenderRect& rect) override;
    RenderRect GetScissorRect() const override { return m_state.scissor; }

    RenderResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               PixelFormat format, ResourcePool pool,
                               RefPtr<IRenderTexture>& out) override;
    RenderResult CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                   PixelFormat format, ResourcePool pool,
                                   RefPtr<IRenderCubeTexture>& out) override;
    RenderResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat,
                                    ResourcePool pool, RefPtr<IRenderVertexBuffer>& out) override;
    RenderResult CreateIndexBuffer(uint32_t length, uint32_t usage, ResourcePool pool,
                                   RefPtr<IRenderIndexBuffer>& out) override;
    RenderResult CreateRenderTarget(uint32_t width, uint32_t height, PixelFormat format,
                                    uint32_t multiSampleType, uint32_t multiSampleQuality,
                                    bool lockable, RefPtr<IRenderSurface>& out) override;
    RenderResult CreateDepthStencilSurface(uint32_t width, uint32_t height, PixelFormat format,
                                           uint32_t multiSampleType, uint32_t multiSampleQuality,
                                           bool discard, RefPtr<IRenderSurface>& out) override;
    RenderResult CreateOffscreenPlainSurface(uint32_t width, uint32_t height, PixelFormat format,
                                             ResourcePool pool,
                                             RefPtr<IRenderSurface>& out) override;
    RenderResult CreateVertexLayout(const VertexElement* elements, uint32_t count,
                                    RefPtr<IRenderVertexLayout>& out) override;
    RenderResult CreateQuery(QueryType type, RefPtr<IRenderQuery>& out) override;

    RenderResult SetRenderTarget(uint32_t index, IRenderSurface* surface) override;
    RenderResult GetRenderTarget(uint32_t index, RefPtr<IRenderSurface>& out) override;
    RenderResult SetDepthStencilSurface(IRenderSurface* surface) override;
    RenderResult GetDepthStencilSurface(RefPtr<IRenderSurface>& out) override;
    RenderResult StretchRect(IRenderSurface* source, const RenderRect* sourceRect,
                             IRenderSurface* dest, const RenderRect* destRect,
                             StretchFilter filter) override;
    RenderResult GetRenderTargetData(IRenderSurface* renderTarget,
                                     IRenderSurface* systemSurface) override;
    RenderResult UpdateSurface(IRenderSurface* source, const RenderRect* sourceRect,
                               IRenderSurface* dest, const RenderPoint* destPoint) override;
    RenderResult UpdateTexture(IRenderBaseTexture* source, IRenderBaseTexture* dest) override;
    RenderResult ColorFill(IRenderSurface* surface, const RenderRect* rect,
                           RenderColor color) override;

    RenderResult SetRenderState(RenderState state, uint32_t value) override;
    uint32_t GetRenderState(RenderState state) const override
    {
        return m_state.GetRenderState(state);
    }
    RenderResult SetSamplerState(uint32_t sampler, SamplerState state, uint32_t value) override;
    uint32_t GetSamplerState(uint32_t sampler, SamplerState state) const override
    {
        return m_state.GetSamplerState(sampler, state);
    }
    RenderResult SetTextureStageState(uint32_t stage, TextureStageState state,
                                      uint32_t value) override;
    uint32_t GetTextureStageState(uint32_t stage, TextureStageState state) const override
    {
        return m_state.GetTextureStageState(stage, state);
    }
    RenderResult SetTexture(uint32_t stage, IRenderBaseTexture* texture) override;
    IRenderBaseTexture* GetTexture(uint32_t stage) const override
    {
        return m_state.GetTexture(stage);
    }
    RenderResult SetTransform(TransformKind kind, const RenderMatrix& matrix) override;
    RenderMatrix GetTransform(TransformKind kind) const override
    {
        return m_state.GetTransform(kind);
    }
    RenderResult SetLight(uint32_t index, const LightDesc& light) override;
    RenderResult GetLight(uint32_t index, LightDesc& out) const override
    {
        return m_state.GetLight(index, out);
    }
    RenderResult LightEnable(uint32_t index, bool enable) override;
    bool GetLightEnable(uint32_t index) const override { return m_state.GetLightEnable(index); }
    RenderResult SetMaterial(const MaterialDesc& material) override;
    MaterialDesc GetMaterial() const override { return m_state.material; }
    RenderResult SetClipPlane(uint32_t index, const float plane[4]) override;
    RenderResult GetClipPlane(uint32_t index, float plane[4]) const override
    {
        return m_state.GetClipPlane(index, plane);
    }

    RenderResult SetVertexLayout(IRenderVertexLayout* layout) override;
    IRenderVertexLayout* GetVertexLayout() const override { return m_state.layout.Get(); }
    RenderResult SetVertexFormat(uint32_t code) override;
    uint32_t GetVertexFormat() const override { return m_state.vertexFormat; }
    RenderResult SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer, uint32_t offset,
                                 uint32_t stride) override;
    IRenderVertexBuffer* GetStreamSource(uint32_t stream, uint32_t* offset,
                                         uint32_t* stride) const override
    {
        return m_state.GetStreamSource(stream, offset, stride);
    }
    RenderResult SetStreamSourceFreq(uint32_t stream, uint32_t setting) override;
    uint32_t GetStreamSourceFreq(uint32_t stream) const override
    {
        return m_state.GetStreamSourceFreq(stream);
    }
    RenderResult SetIndices(IRenderIndexBuffer* buffer) override;
    IRenderIndexBuffer* GetIndices() const override { return m_state.indices.Get(); }

    RenderResult DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                               uint32_t primitiveCount) override;
    RenderResult DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex, uint32_t minIndex,
                                      uint32_t vertexCount, uint32_t startIndex,
                                      uint32_t primitiveCount) override;
    RenderResult DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount, const void* vertices,
                                 uint32_t stride) override;
    RenderResult DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex, uint32_t vertexCount,
                                        uint32_t primitiveCount, const uint16_t* indices,
                                        const void* vertices, uint32_t stride) override;

    RenderResult CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                     RefPtr<IRenderShaderProgram>& out,
                                     std::string* log = nullptr) override;
    RenderResult SetShaderProgram(IRenderShaderProgram* program) override;
    IRenderShaderProgram* GetShaderProgram() const override { return m_program.Get(); }

    // Test controls of the recording device (harmless on the null device).

    // Every call since creation or the last ClearCallLog, one line each.
    const std::vector<std::string>& GetCallLog() const { return m_log; }
    void ClearCallLog()
    {
        m_log.clear();
        m_drawnVertices.clear();
    }
    // The log lines that start with the prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    // Marks the device lost: Present reports it, and TestCooperativeLevel reports lost until
    // resettable, then not-reset until a successful Reset.
    void SimulateDeviceLoss(bool resettable = true);
    void SetLossResettable(bool resettable) { m_resettable = resettable; }
    bool IsLost() const { return m_tracker->deviceLost; }
    // Live resources of a pool that the device did not make itself.
    uint32_t LiveResourceCount(ResourcePool pool) const { return m_tracker->LiveCount(pool); }
    uint32_t GetDrawCallCount() const { return m_drawCalls; }
    // The vertex bytes of the last draw from user memory.
    const std::vector<uint8_t>& GetLastUserVertices() const { return m_userVertices; }
    // The indices of the last indexed draw from user memory.
    const std::vector<uint16_t>& GetLastUserIndices() const { return m_userIndices; }
    // The corners of every draw since the last ClearCallLog, in drawing order (indices
    // resolved), streams and user memory alike; recording device only.
    struct DrawnVertices
    {
        std::vector<uint8_t> bytes;
        uint32_t stride = 0;
        uint32_t Count() const { return stride ? uint32_t(bytes.size() / stride) : 0; }
    };
    const std::vector<DrawnVertices>& GetDrawnVertices() const { return m_drawnVertices; }
    bool InScene() const { return m_inScene; }
    // While set, CreateShaderProgram refuses every program as a driver that cannot link it.
    void SetRefuseShaderPrograms(bool refuse) { m_refusePrograms = refuse; }
    // CreateTexture refuses these formats.
    void SetRefusedTextureFormats(const std::vector<PixelFormat>& formats)
    {
        m_refusedTextures = formats;
    }
    // SetRenderTarget and SetDepthStencilSurface refuse these surfaces.
    void SetRefusedSurfaces(const std::vector<const IRenderSurface*>& surfaces)
    {
        m_refusedSurfaces = surfaces;
    }

    // The label the call log uses for a resource ("texture3"; "backbuffer", "null").
    static std::string Label(const IRenderResource* resource);

protected:
    void Record(const std::string& line);
    RenderResult Invalid(const std::string& line);
    void CountDraw(uint32_t vertices);
    // Keeps the corners of a draw: vertex base + indices[i] (or base + i without indices).
    void KeepCorners(const uint8_t* vertices, uint32_t stride, uint32_t base, uint32_t count,
                     const uint16_t* indices);
    RenderResult CheckStreams(uint64_t vertexEnd, std::string& line);
    bool DepthCoversTarget() const;
    bool IsRefused(const IRenderSurface* surface) const;
    void CreateDeviceSurfaces();

    bool m_recording;
    PresentParameters m_params;
    DeviceCaps m_caps;
    DisplayMode m_displayMode;
    std::shared_ptr<MemoryResourceTracker> m_tracker;
    DeviceState m_state;
    RefPtr<IRenderSurface> m_backBuffer;
    RefPtr<IRenderSurface> m_autoDepth;
    RefPtr<IRenderShaderProgram> m_program;
    bool m_inScene = false;
    bool m_resettable = true;
    bool m_refusePrograms = false;
    std::vector<PixelFormat> m_refusedTextures;
    std::vector<const IRenderSurface*> m_refusedSurfaces;
    uint32_t m_drawCalls = 0;
    std::vector<std::string> m_log;
    std::vector<uint8_t> m_userVertices;
    std::vector<uint16_t> m_userIndices;
    std::vector<DrawnVertices> m_drawnVertices;
};

} // namespace VornEngine
