/*
 * Implements the rendering device on top of OpenGL 3.3: it obtains a window and context, reports
 * capabilities, creates resources, and copies or clears surfaces. Setters record what the caller
 * wants in m_state and raise dirty flags. BindDrawTargets turns the recorded targets into a real
 * framebuffer only when its flag is up. Code that touches GL bindings or masks directly must
 * therefore raise the matching flags afterwards, or later work runs on stale GL state. Framebuffer
 * objects come from one cache keyed by surface serials, shared by drawing, clearing, blitting and
 * read-back, and ForgetSurface removes its entries. The back buffer is an ordinary surface that
 * Present copies to the window.
 */
#include "platform/render_gl/GLDevice.h"

#include "platform/log/OutputLog.h"
#include "platform/render_gl/GLConventions.h"
#include "platform/window/Display.h"
#include "platform/window/Window.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

namespace
{
// The cast is unchecked, so any surface passed to the device must be a CGLSurface. A null pointer
// stays null, which lets callers cast first and test afterwards.
CGLSurface* AsSurface(IRenderSurface* s)
{
    return static_cast<CGLSurface*>(s);
}

// Decides what SetRenderTarget accepts. Dedicated targets and the back buffer pass by kind alone,
// while a texture level also needs the render target usage flag. Depth and offscreen surfaces fail
// even when they have a GPU image.
bool IsRenderTargetSurface(CGLSurface* s)
{
    if (!s || !s->HasGPUImage())
        return false;
    switch (s->Kind())
    {
    case GLSurfaceKind::RenderTarget:
    case GLSurfaceKind::BackBuffer:
        return true;
    case GLSurfaceKind::TextureLevel:
        return (s->GetDesc().usage & USAGE_RENDERTARGET) != 0;
    default:
        return false;
    }
}

// Unpacks a colour with alpha in the top byte, then red, green and blue, into the RGBA order GL
// expects. For example 0x80FF0000 gives red 1.0, green 0, blue 0 and alpha 128/255, about 0.502.
void ColorFloats(RenderColor c, float out[4])
{
    out[0] = static_cast<float>((c >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((c >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(c & 0xFF) / 255.0f;
    out[3] = static_cast<float>((c >> 24) & 0xFF) / 255.0f;
}

// Overlap of two rectangles, never with a negative size. If a spans 0 to 100 and b spans 150 to
// 200 horizontally, left becomes 150 and right 100, so right is raised to 150 and the width is 0.
// A negative width would be an error to glScissor.
RenderRect Intersect(const RenderRect& a, const RenderRect& b)
{
    RenderRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                 std::min(a.bottom, b.bottom)};
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

// The blit can take only GPU images of matching kind.
bool Blittable(CGLSurface* s)
{
    return s && s->HasGPUImage();
}
} // namespace

// Each failing step returns early and leaves m_valid unset, so a constructed device is usable only
// if the last line was reached. The order matters: window, then context, then version check, then
// GL objects, then the back buffer, which needs the format support found on the way.
CGLDevice::CGLDevice(const PresentParameters& params, uint32_t adapter)
    : m_shared(std::make_shared<GLShared>()), m_params(params)
{
    // Resources receive this shared block rather than the device itself, so they can find the
    // device through it and can tell when it has gone.
    m_shared->device = this;
    m_window = static_cast<CWindow*>(params.window);
    if (!m_window)
    {
        // Without a window from the caller the device makes its own and keeps it in m_ownWindow.
        // m_window is the pointer used everywhere else, whichever side owns the window.
        m_ownWindow = std::make_unique<CWindow>();
        WindowDesc desc;
        desc.width = params.backBufferWidth ? static_cast<int>(params.backBufferWidth) : 640;
        desc.height = params.backBufferHeight ? static_cast<int>(params.backBufferHeight) : 480;
        desc.resizable = false;
        desc.openGL = true;
        if (!m_ownWindow->Create(desc))
            return;
        m_window = m_ownWindow.get();
    }
    if (!m_window->HasGLContext())
    {
        GLContextDesc context;
        if (!m_window->CreateGLContext(context))
            return;
        // Set only when the context was made here. A context that the window already had is left
        // alone by the destructor.
        m_ownsContext = true;
    }
    else if (!m_window->MakeGLCurrent())
        return;
    // epoxy packs the version as major times ten plus minor, so 3.3 reads as 33 and 4.6 as 46. The
    // division and remainder below split it again for the message.
    if (epoxy_gl_version() < 33)
    {
        OutputLog("error: the GL driver offers version %d.%d; 3.3 is needed\r\n",
                  epoxy_gl_version() / 10, epoxy_gl_version() % 10);
        return;
    }
    // The texture creation methods pass this flag to GetGLFormatInfo, so it must be settled before
    // the first texture is made. The global switch turns S3TC off even on drivers that have it.
    m_shared->s3tc =
        !g_glForceDXTDecompression && epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");

    // A core profile context cannot source vertex attributes without a vertex array object bound,
    // so one is bound here at the start.
    glGenVertexArrays(1, &m_vao);
    glBindVertexArray(m_vao);
    glGenBuffers(1, &m_scratchVertices);
    glGenBuffers(1, &m_scratchIndices);
    // One sampler object per texture unit, fixed stages first and shadow units after them. A bound
    // sampler overrides the filter and wrap settings stored in the texture, so sampling state can
    // belong to the unit as the device interface expects.
    glGenSamplers(kFixedStages + kShadowUnits, m_samplers);
    for (int i = 0; i < kFixedStages + kShadowUnits; ++i)
        glBindSampler(static_cast<GLuint>(i), m_samplers[i]);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    // Starting values for the two queries, which remain in force if GL leaves the output
    // untouched.
    GLint maxTexture = 4096;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    GLfloat pointRange[2] = {1, 64};
    glGetFloatv(GL_POINT_SIZE_RANGE, pointRange);
    m_caps.deviceType = DeviceType::Hal;
    m_caps.adapterOrdinal = adapter;
    m_caps.devCaps = DEVCAPS_HWTRANSFORMANDLIGHT;
    m_caps.textureCaps = TEXTURECAPS_ALPHA | TEXTURECAPS_MIPMAP | TEXTURECAPS_CUBEMAP;
    m_caps.rasterCaps = RASTERCAPS_SCISSORTEST;
    m_caps.stencilCaps = STENCILCAPS_ALL;
    m_caps.stretchRectFilterCaps = 0x00000100 | 0x00000200 | 0x01000000 | 0x02000000;
    m_caps.maxTextureWidth = m_caps.maxTextureHeight = static_cast<uint32_t>(maxTexture);
    m_caps.maxTextureBlendStages = kFixedStages;
    m_caps.maxSimultaneousTextures = kFixedStages;
    m_caps.maxActiveLights = kFixedLights;
    m_caps.maxUserClipPlanes = kFixedClipPlanes;
    m_caps.vertexShaderVersion = 0x0300;
    m_caps.pixelShaderVersion = 0x0300;
    m_caps.occlusionQuery = true;
    m_caps.maxPointSize = pointRange[1];

    // Version counters start at 1, and CreateBackBuffer raises them to 2 through ApplyDefaults.
    std::fill(std::begin(m_versions), std::end(m_versions), 1u);
    if (!CreateBackBuffer())
        return;
    m_window->SetSwapInterval(params.presentInterval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    m_valid = true;
}

// Teardown runs with the context current and from the outside in: surfaces and programs, then the
// device's own GL objects, then the context, then the window. Destroying the context earlier would
// leave the deletions without anything to act on.
CGLDevice::~CGLDevice()
{
    if (m_window && m_window->HasGLContext())
        m_window->MakeGLCurrent();
    // Held resources go first, while their GL objects can still be deleted.
    m_state.SetDefaults(false, 0, 0);
    m_state.renderTargets.fill(nullptr);
    m_state.depthStencil = nullptr;
    m_backBuffer = nullptr;
    m_autoDepth = nullptr;
    m_effectProgram = nullptr;
    m_effect = nullptr;
    // m_vao is tested as well because construction may have made GL objects and then failed at the
    // back buffer, with m_valid still false.
    if (m_valid || m_vao)
    {
        for (Framebuffer& f : m_framebuffers)
            glDeleteFramebuffers(1, &f.name);
        m_framebuffers.clear();
        m_programs.Clear();
        glDeleteSamplers(kFixedStages + kShadowUnits, m_samplers);
        glDeleteBuffers(1, &m_scratchVertices);
        glDeleteBuffers(1, &m_scratchIndices);
        glDeleteVertexArrays(1, &m_vao);
    }
    // Resources may outlive the device because they share ownership of this block. The null tells
    // them that no device is left, and it is written only after the deletions above.
    m_shared->device = nullptr;
    if (m_ownsContext && m_window)
        m_window->DestroyGLContext();
    m_ownWindow.reset();
}

// Builds the back buffer and optional depth surface from m_params, for both the constructor and
// Reset. It fills in missing sizes and formats in m_params itself, so later readers such as
// Present and ApplyDefaults see the real values.
bool CGLDevice::CreateBackBuffer()
{
    if (m_params.backBufferWidth == 0 || m_params.backBufferHeight == 0)
    {
        int w = 0, h = 0;
        m_window->GetDrawableSize(w, h);
        // The drawable size can be zero, for instance for a minimised window, and a surface needs
        // at least one pixel each way.
        m_params.backBufferWidth = static_cast<uint32_t>(std::max(w, 1));
        m_params.backBufferHeight = static_cast<uint32_t>(std::max(h, 1));
    }
    if (m_params.backBufferFormat == PixelFormat::Unknown)
        m_params.backBufferFormat = PixelFormat::X8R8G8B8;
    SurfaceDesc color;
    color.format = m_params.backBufferFormat;
    color.usage = USAGE_RENDERTARGET;
    color.width = m_params.backBufferWidth;
    color.height = m_params.backBufferHeight;
    // Multisampling is not offered (the caps say so); the back buffer is single-sampled.
    m_backBuffer = RefPtr<IRenderSurface>(
        new CGLSurface(m_shared, GLSurfaceKind::BackBuffer, color,
                       (m_params.flags & PRESENTFLAG_LOCKABLE_BACKBUFFER) != 0, false));
    m_autoDepth = nullptr;
    if (m_params.enableAutoDepthStencil)
    {
        // Copied from the colour description so that the two always have the same size, then given
        // its own format and usage.
        SurfaceDesc depth = color;
        depth.format = m_params.autoDepthStencilFormat;
        depth.usage = USAGE_DEPTHSTENCIL;
        m_autoDepth = RefPtr<IRenderSurface>(
            new CGLSurface(m_shared, GLSurfaceKind::DepthStencil, depth, false, false));
    }
    // Tested before ApplyDefaults, so a back buffer without a GPU image is never installed as the
    // current target.
    if (!AsSurface(m_backBuffer.Get())->HasGPUImage())
    {
        OutputLog("error: the GL backend cannot make a back buffer of format %s\r\n",
                  GetPixelFormatName(m_params.backBufferFormat));
        return false;
    }
    ApplyDefaults();
    return true;
}

// Puts the recorded state back to its starting point with the back buffer and automatic depth
// surface as targets. Everything cached about GL is then marked unknown, so that nothing is
// skipped because it looks unchanged.
void CGLDevice::ApplyDefaults()
{
    m_state.SetDefaults(m_params.enableAutoDepthStencil, m_params.backBufferWidth,
                        m_params.backBufferHeight);
    m_state.renderTargets[0] = m_backBuffer;
    m_state.depthStencil = m_autoDepth;
    m_effectProgram = nullptr;
    m_effect = nullptr;
    m_boundProgram = 0;
    m_targetsDirty = m_outputDirty = m_keyDirty = m_inputDirty = true;
    m_samplerDirty = m_textureDirty = ~0u;
    // Raising the counters, rather than resetting them, makes every number remembered from before
    // differ from the current one.
    for (uint32_t& v : m_versions)
        ++v;
    // An all-ones value serves as "no vertex format cached", so the next format is treated as new.
    m_formatElementsCode = ~0u;
}

RenderResult CGLDevice::TestCooperativeLevel()
{
    // A GL context is not lost with the display; only a simulated loss is reported, and it
    // can be reset at once.
    return m_lost ? RENDER_DEVICE_NOT_RESET : RENDER_OK;
}

// Rebuilds the back buffer with new parameters. The device first drops its own references to
// targets and bound resources, so that only those still held by the caller are counted against the
// reset.
RenderResult CGLDevice::Reset(const PresentParameters& params)
{
    m_state.SetDefaults(false, 0, 0);
    m_state.renderTargets.fill(nullptr);
    m_state.depthStencil = nullptr;
    // The old back buffer and depth surface are still alive at this point, so they must not be
    // included in defaultPoolCount, or no reset could succeed.
    if (m_shared->defaultPoolCount != 0)
    {
        OutputLog("error: device reset with %d default-pool resources alive\r\n",
                  m_shared->defaultPoolCount);
        m_state.renderTargets[0] = m_backBuffer;
        m_state.depthStencil = m_autoDepth;
        m_targetsDirty = true;
        return RENDER_INVALID_CALL;
    }
    PresentParameters next = params;
    // The window chosen at construction is kept, whatever the new parameters name, because
    // m_window and the context are not rebuilt here.
    next.window = m_params.window;
    m_params = next;
    m_window->MakeGLCurrent();
    // The old surfaces are released before their replacements are made, so both sets need not fit
    // in video memory together. The context was made current first because releasing them deletes
    // GL objects.
    m_backBuffer = nullptr;
    m_autoDepth = nullptr;
    if (!CreateBackBuffer())
        return RENDER_FAIL;
    m_window->SetSwapInterval(params.presentInterval == PRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    m_lost = false;
    m_inScene = false;
    return RENDER_OK;
}

// Copies the back buffer to the window and swaps. It is refused between BeginScene and EndScene. A
// lost device is reported here, while Clear and StretchRect quietly succeed without doing
// anything.
RenderResult CGLDevice::Present()
{
    if (m_inScene)
        return RENDER_INVALID_CALL;
    if (m_lost)
        return RENDER_DEVICE_LOST;
    // A window nothing can show (headless runs) keeps its frames in the back buffer, where
    // read-back and capture find them; copying them on would cost a blit a frame.
    if (!m_window->IsDisplayed())
    {
        glFlush();
        return RENDER_OK;
    }
    CGLSurface* back = AsSurface(m_backBuffer.Get());
    if (!BindReadSurface(back))
        return RENDER_FAIL;
    int w = 0, h = 0;
    m_window->GetDrawableSize(w, h);
    // This must follow BindReadSurface, which may create a framebuffer and leave it on the draw
    // binding. Framebuffer 0 is the window itself.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Blits are clipped by the scissor test, so a rectangle left over from drawing would cut the
    // picture.
    glDisable(GL_SCISSOR_TEST);
    BlitFlipped(m_params.backBufferWidth, m_params.backBufferHeight, static_cast<uint32_t>(w),
                static_cast<uint32_t>(h));
    m_window->SwapGLBuffers();
    // The draw binding is now the window and the scissor test is off, so both must be set up again
    // before the next draw.
    m_targetsDirty = m_outputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::GetBackBuffer(RefPtr<IRenderSurface>& out)
{
    out = m_backBuffer;
    return out ? RENDER_OK : RENDER_INVALID_CALL;
}

// A fullscreen device reports its back buffer size with refresh rate 0. A windowed one reports the
// desktop instead, and falls back to the first answer if the desktop query fails. A 16-bit desktop
// is given as R5G6B5 and any other depth as X8R8G8B8.
RenderResult CGLDevice::GetDisplayMode(DisplayMode& out) const
{
    DisplayModeInfo desktop;
    out =
        DisplayMode{m_params.backBufferWidth, m_params.backBufferHeight, 0, PixelFormat::X8R8G8B8};
    if (m_params.windowed &&
        GetDesktopDisplayMode(static_cast<int>(m_caps.adapterOrdinal), desktop))
        out =
            DisplayMode{static_cast<uint32_t>(desktop.width), static_cast<uint32_t>(desktop.height),
                        static_cast<uint32_t>(desktop.refreshRate),
                        desktop.bitsPerPixel == 16 ? PixelFormat::R5G6B5 : PixelFormat::X8R8G8B8};
    return RENDER_OK;
}

RenderResult CGLDevice::BeginScene()
{
    if (m_inScene)
        return RENDER_INVALID_CALL;
    m_inScene = true;
    return RENDER_OK;
}

RenderResult CGLDevice::EndScene()
{
    if (!m_inScene)
        return RENDER_INVALID_CALL;
    m_inScene = false;
    return RENDER_OK;
}

// Clears the chosen buffers inside the viewport, cut down by the scissor rectangle when that test
// is on and by each caller rectangle. glClear ignores the viewport, so the limit is applied
// through the GL scissor.
RenderResult CGLDevice::Clear(uint32_t rectCount, const RenderRect* rects, uint32_t flags,
                              RenderColor color, float z, uint32_t stencil)
{
    if (m_lost)
        return RENDER_OK;
    // Asking for a depth or stencil clear with no depth surface fails the whole call, including
    // any colour clear requested with it.
    if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && !m_state.depthStencil)
        return RENDER_INVALID_CALL;
    if (!BindDrawTargets())
        return RENDER_FAIL;
    GLbitfield bits = 0;
    if (flags & CLEAR_TARGET)
    {
        float c[4];
        ColorFloats(color, c);
        glClearColor(c[0], c[1], c[2], c[3]);
        // glClear obeys the write masks, so each buffer's mask is opened first. Otherwise a mask
        // left by earlier drawing would block the clear.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & CLEAR_ZBUFFER)
    {
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & CLEAR_STENCIL)
    {
        glClearStencil(static_cast<GLint>(stencil));
        glStencilMask(0xFFFFFFFF);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // Clears cover the viewport (and the scissor rectangle when its test is on).
    const RenderViewport& vp = m_state.viewport;
    // With a 640 by 480 viewport at the origin and a scissor of 100,100 to 700,400, the cleared
    // area is 100,100 to 640,400.
    RenderRect area{static_cast<int32_t>(vp.x), static_cast<int32_t>(vp.y),
                    static_cast<int32_t>(vp.x + vp.width), static_cast<int32_t>(vp.y + vp.height)};
    if (m_state.renderStates[static_cast<uint32_t>(RenderState::ScissorTestEnable)])
        area = Intersect(area, m_state.scissor);
    glEnable(GL_SCISSOR_TEST);
    if (rectCount == 0 || !rects)
    {
        ApplyScissor(area);
        glClear(bits);
    }
    else
        for (uint32_t i = 0; i < rectCount; ++i)
        {
            ApplyScissor(Intersect(area, rects[i]));
            glClear(bits);
        }
    // Write masks and the scissor now hold the clear's values rather than the recorded state, so
    // the output state has to be sent again.
    m_outputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::SetViewport(const RenderViewport& viewport)
{
    m_state.viewport = viewport;
    m_outputDirty = true;
    Bump(UG_VIEWPORT);
    return RENDER_OK;
}

RenderResult CGLDevice::SetScissorRect(const RenderRect& rect)
{
    m_state.scissor = rect;
    m_outputDirty = true;
    return RENDER_OK;
}

// ---- Resources ----

RenderResult CGLDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                      uint32_t usage, PixelFormat format, ResourcePool pool,
                                      RefPtr<IRenderTexture>& out)
{
    // Cleared first so that the caller never keeps an old texture after a failure. The checks then
    // separate bad arguments, a format that is refused outright and a failed allocation, each with
    // its own result code.
    out = nullptr;
    const GLFormatInfo info = GetGLFormatInfo(format, m_shared->s3tc);
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth ||
        height > m_caps.maxTextureHeight || !info.internalFormat)
        return RENDER_INVALID_CALL;
    // Textures that the GPU renders into must be in the default pool.
    if ((usage & (USAGE_RENDERTARGET | USAGE_DEPTHSTENCIL)) && pool != ResourcePool::Default)
        return RENDER_INVALID_CALL;
    if ((usage & USAGE_RENDERTARGET) && !info.renderable)
        return RENDER_INVALID_CALL;
    if (IsGLTextureFormatRefused(format))
        return RENDER_NOT_AVAILABLE;
    if ((usage & USAGE_DEPTHSTENCIL) && !info.depth)
        return RENDER_INVALID_CALL;
    if (usage & USAGE_AUTOGENMIPMAP)
        levels = 0;
    auto* texture = new CGLTexture(m_shared, width, height, levels, usage, format, pool);
    // The reference is taken before the validity check, so the object has an owner on both paths
    // and is let go when out is set back to null.
    out = RefPtr<IRenderTexture>(texture);
    if (!texture->Valid())
    {
        out = nullptr;
        return RENDER_OUT_OF_VIDEO_MEMORY;
    }
    return RENDER_OK;
}

RenderResult CGLDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                          PixelFormat format, ResourcePool pool,
                                          RefPtr<IRenderCubeTexture>& out)
{
    out = nullptr;
    const GLFormatInfo info = GetGLFormatInfo(format, m_shared->s3tc);
    // Same pattern as CreateTexture with a single edge length. Depth formats are refused for cube
    // maps.
    if (edge == 0 || edge > m_caps.maxTextureWidth || !info.internalFormat || info.depth)
        return RENDER_INVALID_CALL;
    if ((usage & USAGE_RENDERTARGET) && (pool != ResourcePool::Default || !info.renderable))
        return RENDER_INVALID_CALL;
    if (usage & USAGE_AUTOGENMIPMAP)
        levels = 0;
    auto* texture = new CGLCubeTexture(m_shared, edge, levels, usage, format, pool);
    out = RefPtr<IRenderCubeTexture>(texture);
    if (!texture->Valid())
    {
        out = nullptr;
        return RENDER_OUT_OF_VIDEO_MEMORY;
    }
    return RENDER_OK;
}

RenderResult CGLDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t vertexFormat,
                                           ResourcePool pool, RefPtr<IRenderVertexBuffer>& out)
{
    out = nullptr;
    if (length == 0)
        return RENDER_INVALID_CALL;
    out = RefPtr<IRenderVertexBuffer>(
        new CGLVertexBuffer(m_shared, length, usage, vertexFormat, pool));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, ResourcePool pool,
                                          RefPtr<IRenderIndexBuffer>& out)
{
    out = nullptr;
    if (length == 0)
        return RENDER_INVALID_CALL;
    out = RefPtr<IRenderIndexBuffer>(new CGLIndexBuffer(m_shared, length, usage, pool));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateRenderTarget(uint32_t width, uint32_t height, PixelFormat format,
                                           uint32_t multiSampleType, uint32_t, bool lockable,
                                           RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    // Compressed formats cannot be rendered to, so S3TC support is passed as false. Sample types 0
    // and 1 both give a single-sampled surface, and anything higher is refused.
    const GLFormatInfo info = GetGLFormatInfo(format, false);
    if (width == 0 || height == 0 || !info.renderable || multiSampleType > 1)
        return RENDER_INVALID_CALL;
    SurfaceDesc desc;
    desc.format = format;
    desc.usage = USAGE_RENDERTARGET;
    desc.width = width;
    desc.height = height;
    out = RefPtr<IRenderSurface>(
        new CGLSurface(m_shared, GLSurfaceKind::RenderTarget, desc, lockable));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height,
                                                  PixelFormat format, uint32_t multiSampleType,
                                                  uint32_t, bool, RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    const GLFormatInfo info = GetGLFormatInfo(format, false);
    if (width == 0 || height == 0 || !info.depth || multiSampleType > 1)
        return RENDER_INVALID_CALL;
    SurfaceDesc desc;
    desc.format = format;
    desc.usage = USAGE_DEPTHSTENCIL;
    desc.width = width;
    desc.height = height;
    out =
        RefPtr<IRenderSurface>(new CGLSurface(m_shared, GLSurfaceKind::DepthStencil, desc, false));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                    PixelFormat format, ResourcePool pool,
                                                    RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    // Depth formats and the managed pool are not offered for plain surfaces. In the default pool
    // the format must also have a GL equivalent, while surfaces in other pools skip that test and
    // are created lockable.
    if (width == 0 || height == 0 || format == PixelFormat::Unknown || IsDepthFormat(format) ||
        pool == ResourcePool::Managed)
        return RENDER_INVALID_CALL;
    if (pool == ResourcePool::Default && !GetGLFormatInfo(format, false).format)
        return RENDER_INVALID_CALL;
    SurfaceDesc desc;
    desc.format = format;
    desc.pool = pool;
    desc.width = width;
    desc.height = height;
    out = RefPtr<IRenderSurface>(
        new CGLSurface(m_shared, GLSurfaceKind::Offscreen, desc, pool != ResourcePool::Default));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateVertexLayout(const VertexElement* elements, uint32_t count,
                                           RefPtr<IRenderVertexLayout>& out)
{
    out = nullptr;
    if (!elements || count == 0)
        return RENDER_INVALID_CALL;
    // The list is copied, so the caller's array need not outlive the call. A single element with a
    // stream out of range or a type without a size rejects the whole layout.
    std::vector<VertexElement> list(elements, elements + count);
    for (const VertexElement& e : list)
        if (e.stream >= MAX_STREAMS || VertexElementSize(e.type) == 0)
            return RENDER_INVALID_CALL;
    out = RefPtr<IRenderVertexLayout>(new CGLVertexLayout(std::move(list)));
    return RENDER_OK;
}

RenderResult CGLDevice::CreateShaderProgram(const char* vertexSource, const char* pixelSource,
                                            RefPtr<IRenderShaderProgram>& out, std::string* log)
{
    out = nullptr;
    // Both sources are required, and empty strings count as missing. The log is written only when
    // the program turns out invalid.
    if (!vertexSource || !pixelSource || !*vertexSource || !*pixelSource)
        return RENDER_INVALID_CALL;
    std::string text;
    auto* program = new CGLShaderProgram(m_shared, vertexSource, pixelSource, text);
    RefPtr<IRenderShaderProgram> held(program);
    if (!program->Valid())
    {
        if (log)
            *log = text;
        return RENDER_FAIL;
    }
    out = held;
    return RENDER_OK;
}

RenderResult CGLDevice::SetShaderProgram(IRenderShaderProgram* program)
{
    // The checked cast separates a foreign program, which is refused, from null, which is allowed
    // and unsets the current program.
    auto* effect = dynamic_cast<CGLShaderProgram*>(program);
    if (program && !effect)
        return RENDER_INVALID_CALL;
    if (effect == m_effect)
        return RENDER_OK;
    // The counted reference keeps the program alive and m_effect is a plain pointer to the same
    // object, so the two must always change together.
    m_effectProgram = RefPtr<IRenderShaderProgram>(program);
    m_effect = effect;
    m_boundProgram = 0;
    m_inputDirty = true; // attribute locations belong to the program
    return RENDER_OK;
}

RenderResult CGLDevice::CreateQuery(QueryType type, RefPtr<IRenderQuery>& out)
{
    out = nullptr;
    if (type != QueryType::Occlusion && type != QueryType::Event)
        return RENDER_NOT_AVAILABLE;
    out = RefPtr<IRenderQuery>(new CGLQuery(m_shared, type));
    return RENDER_OK;
}

// ---- Targets and copies ----

void CGLDevice::ForgetSurface(uint64_t serial)
{
    for (size_t i = 0; i < m_framebuffers.size();)
    {
        Framebuffer& f = m_framebuffers[i];
        const bool uses = f.depth == serial ||
                          std::find(f.colors.begin(), f.colors.end(), serial) != f.colors.end();
        if (uses)
        {
            glDeleteFramebuffers(1, &f.name);
            // The last entry fills the gap and i stays put, so the moved entry is examined next.
            // With three entries and a match at 0, entry 2 moves to slot 0 and is tested there.
            m_framebuffers[i] = m_framebuffers.back();
            m_framebuffers.pop_back();
            // Deleting a bound framebuffer sends its binding back to 0, so the draw targets must
            // be bound again.
            m_targetsDirty = true;
        }
        else
            ++i;
    }
}

// Returns the framebuffer for this exact combination of attachments, creating it on first use. A
// cache hit binds nothing and a miss leaves the new object on the draw binding, so callers must
// bind the returned name themselves. Null slots take part in the key as 0, so the same surface in
// another slot gives another framebuffer.
GLuint CGLDevice::FramebufferFor(CGLSurface* const* colors, uint32_t count, CGLSurface* depth)
{
    Framebuffer key;
    for (uint32_t i = 0; i < count && i < MAX_RENDER_TARGETS; ++i)
        key.colors[i] = colors[i] ? colors[i]->Attachment().serial : 0;
    key.depth = depth ? depth->Attachment().serial : 0;
    for (const Framebuffer& f : m_framebuffers)
        if (f.colors == key.colors && f.depth == key.depth)
            return f.name;
    glGenFramebuffers(1, &key.name);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, key.name);
    // The creation below replaces the draw binding, so the recorded targets no longer match what
    // GL has bound.
    m_targetsDirty = true;
    GLenum buffers[MAX_RENDER_TARGETS] = {GL_NONE, GL_NONE, GL_NONE, GL_NONE};
    uint32_t used = 0;
    for (uint32_t i = 0; i < count && i < MAX_RENDER_TARGETS; ++i)
    {
        if (!colors[i])
            continue;
        const GLAttachment& a = colors[i]->Attachment();
        const GLenum point = GL_COLOR_ATTACHMENT0 + i;
        if (a.texture)
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, a.imageTarget, a.texture, a.level);
        else
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, a.renderbuffer);
        buffers[i] = point;
        // Counts up to the highest slot in use, gaps included. With surfaces in slots 0 and 2,
        // buffers holds attachment 0, none, attachment 2, and used is 3.
        used = i + 1;
    }
    // A depth-only framebuffer still passes one entry, GL_NONE, which turns colour output off.
    glDrawBuffers(static_cast<GLsizei>(std::max(used, 1u)), buffers);
    glReadBuffer(used ? GL_COLOR_ATTACHMENT0 : GL_NONE);
    if (depth)
    {
        const GLAttachment& a = depth->Attachment();
        // A format with stencil bits must be attached to both points at once, or stencil tests
        // would have no buffer to work on.
        const GLenum point = GetPixelFormatInfo(depth->GetDesc().format).stencilBits
                                 ? GL_DEPTH_STENCIL_ATTACHMENT
                                 : GL_DEPTH_ATTACHMENT;
        if (a.texture)
            glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, point, a.imageTarget, a.texture, a.level);
        else
            glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, a.renderbuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        OutputLog("error: incomplete GL framebuffer (0x%x)\r\n", status);
    m_framebuffers.push_back(key);
    return key.name;
}

// Makes the recorded targets current and does nothing while the flag is down. It fails without a
// target in slot 0, and the flag then stays up so that a later call tries again.
bool CGLDevice::BindDrawTargets()
{
    if (!m_targetsDirty)
        return true;
    CGLSurface* colors[MAX_RENDER_TARGETS];
    for (uint32_t i = 0; i < MAX_RENDER_TARGETS; ++i)
        colors[i] = AsSurface(m_state.renderTargets[i].Get());
    if (!colors[0])
        return false;
    const GLuint fbo =
        FramebufferFor(colors, MAX_RENDER_TARGETS, AsSurface(m_state.depthStencil.Get()));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Lowered only after the lookup, because FramebufferFor raises the flag when it has to create
    // an entry.
    m_targetsDirty = false;
    return true;
}

// Binds a surface alone for reading, as depth or as colour according to its format. The lookup may
// also disturb the draw binding, so callers bind their draw framebuffer after this call.
bool CGLDevice::BindReadSurface(CGLSurface* surface)
{
    if (!surface || !surface->HasGPUImage())
        return false;
    GLuint fbo;
    if (IsDepthFormat(surface->GetDesc().format))
        fbo = FramebufferFor(nullptr, 0, surface);
    else
        fbo = FramebufferFor(&surface, 1, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    return true;
}

// Slot 0 can never be emptied, while the other slots accept null to unbind.
RenderResult CGLDevice::SetRenderTarget(uint32_t index, IRenderSurface* surface)
{
    if (index >= MAX_RENDER_TARGETS || (index == 0 && !surface))
        return RENDER_INVALID_CALL;
    CGLSurface* s = AsSurface(surface);
    if (s && !IsRenderTargetSurface(s))
        return RENDER_INVALID_CALL;
    m_state.renderTargets[index] = RefPtr<IRenderSurface>(surface);
    m_targetsDirty = true;
    if (index == 0)
    {
        const SurfaceDesc d = surface->GetDesc();
        // Changing slot 0 resets the viewport and scissor to the whole surface, so a caller with
        // its own viewport must set it after the target. A 512 by 512 target gives 0,0,512,512
        // with depth range 0 to 1.
        m_state.viewport = RenderViewport{0, 0, d.width, d.height, 0.0f, 1.0f};
        m_state.scissor =
            RenderRect{0, 0, static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
        m_outputDirty = true;
        Bump(UG_VIEWPORT);
    }
    return RENDER_OK;
}

RenderResult CGLDevice::GetRenderTarget(uint32_t index, RefPtr<IRenderSurface>& out)
{
    if (index >= MAX_RENDER_TARGETS)
        return RENDER_INVALID_CALL;
    out = m_state.renderTargets[index];
    return out ? RENDER_OK : RENDER_NOT_AVAILABLE;
}

RenderResult CGLDevice::SetDepthStencilSurface(IRenderSurface* surface)
{
    CGLSurface* s = AsSurface(surface);
    if (s && (!s->HasGPUImage() || !IsDepthFormat(s->GetDesc().format)))
        return RENDER_INVALID_CALL;
    m_state.depthStencil = RefPtr<IRenderSurface>(surface);
    m_targetsDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::GetDepthStencilSurface(RefPtr<IRenderSurface>& out)
{
    out = m_state.depthStencil;
    return out ? RENDER_OK : RENDER_NOT_AVAILABLE;
}

// Copies between two GPU surfaces, scaling if the rectangles differ in size. Colour and depth
// cannot be mixed, and empty or reversed rectangles are refused, so mirroring is not possible.
// Arguments are checked before the lost test, so bad calls fail even on a lost device.
RenderResult CGLDevice::StretchRect(IRenderSurface* source, const RenderRect* sourceRect,
                                    IRenderSurface* dest, const RenderRect* destRect,
                                    StretchFilter filter)
{
    CGLSurface* src = AsSurface(source);
    CGLSurface* dst = AsSurface(dest);
    if (!Blittable(src) || !Blittable(dst) || src == dst)
        return RENDER_INVALID_CALL;
    const SurfaceDesc sd = src->GetDesc(), dd = dst->GetDesc();
    const bool depth = IsDepthFormat(sd.format);
    if (depth != IsDepthFormat(dd.format))
        return RENDER_INVALID_CALL;
    const RenderRect s = sourceRect ? *sourceRect
                                    : RenderRect{0, 0, static_cast<int32_t>(sd.width),
                                                 static_cast<int32_t>(sd.height)};
    const RenderRect d = destRect ? *destRect
                                  : RenderRect{0, 0, static_cast<int32_t>(dd.width),
                                               static_cast<int32_t>(dd.height)};
    if (s.right <= s.left || s.bottom <= s.top || d.right <= d.left || d.bottom <= d.top)
        return RENDER_INVALID_CALL;
    if (m_lost)
        return RENDER_OK;
    BindReadSurface(src);
    const GLuint drawFbo =
        depth ? FramebufferFor(nullptr, 0, dst) : FramebufferFor(&dst, 1, nullptr);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool sameSize =
        s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
    // GL allows only nearest filtering for depth blits. Equal sizes also use it, giving an exact
    // copy: 0,0 to 256,128 copied onto 16,16 to 272,144 is 256 by 128 on both sides.
    const GLenum glFilter =
        (depth || sameSize || filter == StretchFilter::Point) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom,
                      depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT, glFilter);
    m_targetsDirty = m_outputDirty = true;
    return RENDER_OK;
}

RenderResult CGLDevice::GetRenderTargetData(IRenderSurface* renderTarget,
                                            IRenderSurface* systemSurface)
{
    CGLSurface* src = AsSurface(renderTarget);
    CGLSurface* dst = AsSurface(systemSurface);
    // The destination needs a memory copy to receive the pixels. As there is no conversion or
    // scaling here, size and format must match exactly.
    if (!src || !dst || !src->HasGPUImage() || !dst->Memory())
        return RENDER_INVALID_CALL;
    const SurfaceDesc sd = src->GetDesc(), dd = dst->GetDesc();
    if (sd.width != dd.width || sd.height != dd.height || sd.format != dd.format)
        return RENDER_INVALID_CALL;
    if (!src->ReadPixels(dst->Memory(), GetRowPitch(dd.format, dd.width), nullptr))
        return RENDER_FAIL;
    return RENDER_OK;
}

// Uploads a rectangle from a surface in memory to a point on another of the same format. The
// destination decides the route: texture levels go through a lock, surfaces with memory get a
// plain copy, and the rest are written straight to the GPU image.
RenderResult CGLDevice::UpdateSurface(IRenderSurface* source, const RenderRect* sourceRect,
                                      IRenderSurface* dest, const RenderPoint* destPoint)
{
    CGLSurface* src = AsSurface(source);
    CGLSurface* dst = AsSurface(dest);
    if (!src || !dst || !src->Memory() || src->GetDesc().format != dst->GetDesc().format)
        return RENDER_INVALID_CALL;
    const SurfaceDesc sd = src->GetDesc(), dd = dst->GetDesc();
    const RenderRect s = sourceRect ? *sourceRect
                                    : RenderRect{0, 0, static_cast<int32_t>(sd.width),
                                                 static_cast<int32_t>(sd.height)};
    const RenderPoint p = destPoint ? *destPoint : RenderPoint{0, 0};
    const int32_t w = s.right - s.left, h = s.bottom - s.top;
    // The rectangle must lie fully inside both surfaces, since nothing is clipped. Compressed
    // formats are refused because the offsets below address single pixels, not blocks.
    if (s.left < 0 || s.top < 0 || w <= 0 || h <= 0 || static_cast<uint32_t>(s.right) > sd.width ||
        static_cast<uint32_t>(s.bottom) > sd.height || p.x < 0 || p.y < 0 ||
        static_cast<uint32_t>(p.x + w) > dd.width || static_cast<uint32_t>(p.y + h) > dd.height ||
        IsCompressedFormat(sd.format))
        return RENDER_INVALID_CALL;
    const uint32_t pitch = GetRowPitch(sd.format, sd.width);
    const uint32_t bpp = GetPixelFormatInfo(sd.format).bitsPerPixel / 8;
    // Address of the first source pixel. With a pitch of 256 bytes and 4-byte pixels, a rectangle
    // starting at left 3, top 2 begins at 2 * 256 + 3 * 4 = 524.
    const uint8_t* first =
        src->Memory() + static_cast<size_t>(s.top) * pitch + static_cast<size_t>(s.left) * bpp;
    const RenderRect d{p.x, p.y, p.x + w, p.y + h};
    // Keep a texture's memory copy in step with its GPU image.
    if (dst->Parent())
    {
        LockedRect locked;
        if (RenderFailed(dst->LockRect(locked, &d, 0)))
            return RENDER_INVALID_CALL;
        // The lock covers only d, so locked.bits already points at its first pixel and no
        // destination offset is added. The plain memory route below has to add p.x and p.y itself.
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + static_cast<size_t>(y) * locked.pitch,
                        first + static_cast<size_t>(y) * pitch, static_cast<size_t>(w) * bpp);
        return dst->UnlockRect();
    }
    if (dst->Memory())
    {
        const uint32_t dpitch = GetRowPitch(dd.format, dd.width);
        for (int32_t y = 0; y < h; ++y)
            std::memcpy(dst->Memory() + static_cast<size_t>(p.y + y) * dpitch +
                            static_cast<size_t>(p.x) * bpp,
                        first + static_cast<size_t>(y) * pitch, static_cast<size_t>(w) * bpp);
        return RENDER_OK;
    }
    return dst->WritePixels(first, pitch, &d) ? RENDER_OK : RENDER_FAIL;
}

// Copies every level the two textures share, for all six faces of a cube map. Both must agree in
// target, format and top-level size, which makes each shared level the same size as well.
RenderResult CGLDevice::UpdateTexture(IRenderBaseTexture* source, IRenderBaseTexture* dest)
{
    CGLTextureBase* src = AsGLTexture(source);
    CGLTextureBase* dst = AsGLTexture(dest);
    if (!src || !dst || src->Target() != dst->Target() || src->Format() != dst->Format() ||
        src->LevelWidth(0) != dst->LevelWidth(0) || src->LevelHeight(0) != dst->LevelHeight(0))
        return RENDER_INVALID_CALL;
    const uint32_t faces = src->Target() == GL_TEXTURE_CUBE_MAP ? 6 : 1;
    const uint32_t levels = std::min(src->Levels(), dst->Levels());
    for (uint32_t f = 0; f < faces; ++f)
        for (uint32_t l = 0; l < levels; ++l)
        {
            // The source must hold its pixels in memory for each level copied, and a level without
            // them ends the call with an error.
            const uint8_t* from = src->LevelMemory(f, l);
            if (!from)
                return RENDER_INVALID_CALL;
            // If the destination keeps its own memory, that is refreshed too, so a later lock sees
            // the same pixels as the GPU.
            if (uint8_t* to = dst->LevelMemory(f, l))
                std::memcpy(to, from,
                            GetLevelSize(src->Format(), src->LevelWidth(l), src->LevelHeight(l)));
            dst->Upload(f, l, from);
        }
    // Needed only when the source is shorter than the destination. With one source level and nine
    // in the destination, level 0 is copied and the others are generated from it.
    if (levels < dst->Levels() && (dst->Usage() & USAGE_AUTOGENMIPMAP))
        dst->GenerateMips();
    return RENDER_OK;
}

// Fills a colour surface through a scissored clear, whether or not it is the current target. The
// rectangle is cut to the surface, and the viewport and the recorded scissor play no part.
RenderResult CGLDevice::ColorFill(IRenderSurface* surface, const RenderRect* rect,
                                  RenderColor color)
{
    CGLSurface* s = AsSurface(surface);
    if (!s || !s->HasGPUImage() || IsDepthFormat(s->GetDesc().format))
        return RENDER_INVALID_CALL;
    const SurfaceDesc d = s->GetDesc();
    const RenderRect whole{0, 0, static_cast<int32_t>(d.width), static_cast<int32_t>(d.height)};
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, FramebufferFor(&s, 1, nullptr));
    float c[4];
    ColorFloats(color, c);
    glClearColor(c[0], c[1], c[2], c[3]);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    ApplyScissor(rect ? Intersect(whole, *rect) : whole);
    glClear(GL_COLOR_BUFFER_BIT);
    // The draw binding, colour mask and scissor were all changed above, so the recorded targets
    // and output state must be applied again.
    m_targetsDirty = m_outputDirty = true;
    return RENDER_OK;
}

} // namespace VornEngine
