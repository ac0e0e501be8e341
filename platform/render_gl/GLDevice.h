/*
 * Declares a render device that records the state a caller sets and turns it into OpenGL calls
 * when a draw needs it. The setters write into one DeviceState and raise dirty flags or uniform
 * version counters, and the inline state getters answer from that same record. A draw passes
 * CheckDraw, then PrepareDraw brings targets, output states, samplers and the program up to date,
 * and BindVertexInput points the attributes at the streams or at a scratch buffer. While an effect
 * program is set, PrepareEffectDraw replaces the program built from the fixed-function key.
 * Several fields mirror GL's own bindings, so code that changes such a binding must update its
 * mirror too.
 */
#pragma once

// The GL render device. Internal to the GL backend: the rest of the engine sees it only as
// an IRenderDevice.

#include "platform/render/DeviceState.h"
#include "platform/render/IRenderDevice.h"
#include "platform/render_gl/GLProgramCache.h"
#include "platform/render_gl/GLResources.h"
#include "platform/render_gl/GLShaderProgram.h"

#include <array>
#include <memory>
#include <vector>

namespace VornEngine
{

class CWindow;

class CGLDevice final : public CRefCounted<IRenderDevice>
{
public:
    // Makes the context current on the window (opening a window of its own when there is
    // none) and the back buffer. Valid() tells whether it worked.
    CGLDevice(const PresentParameters& params, uint32_t adapter);
    ~CGLDevice() override;
    bool Valid() const { return m_valid; }

    ResourceKind GetKind() const override { return ResourceKind::Device; }
    ResourcePool GetPool() const override { return ResourcePool::Default; }
    const char* GetBackendName() const override { return "gl"; }

    RenderResult TestCooperativeLevel() override;
    RenderResult Reset(const PresentParameters& params) override;
    RenderResult Present() override;
    const DeviceCaps& GetCaps() const override { return m_caps; }
    const PresentParameters& GetPresentParameters() const override { return m_params; }
    RenderResult GetBackBuffer(RefPtr<IRenderSurface>& out) override;
    RenderResult GetDisplayMode(DisplayMode& out) const override;
    // A constant 512 x 1,048,576 = 536,870,912. It does not go down as textures are created, so it
    // cannot tell a caller how much room is left.
    uint32_t GetAvailableTextureMem() const override { return 512u << 20; }
    // Does nothing: a call releases no resource and leaves the recorded state as it was.
    void EvictManagedResources() override {}

    RenderResult BeginScene() override;
    RenderResult EndScene() override;
    RenderResult Clear(uint32_t rectCount, const RenderRect* rects, uint32_t flags,
                       RenderColor color, float z, uint32_t stencil) override;
    RenderResult SetViewport(const RenderViewport& viewport) override;
    // Answers from the record and not from GL, so a viewport that no draw has applied yet is
    // already visible here.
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
    // Returns the recorded value, which may be ahead of GL until the next draw applies it.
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
    // Null while the vertices are described by a format code. SetVertexLayout and SetVertexFormat
    // keep at most one of the two descriptions in force.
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
    // Hands out a plain pointer while the reference stays in m_state. Both UP draws clear the
    // index buffer, so after one of them this returns null.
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
    IRenderShaderProgram* GetShaderProgram() const override { return m_effectProgram.Get(); }

    // For resources.
    void ForgetSurface(uint64_t serial);
    bool BindReadSurface(CGLSurface* surface);
    // A deleted index buffer leaves the vertex array; its name may come back for another.
    void ForgetIndexBuffer(GLuint name)
    {
        // Without the reset a new buffer that GL gives the same name, say 7, would compare equal
        // to the old record, and DrawIndexedPrimitive would skip the glBindBuffer it needs.
        if (m_boundIndices == name)
            m_boundIndices = 0;
    }
    bool IsLost() const { return m_lost; }
    // Sets the flag and nothing else. Draws that pass their checks then return success without
    // issuing GL draw calls.
    void SimulateLoss() { m_lost = true; }
    size_t ProgramCount() const { return m_programs.Size(); }

private:
    // Ties a GL framebuffer name to numbers for its colour and depth attachments. Numbers hold no
    // reference, so an entry does not keep a surface alive.
    struct Framebuffer
    {
        std::array<uint64_t, MAX_RENDER_TARGETS> colors{};
        uint64_t depth = 0;
        GLuint name = 0;
    };

    bool CreateBackBuffer();
    void ApplyDefaults();
    GLuint FramebufferFor(CGLSurface* const* colors, uint32_t count, CGLSurface* depth);
    bool BindDrawTargets();
    void ApplyOutputStates();
    void ApplySamplers();
    // Returns false when the targets cannot be bound or no program is available for the key; the
    // draw methods turn that into RENDER_FAIL.
    bool PrepareDraw(GLuint scratchBuffer, uint32_t scratchStride);
    bool PrepareEffectDraw();
    void EnableClipDistances(uint8_t mask);
    void UpdateKey();
    void UploadUniforms(GLFixedProgram& p);
    // A scratchBuffer of 0 means that the attributes read from the recorded streams; any other
    // name stands in for stream 0 with scratchStride as its stride.
    bool BindVertexInput(GLuint scratchBuffer, uint32_t scratchStride, int32_t baseVertex);
    // The reference may point into m_formatElements, which is refilled after the format code
    // changes, so it should not be held across a setter call.
    const std::vector<VertexElement>& CurrentElements();
    RenderResult CheckDraw() const;
    // A counter and not a flag, because each cached program has uniforms of its own. When a group
    // goes from 4 to 5, a program that last uploaded at 4 catches up when it is next drawn with,
    // however many other programs were used in between.
    void Bump(UniformGroup g) { ++m_versions[g]; }

    GLSharedPtr m_shared;
    CWindow* m_window = nullptr;
    // Owning counterpart of the plain m_window pointer: a window held here is destroyed together
    // with the device.
    std::unique_ptr<CWindow> m_ownWindow;
    bool m_ownsContext = false;
    bool m_valid = false;
    bool m_lost = false;
    // CheckDraw rejects draws while this is false.
    bool m_inScene = false;
    PresentParameters m_params;
    DeviceCaps m_caps;
    // The one record of what the caller asked for. Draws read it to update GL and never read GL
    // back into it.
    DeviceState m_state;
    RefPtr<IRenderSurface> m_backBuffer;
    RefPtr<IRenderSurface> m_autoDepth;
    std::vector<Framebuffer> m_framebuffers;
    GLuint m_vao = 0;
    // Refilled by each UP draw from the caller's memory; the contents mean nothing once that draw
    // has been issued.
    GLuint m_scratchVertices = 0, m_scratchIndices = 0;
    // Two sampler objects for a stage: entry i reads the texture plainly and entry kShadowUnits +
    // i does the depth comparison.
    GLuint m_samplers[kFixedStages + kShadowUnits] = {};
    CGLProgramCache m_programs;

    // Dirty tracking: draws change GL state only where the device state moved.
    bool m_targetsDirty = true;
    // One flag for depth, stencil, blending, culling, colour mask, scissor, viewport, depth bias
    // and point size, which ApplyOutputStates sends together.
    bool m_outputDirty = true;
    // Stays raised while an effect program draws, because PrepareDraw returns before UpdateKey;
    // the next fixed-function draw then rebuilds the key.
    bool m_keyDirty = true;
    // Covers the attribute pointers, their divisors and which arrays are enabled.
    bool m_inputDirty = true;
    uint32_t m_samplerDirty = ~0u; // stages whose sampler objects need new parameters
    uint32_t m_textureDirty = ~0u; // stages whose texture binding changed
    // Compared for inequality with the versions stored in each program, one counter for each
    // uniform group.
    uint32_t m_versions[UG_COUNT] = {};
    // The key that m_program was looked up with. UpdateKey clears m_program whenever it changes
    // this.
    FixedFunctionKey m_key;
    // Points at a program handed out by m_programs. Null means that the next fixed-function draw
    // has to look one up.
    GLFixedProgram* m_program = nullptr;
    RefPtr<IRenderShaderProgram> m_effectProgram; // the effect library's program, or none
    // While this is not null, draws take the effect path and BindVertexInput asks this program for
    // its attribute locations.
    CGLShaderProgram* m_effect = nullptr;
    // Name last given to glUseProgram by a draw. A value of 0 makes the next draw call it again.
    GLuint m_boundProgram = 0;
    // Bit n is set while attribute array n is enabled, so BindVertexInput switches just the arrays
    // that differ.
    uint32_t m_enabledAttributes = 0;
    uint8_t m_clipEnabled = 0;
    int32_t m_boundBaseVertex = 0;
    // Scratch buffer that the attribute pointers refer to, or 0 when they refer to the streams.
    GLuint m_boundScratch = 0;
    GLuint m_boundIndices = 0; // the vertex array's element buffer
    std::vector<VertexElement> m_formatElements;
    // Format code that m_formatElements was expanded from. Starting at ~0u, it differs even from
    // code 0, so the first use fills the cache.
    uint32_t m_formatElementsCode = ~0u;
};

} // namespace VornEngine
