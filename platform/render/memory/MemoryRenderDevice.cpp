/*
 * Implements the render device in plain memory: it checks calls, keeps the bound state in m_state,
 * and when recording writes a text line for the calls it handles. Clears, fills and copies change
 * real surface bytes on the CPU, while draws rasterise nothing; they are validated, their vertices
 * are copied for inspection and they are counted. Most setters build their log line first, refuse
 * bad arguments through Invalid before touching state, then record and store. Resources share one
 * tracker with the device, which carries the lost flag, the live counts and the begun queries.
 * Draws need an open scene, a vertex layout or format and, unless they bring their own vertices, a
 * buffer on stream 0.
 */
#include "platform/render/memory/MemoryRenderDevice.h"

#include "platform/render/RenderStateTable.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace VornEngine
{

namespace
{
// Signed and unsigned overloads let rectangle edges and base vertices print as negative numbers
// while sizes and flags print unsigned.
std::string Num(uint32_t v)
{
    return std::to_string(v);
}
std::string Num(int32_t v)
{
    return std::to_string(v);
}

// Always eight digits, so the same value gives the same text and lines can be compared: 255
// becomes 0x000000ff. With the prefix and the terminator that is 11 of the 16 characters.
std::string Hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", v);
    return text;
}

// Shortest round-trip text of a float; never depends on the locale.
std::string Flt(float v)
{
    char text[32];
    // to_chars writes no terminator, so the string is built from the range up to result.ptr. 1.0f
    // becomes "1" and 0.5f becomes "0.5".
    auto result = std::to_chars(text, text + sizeof text, v);
    return std::string(text, result.ptr);
}

const char* PrimitiveName(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return "PointList";
    case PrimitiveType::LineList:
        return "LineList";
    case PrimitiveType::LineStrip:
        return "LineStrip";
    case PrimitiveType::TriangleList:
        return "TriangleList";
    case PrimitiveType::TriangleStrip:
        return "TriangleStrip";
    case PrimitiveType::TriangleFan:
        return "TriangleFan";
    }
    // The draw calls build their log line before they check the type, so a value outside the enum
    // must still give printable text.
    return "?";
}

const char* PoolName(ResourcePool pool)
{
    switch (pool)
    {
    case ResourcePool::Default:
        return "Default";
    case ResourcePool::Managed:
        return "Managed";
    case ResourcePool::SystemMem:
        return "SystemMem";
    case ResourcePool::Scratch:
        return "Scratch";
    }
    return "?";
}

std::string TransformName(TransformKind kind)
{
    switch (kind)
    {
    case TransformKind::World:
        return "World";
    case TransformKind::View:
        return "View";
    case TransformKind::Projection:
        return "Projection";
    default:
        // Texture transforms are numbered from 16, so kind 18 is logged as Texture2.
        return "Texture" + Num(static_cast<uint32_t>(kind) - 16);
    }
}

// Gives null both for a null pointer and for a surface of another class, so callers cover the two
// cases with one test.
CMemorySurface* AsMemorySurface(IRenderSurface* surface)
{
    return dynamic_cast<CMemorySurface*>(surface);
}

std::string RectText(const RenderRect* r)
{
    // A null rectangle is logged as such, which keeps it apart from one that spells out the full
    // size, such as [0 0 64 32].
    if (!r)
        return "null";
    return "[" + Num(r->left) + " " + Num(r->top) + " " + Num(r->right) + " " + Num(r->bottom) +
           "]";
}

bool ValidPrimitive(PrimitiveType type)
{
    // Compared as a number because a caller can cast any integer to the enum; the draws test this
    // before they accept a type.
    uint32_t t = static_cast<uint32_t>(type);
    return t >= 1 && t <= 6;
}
} // namespace

std::string CMemoryRenderDevice::Label(const IRenderResource* resource)
{
    return MemoryResourceLabel(resource);
}

CMemoryRenderDevice::CMemoryRenderDevice(bool recording, const PresentParameters& params,
                                         const DeviceCaps& caps, const DisplayMode& displayMode)
    : m_recording(recording), m_params(params), m_caps(caps), m_displayMode(displayMode),
      m_tracker(std::make_shared<MemoryResourceTracker>())
{
    // The tracker gets its recorder before any surface exists, and only when recording, so the
    // resources can write into the same log as the device.
    if (m_recording)
        m_tracker->recorder = [this](const std::string& line) { Record(line); };
    // Must run before SetDefaults, because it replaces zero back buffer sizes in m_params with
    // real ones.
    CreateDeviceSurfaces();
    m_state.SetDefaults(m_params.enableAutoDepthStencil, m_params.backBufferWidth,
                        m_params.backBufferHeight);
    m_state.renderTargets[0] = m_backBuffer;
    m_state.depthStencil = m_autoDepth;
}

CMemoryRenderDevice::~CMemoryRenderDevice()
{
    // The recorder holds a raw pointer to this device, while the shared tracker can live on with
    // another owner. It is cleared here, before the device's own members are released, so no line
    // can reach a log that is going away.
    m_tracker->recorder = nullptr;
}

// Used by the constructor and by Reset. It resolves the unset parameters in m_params itself, so
// later readers such as GetDisplayMode see the sizes actually used.
void CMemoryRenderDevice::CreateDeviceSurfaces()
{
    // Zero asks for the display mode's width, and 640 stands in when that is zero too. Height
    // works the same way with 480.
    if (m_params.backBufferWidth == 0)
        m_params.backBufferWidth = m_displayMode.width ? m_displayMode.width : 640;
    if (m_params.backBufferHeight == 0)
        m_params.backBufferHeight = m_displayMode.height ? m_displayMode.height : 480;
    if (m_params.backBufferFormat == PixelFormat::Unknown)
        m_params.backBufferFormat = PixelFormat::X8R8G8B8;
    SurfaceDesc desc{m_params.backBufferFormat,   USAGE_RENDERTARGET,
                     ResourcePool::Default,       m_params.multiSampleType,
                     m_params.multiSampleQuality, m_params.backBufferWidth,
                     m_params.backBufferHeight};
    bool lockable = (m_params.flags & PRESENTFLAG_LOCKABLE_BACKBUFFER) != 0;
    m_backBuffer = RefPtr<IRenderSurface>(
        new CMemorySurface(desc, lockable, nullptr, m_tracker, false, "backbuffer"));
    // Dropped first, so a Reset that turns the automatic depth surface off does not keep the
    // previous one.
    m_autoDepth = nullptr;
    if (m_params.enableAutoDepthStencil)
    {
        // Takes its size and multisampling from the back buffer, so the automatic pair passes
        // DepthCoversTarget from the start.
        SurfaceDesc depth{m_params.autoDepthStencilFormat, USAGE_DEPTHSTENCIL,
                          ResourcePool::Default,           m_params.multiSampleType,
                          m_params.multiSampleQuality,     m_params.backBufferWidth,
                          m_params.backBufferHeight};
        m_autoDepth = RefPtr<IRenderSurface>(
            new CMemorySurface(depth, false, nullptr, m_tracker, false, "autodepth"));
    }
}

void CMemoryRenderDevice::Record(const std::string& line)
{
    if (m_recording)
        m_log.push_back(line);
}

// Logs the refused call and hands back the error code, so a check can end with a single return. It
// changes no device state; callers are expected to use it before they store anything.
RenderResult CMemoryRenderDevice::Invalid(const std::string& line)
{
    Record(line + " -> invalid");
    return RENDER_INVALID_CALL;
}

// Matches from the first character, so the bracket matters: "SetTexture(" finds texture bindings
// only, while "SetTexture" also finds the SetTextureStageState lines. Lines come back in call
// order, as copies.
std::vector<std::string> CMemoryRenderDevice::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& line : m_log)
        if (line.compare(0, prefix.size(), prefix) == 0)
            found.push_back(line);
    return found;
}

// The flag sits in the shared tracker, so whatever holds the tracker can see the loss. A second
// call with resettable set to true moves the device from lost to ready for Reset.
void CMemoryRenderDevice::SimulateDeviceLoss(bool resettable)
{
    Record("<device lost>");
    m_tracker->deviceLost = true;
    m_resettable = resettable;
}

RenderResult CMemoryRenderDevice::TestCooperativeLevel()
{
    if (!m_tracker->deviceLost)
        return RENDER_OK;
    // m_resettable has a meaning only while the device is lost, which is why the flag is tested
    // first.
    return m_resettable ? RENDER_DEVICE_NOT_RESET : RENDER_DEVICE_LOST;
}

// Works on a healthy device as well as on a lost one that may be reset. The order is fixed:
// release the bindings, count what is left in the default pool, and only then take over the new
// parameters and build new surfaces.
RenderResult CMemoryRenderDevice::Reset(const PresentParameters& params)
{
    std::string line =
        "Reset(" + Num(params.backBufferWidth) + "x" + Num(params.backBufferHeight) + ")";
    // Refused before anything is released, so a device that cannot be reset yet keeps its
    // bindings.
    if (m_tracker->deviceLost && !m_resettable)
        return Invalid(line);
    // The device's own targets must be free too: release the bindings first.
    m_state.renderTargets.fill(nullptr);
    m_state.depthStencil = nullptr;
    m_state.SetDefaults(false, 0, 0);
    // The program is held outside m_state, so SetDefaults cannot release it.
    m_program = nullptr;
    if (m_tracker->LiveCount(ResourcePool::Default) != 0)
    {
        Record(line + " -> invalid: " + Num(m_tracker->LiveCount(ResourcePool::Default)) +
               " default-pool resources alive");
        // A refused reset puts the device's own surfaces back and leaves m_params as it was. The
        // program stays unbound and the rest of the state stays as the SetDefaults call above left
        // it.
        m_state.renderTargets[0] = m_backBuffer;
        m_state.depthStencil = m_autoDepth;
        return RENDER_INVALID_CALL;
    }
    Record(line);
    // The copy keeps the old window, since m_params is overwritten next; a null window in the new
    // parameters means the same window as before.
    PresentParameters previous = m_params;
    m_params = params;
    if (m_params.window == nullptr)
        m_params.window = previous.window;
    CreateDeviceSurfaces();
    // Runs a second time because the sizes are only known once CreateDeviceSurfaces has resolved
    // them. The two targets are bound after it, as in the constructor.
    m_state.SetDefaults(m_params.enableAutoDepthStencil, m_params.backBufferWidth,
                        m_params.backBufferHeight);
    m_state.renderTargets[0] = m_backBuffer;
    m_state.depthStencil = m_autoDepth;
    m_tracker->deviceLost = false;
    // A scene left open before the reset is forgotten, so the next call has to be BeginScene.
    m_inScene = false;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::Present()
{
    // A frame can be shown only after EndScene.
    if (m_inScene)
        return Invalid("Present");
    Record("Present");
    // A lost device still logs the call, and the caller learns of the loss from the result.
    return m_tracker->deviceLost ? RENDER_DEVICE_LOST : RENDER_OK;
}

RenderResult CMemoryRenderDevice::GetBackBuffer(RefPtr<IRenderSurface>& out)
{
    // Shares the current surface. Reset creates a new back buffer, so a reference kept across it
    // would point to the former one.
    out = m_backBuffer;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::GetDisplayMode(DisplayMode& out) const
{
    out = m_displayMode;
    // In a window the desktop mode stands; in full screen the display runs at the back buffer's
    // size, format and refresh rate.
    if (!m_params.windowed)
        out = DisplayMode{m_params.backBufferWidth, m_params.backBufferHeight,
                          m_params.fullScreenRefreshRate, m_params.backBufferFormat};
    return RENDER_OK;
}

void CMemoryRenderDevice::EvictManagedResources()
{
    // Nothing is moved or freed; the log line is the whole effect.
    Record("EvictManagedResources");
}

RenderResult CMemoryRenderDevice::BeginScene()
{
    // Scenes do not nest: a second BeginScene without an EndScene is refused and leaves the first
    // one open.
    if (m_inScene)
        return Invalid("BeginScene");
    Record("BeginScene");
    m_inScene = true;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::EndScene()
{
    if (!m_inScene)
        return Invalid("EndScene");
    Record("EndScene");
    m_inScene = false;
    return RENDER_OK;
}

// Validates the depth and stencil parts but writes pixels only for the colour target. The z and
// stencil values go no further than the log line.
RenderResult CMemoryRenderDevice::Clear(uint32_t rectCount, const RenderRect* rects, uint32_t flags,
                                        RenderColor color, float z, uint32_t stencil)
{
    std::string line =
        "Clear(" + Num(flags) + ", " + Hex(color) + ", " + Flt(z) + ", " + Num(stencil) + ")";
    // Comes before the stencil check because that one reads the format of the bound depth surface
    // and would otherwise go through a null pointer.
    if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && !m_state.depthStencil)
        return Invalid(line);
    if ((flags & CLEAR_STENCIL) &&
        GetPixelFormatInfo(m_state.depthStencil->GetDesc().format).stencilBits == 0)
        return Invalid(line);
    // A depth surface too small for the target matters only when depth or stencil is cleared; a
    // plain colour clear passes.
    if ((flags & (CLEAR_ZBUFFER | CLEAR_STENCIL)) && !DepthCoversTarget())
        return Invalid(line + " (depth surface smaller than the target)");
    Record(line);
    // While the device is lost the call is logged and succeeds, but the pixels keep their old
    // values.
    if (m_tracker->deviceLost)
        return RENDER_OK;
    if (flags & CLEAR_TARGET)
        if (CMemorySurface* target = AsMemorySurface(m_state.renderTargets[0].Get()))
        {
            const RenderViewport& v = m_state.viewport;
            // Without rectangles the clear covers the viewport, not the whole surface: x 10, y 20,
            // width 100 and height 50 become the edges 10, 20, 110 and 70.
            RenderRect whole{static_cast<int32_t>(v.x), static_cast<int32_t>(v.y),
                             static_cast<int32_t>(v.x + v.width),
                             static_cast<int32_t>(v.y + v.height)};
            if (rectCount == 0 || !rects)
                FillMemorySurface(*target, &whole, color);
            else
                for (uint32_t i = 0; i < rectCount; ++i)
                    FillMemorySurface(*target, &rects[i], color);
        }
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetViewport(const RenderViewport& v)
{
    std::string line = "SetViewport(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.width) + ", " +
                       Num(v.height) + ")";
    // The viewport is measured against target 0, so that target has to be bound first. On a 640
    // wide target x 600 with width 40 fits, and width 41 is refused.
    SurfaceDesc target =
        m_state.renderTargets[0] ? m_state.renderTargets[0]->GetDesc() : SurfaceDesc();
    if (v.width == 0 || v.height == 0 || v.x + v.width > target.width ||
        v.y + v.height > target.height)
        return Invalid(line);
    Record(line);
    // The whole structure is stored, including the depth range that the log line leaves out.
    m_state.viewport = v;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetScissorRect(const RenderRect& rect)
{
    // Unlike the viewport, the rectangle is taken as it comes and is not compared with the target.
    Record("SetScissorRect(" + RectText(&rect) + ")");
    m_state.scissor = rect;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels,
                                                uint32_t usage, PixelFormat format,
                                                ResourcePool pool, RefPtr<IRenderTexture>& out)
{
    // Cleared before any check, so a caller that ignores the result is not left holding an older
    // texture.
    out = nullptr;
    std::string line = "CreateTexture(" + Num(width) + ", " + Num(height) + ", " + Num(levels) +
                       ", " + GetPixelFormatName(format) + ", " + PoolName(pool) + ")";
    // Textures that are drawn into or rewritten often are accepted in the default pool only.
    bool gpuOnly = (usage & (USAGE_RENDERTARGET | USAGE_DEPTHSTENCIL | USAGE_DYNAMIC)) != 0;
    // The sum of the two format sizes is zero only when the format has neither bits per pixel nor
    // bytes per block, so both plain and compressed formats pass.
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth ||
        height > m_caps.maxTextureHeight ||
        GetPixelFormatInfo(format).bitsPerPixel + GetPixelFormatInfo(format).blockBytes == 0 ||
        (gpuOnly && pool != ResourcePool::Default))
        return Invalid(line);
    // Looked up after the argument checks, so bad arguments still give the invalid-call code. A
    // format on the list gives RENDER_NOT_AVAILABLE, which lets a caller's fallback to another
    // format be exercised.
    for (PixelFormat refused : m_refusedTextures)
        if (refused == format)
        {
            Record(line + " -> refused");
            return RENDER_NOT_AVAILABLE;
        }
    auto* texture = new CMemoryTexture(width, height, levels, usage, format, pool, m_tracker);
    out = RefPtr<IRenderTexture>(texture);
    // The label is known only once the object exists, so the creation line ends with it and later
    // lines can be matched to this texture.
    Record(line + " -> " + texture->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                                    PixelFormat format, ResourcePool pool,
                                                    RefPtr<IRenderCubeTexture>& out)
{
    out = nullptr;
    std::string line = "CreateCubeTexture(" + Num(edge) + ", " + Num(levels) + ", " +
                       GetPixelFormatName(format) + ", " + PoolName(pool) + ")";
    // Depth-stencil use is not part of this test, unlike in CreateTexture, and the list of refused
    // formats is not consulted here.
    bool gpuOnly = (usage & (USAGE_RENDERTARGET | USAGE_DYNAMIC)) != 0;
    // Faces are square, so one edge is compared with the width limit alone.
    if (edge == 0 || edge > m_caps.maxTextureWidth ||
        GetPixelFormatInfo(format).bitsPerPixel + GetPixelFormatInfo(format).blockBytes == 0 ||
        (gpuOnly && pool != ResourcePool::Default))
        return Invalid(line);
    auto* cube = new CMemoryCubeTexture(edge, levels, usage, format, pool, m_tracker);
    out = RefPtr<IRenderCubeTexture>(cube);
    Record(line + " -> " + cube->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateVertexBuffer(uint32_t length, uint32_t usage,
                                                     uint32_t vertexFormat, ResourcePool pool,
                                                     RefPtr<IRenderVertexBuffer>& out)
{
    out = nullptr;
    std::string line = "CreateVertexBuffer(" + Num(length) + ", " + Hex(usage) + ", " +
                       Hex(vertexFormat) + ", " + PoolName(pool) + ")";
    // A dynamic buffer cannot be managed; the other pools accept it. The vertex format is only
    // logged and stored in the description, without a check that it is a valid code.
    if (length == 0 || ((usage & USAGE_DYNAMIC) && pool == ResourcePool::Managed))
        return Invalid(line);
    auto* vb =
        new CMemoryVertexBuffer(BufferDesc{length, usage, pool, vertexFormat}, m_tracker, "vb");
    out = RefPtr<IRenderVertexBuffer>(vb);
    Record(line + " -> " + vb->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateIndexBuffer(uint32_t length, uint32_t usage,
                                                    ResourcePool pool,
                                                    RefPtr<IRenderIndexBuffer>& out)
{
    out = nullptr;
    std::string line =
        "CreateIndexBuffer(" + Num(length) + ", " + Hex(usage) + ", " + PoolName(pool) + ")";
    if (length == 0 || ((usage & USAGE_DYNAMIC) && pool == ResourcePool::Managed))
        return Invalid(line);
    // The last field of the description is the vertex format, which has no meaning for indices and
    // is 0. The draws read the contents as 16-bit indices.
    auto* ib = new CMemoryIndexBuffer(BufferDesc{length, usage, pool, 0}, m_tracker, "ib");
    out = RefPtr<IRenderIndexBuffer>(ib);
    Record(line + " -> " + ib->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateRenderTarget(uint32_t width, uint32_t height,
                                                     PixelFormat format, uint32_t multiSampleType,
                                                     uint32_t multiSampleQuality, bool lockable,
                                                     RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    std::string line = "CreateRenderTarget(" + Num(width) + ", " + Num(height) + ", " +
                       GetPixelFormatName(format) + ")";
    // Compressed formats are turned away by name, and the zero test on bits per pixel catches
    // formats the table gives no pixel size.
    if (width == 0 || height == 0 || IsDepthFormat(format) || IsCompressedFormat(format) ||
        GetPixelFormatInfo(format).bitsPerPixel == 0)
        return Invalid(line);
    // Always in the default pool, the one whose live resources make Reset refuse.
    SurfaceDesc desc{format,          USAGE_RENDERTARGET, ResourcePool::Default,
                     multiSampleType, multiSampleQuality, width,
                     height};
    auto* surface = new CMemorySurface(desc, lockable, nullptr, m_tracker, true, "");
    out = RefPtr<IRenderSurface>(surface);
    Record(line + " -> " + surface->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height,
                                                            PixelFormat format,
                                                            uint32_t multiSampleType,
                                                            uint32_t multiSampleQuality, bool,
                                                            RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    std::string line = "CreateDepthStencilSurface(" + Num(width) + ", " + Num(height) + ", " +
                       GetPixelFormatName(format) + ")";
    if (width == 0 || height == 0 || !IsDepthFormat(format))
        return Invalid(line);
    SurfaceDesc desc{format,          USAGE_DEPTHSTENCIL, ResourcePool::Default,
                     multiSampleType, multiSampleQuality, width,
                     height};
    // Whether the surface can be locked follows from the format alone: D16Lockable is the one that
    // allows it.
    bool lockable = format == PixelFormat::D16Lockable;
    auto* surface = new CMemorySurface(desc, lockable, nullptr, m_tracker, true, "");
    out = RefPtr<IRenderSurface>(surface);
    Record(line + " -> " + surface->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height,
                                                              PixelFormat format, ResourcePool pool,
                                                              RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    std::string line = "CreateOffscreenPlainSurface(" + Num(width) + ", " + Num(height) + ", " +
                       GetPixelFormatName(format) + ", " + PoolName(pool) + ")";
    // Compressed formats are allowed here, hence the sum with the block size, but the managed pool
    // is not.
    if (width == 0 || height == 0 || pool == ResourcePool::Managed || IsDepthFormat(format) ||
        GetPixelFormatInfo(format).bitsPerPixel + GetPixelFormatInfo(format).blockBytes == 0)
        return Invalid(line);
    // The usage is 0, so SetRenderTarget and a StretchRect destination will refuse this surface.
    // ColorFill and the copies go by the pool instead.
    SurfaceDesc desc{format, 0, pool, 0, 0, width, height};
    auto* surface = new CMemorySurface(desc, true, nullptr, m_tracker, true, "");
    out = RefPtr<IRenderSurface>(surface);
    Record(line + " -> " + surface->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateVertexLayout(const VertexElement* elements, uint32_t count,
                                                     RefPtr<IRenderVertexLayout>& out)
{
    out = nullptr;
    if (!elements || count == 0)
        return Invalid("CreateVertexLayout(0)");
    // The elements are copied into a vector, so the caller's array may go away after the call.
    // Their offsets and types are not checked.
    auto* layout =
        new CMemoryVertexLayout(std::vector<VertexElement>(elements, elements + count), m_tracker);
    out = RefPtr<IRenderVertexLayout>(layout);
    Record("CreateVertexLayout(" + Num(count) + ") -> " + layout->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::CreateQuery(QueryType type, RefPtr<IRenderQuery>& out)
{
    out = nullptr;
    std::string line =
        std::string("CreateQuery(") + (type == QueryType::Occlusion ? "Occlusion" : "Event") + ")";
    // Only occlusion queries depend on a capability; an event query is available on every device.
    if (type == QueryType::Occlusion && !m_caps.occlusionQuery)
        return Invalid(line);
    auto* query = new CMemoryQuery(type, m_tracker);
    out = RefPtr<IRenderQuery>(query);
    Record(line + " -> " + query->GetLabel());
    return RENDER_OK;
}

bool CMemoryRenderDevice::IsRefused(const IRenderSurface* surface) const
{
    // Goes by the identity of the surface, not by its format or size. Null is never refused, so
    // unbinding keeps working.
    return surface && std::find(m_refusedSurfaces.begin(), m_refusedSurfaces.end(), surface) !=
                          m_refusedSurfaces.end();
}

RenderResult CMemoryRenderDevice::SetRenderTarget(uint32_t index, IRenderSurface* surface)
{
    std::string line = "SetRenderTarget(" + Num(index) + ", " + Label(surface) + ")";
    // Target 0 must always hold a surface, while the others may be emptied with null. The order of
    // the terms keeps GetDesc away from a null surface.
    if (index >= MAX_RENDER_TARGETS || (index == 0 && !surface) ||
        (surface && !(surface->GetDesc().usage & USAGE_RENDERTARGET)) || IsRefused(surface))
        return Invalid(line);
    Record(line);
    m_state.renderTargets[index] = RefPtr<IRenderSurface>(surface);
    // A new main target resets viewport and scissor to its full size, so a smaller viewport has to
    // be set after the target, not before. The depth surface is not compared here, which lets
    // target and depth be changed one after the other.
    if (index == 0)
    {
        SurfaceDesc desc = surface->GetDesc();
        m_state.viewport = RenderViewport{0, 0, desc.width, desc.height, 0.0f, 1.0f};
        m_state.scissor =
            RenderRect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
    }
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::GetRenderTarget(uint32_t index, RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    // The getter writes nothing to the log, even for a bad index.
    if (index >= MAX_RENDER_TARGETS)
        return RENDER_INVALID_CALL;
    out = m_state.renderTargets[index];
    // An empty slot is told apart from a bad index by its code, and out is null in both cases.
    return out ? RENDER_OK : RENDER_NOT_AVAILABLE;
}

RenderResult CMemoryRenderDevice::SetDepthStencilSurface(IRenderSurface* surface)
{
    std::string line = "SetDepthStencilSurface(" + Label(surface) + ")";
    // Null is valid and turns depth off; Clear then refuses the depth and stencil flags.
    if ((surface && !(surface->GetDesc().usage & USAGE_DEPTHSTENCIL)) || IsRefused(surface))
        return Invalid(line);
    Record(line);
    m_state.depthStencil = RefPtr<IRenderSurface>(surface);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::GetDepthStencilSurface(RefPtr<IRenderSurface>& out)
{
    out = m_state.depthStencil;
    return out ? RENDER_OK : RENDER_NOT_AVAILABLE;
}

RenderResult CMemoryRenderDevice::StretchRect(IRenderSurface* source, const RenderRect* sourceRect,
                                              IRenderSurface* dest, const RenderRect* destRect,
                                              StretchFilter)
{
    std::string line = "StretchRect(" + Label(source) + ", " + RectText(sourceRect) + ", " +
                       Label(dest) + ", " + RectText(destRect) + ")";
    CMemorySurface* s = AsMemorySurface(source);
    CMemorySurface* d = AsMemorySurface(dest);
    // The destination must be a different surface, in the default pool and usable as a target, and
    // no scene may be open. The filter is neither used nor logged.
    if (!s || !d || s == d || d->GetDesc().pool != ResourcePool::Default ||
        !(d->GetDesc().usage & USAGE_RENDERTARGET) || m_inScene)
        return Invalid(line);
    // The copy can still fail on its own checks, so the success line is written only after it.
    if (CopyMemorySurface(*s, sourceRect, *d, destRect) != RENDER_OK)
        return Invalid(line);
    Record(line);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::GetRenderTargetData(IRenderSurface* renderTarget,
                                                      IRenderSurface* systemSurface)
{
    std::string line =
        "GetRenderTargetData(" + Label(renderTarget) + ", " + Label(systemSurface) + ")";
    CMemorySurface* s = AsMemorySurface(renderTarget);
    CMemorySurface* d = AsMemorySurface(systemSurface);
    // The copy is the last term, so it runs only after pool and size have passed. There is no
    // scaling: both surfaces need the same width and height.
    if (!s || !d || d->GetDesc().pool != ResourcePool::SystemMem ||
        s->GetDesc().width != d->GetDesc().width || s->GetDesc().height != d->GetDesc().height ||
        CopyMemorySurface(*s, nullptr, *d, nullptr) != RENDER_OK)
        return Invalid(line);
    Record(line);
    // On a lost device the line is recorded like a success, and the result alone reports the loss.
    return m_tracker->deviceLost ? RENDER_DEVICE_LOST : RENDER_OK;
}

RenderResult CMemoryRenderDevice::UpdateSurface(IRenderSurface* source,
                                                const RenderRect* sourceRect, IRenderSurface* dest,
                                                const RenderPoint* destPoint)
{
    std::string line = "UpdateSurface(" + Label(source) + ", " + Label(dest) + ")";
    CMemorySurface* s = AsMemorySurface(source);
    CMemorySurface* d = AsMemorySurface(dest);
    // Uploads go one way, from system memory to the default pool.
    if (!s || !d || s->GetDesc().pool != ResourcePool::SystemMem ||
        d->GetDesc().pool != ResourcePool::Default)
        return Invalid(line);
    RenderRect src = sourceRect ? *sourceRect
                                : RenderRect{0, 0, static_cast<int32_t>(s->GetDesc().width),
                                             static_cast<int32_t>(s->GetDesc().height)};
    RenderPoint at = destPoint ? *destPoint : RenderPoint{0, 0};
    // The destination takes its size from the source, so nothing is scaled: a source of 8, 8 to
    // 24, 16 placed at 100, 50 fills 100, 50 to 116, 58.
    RenderRect dst{at.x, at.y, at.x + (src.right - src.left), at.y + (src.bottom - src.top)};
    if (CopyMemorySurface(*s, &src, *d, &dst) != RENDER_OK)
        return Invalid(line);
    Record(line);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::UpdateTexture(IRenderBaseTexture* source,
                                                IRenderBaseTexture* dest)
{
    std::string line = "UpdateTexture(" + Label(source) + ", " + Label(dest) + ")";
    auto* s = dynamic_cast<CMemoryTexture*>(source);
    auto* d = dynamic_cast<CMemoryTexture*>(dest);
    // The source may have more levels than the destination but not fewer, since the loop below
    // pairs them by number.
    if (!s || !d || s->GetPool() != ResourcePool::SystemMem ||
        d->GetPool() != ResourcePool::Default || s->GetLevelCount() < d->GetLevelCount())
        return Invalid(line);
    // A level that cannot be copied ends the call as invalid; the levels before it have been
    // written by then.
    for (uint32_t i = 0; i < d->GetLevelCount(); ++i)
        if (CopyMemorySurface(*s->Level(i), nullptr, *d->Level(i), nullptr) != RENDER_OK)
            return Invalid(line);
    Record(line);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::ColorFill(IRenderSurface* surface, const RenderRect* rect,
                                            RenderColor color)
{
    std::string line =
        "ColorFill(" + Label(surface) + ", " + RectText(rect) + ", " + Hex(color) + ")";
    CMemorySurface* s = AsMemorySurface(surface);
    // Depends on the pool alone, so a plain offscreen surface can be filled as well as a target.
    if (!s || s->GetDesc().pool != ResourcePool::Default)
        return Invalid(line);
    Record(line);
    FillMemorySurface(*s, rect, color);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetRenderState(RenderState state, uint32_t value)
{
    // The name lookup is also the check: a state without a name is refused before its number is
    // used as an index into m_state. The value itself is stored unchecked.
    const char* name = GetRenderStateName(state);
    if (!name)
        return Invalid("SetRenderState(" + Num(static_cast<uint32_t>(state)) + ", " + Num(value) +
                       ")");
    Record(std::string("SetRenderState(") + name + ", " + Num(value) + ")");
    m_state.renderStates[static_cast<uint32_t>(state)] = value;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetSamplerState(uint32_t sampler, SamplerState state,
                                                  uint32_t value)
{
    // The name may be null here, so the line falls back to the number and a refused call still
    // shows which state was asked for.
    const char* name = GetSamplerStateName(state);
    std::string line = "SetSamplerState(" + Num(sampler) + ", " +
                       (name ? name : Num(static_cast<uint32_t>(state))) + ", " + Num(value) + ")";
    if (!name || sampler >= MAX_TEXTURE_STAGES)
        return Invalid(line);
    Record(line);
    m_state.samplerStates[sampler][static_cast<uint32_t>(state)] = value;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetTextureStageState(uint32_t stage, TextureStageState state,
                                                       uint32_t value)
{
    const char* name = GetTextureStageStateName(state);
    std::string line = "SetTextureStageState(" + Num(stage) + ", " +
                       (name ? name : Num(static_cast<uint32_t>(state))) + ", " + Num(value) + ")";
    // Both indices of the table are settled here, the stage by its limit and the state by having a
    // name.
    if (!name || stage >= MAX_TEXTURE_STAGES)
        return Invalid(line);
    Record(line);
    m_state.stageStates[stage][static_cast<uint32_t>(state)] = value;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetTexture(uint32_t stage, IRenderBaseTexture* texture)
{
    std::string line = "SetTexture(" + Num(stage) + ", " + Label(texture) + ")";
    // System-memory textures serve as upload sources for UpdateTexture and cannot be bound. Null
    // is accepted and empties the stage.
    if (stage >= MAX_TEXTURE_STAGES || (texture && texture->GetPool() == ResourcePool::SystemMem))
        return Invalid(line);
    Record(line);
    m_state.textures[stage] = RefPtr<IRenderBaseTexture>(texture);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetTransform(TransformKind kind, const RenderMatrix& matrix)
{
    // m_state decides which kinds have a matrix; a null slot means there is none, and it must be
    // tested before the write. The log names the kind but not the values.
    RenderMatrix* slot = m_state.Transform(kind);
    std::string line = "SetTransform(" + TransformName(kind) + ")";
    if (!slot)
        return Invalid(line);
    Record(line);
    *slot = matrix;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetLight(uint32_t index, const LightDesc& light)
{
    std::string line = "SetLight(" + Num(index) + ")";
    if (index >= MAX_LIGHTS)
        return Invalid(line);
    Record(line);
    // Storing a light does not switch it on; that is the separate flag set by LightEnable, and the
    // two calls may come in either order.
    m_state.lights[index] = light;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::LightEnable(uint32_t index, bool enable)
{
    std::string line = "LightEnable(" + Num(index) + ", " + (enable ? "1" : "0") + ")";
    if (index >= MAX_LIGHTS)
        return Invalid(line);
    Record(line);
    m_state.lightsEnabled[index] = enable;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetMaterial(const MaterialDesc& material)
{
    Record("SetMaterial");
    m_state.material = material;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetClipPlane(uint32_t index, const float plane[4])
{
    std::string line = "SetClipPlane(" + Num(index);
    // The line is built before the pointer is checked, so the four numbers are added only when
    // there is a plane. Plane 0 with 0, 1, 0, -5 is logged as SetClipPlane(0, 0, 1, 0, -5).
    if (plane)
        line += ", " + Flt(plane[0]) + ", " + Flt(plane[1]) + ", " + Flt(plane[2]) + ", " +
                Flt(plane[3]);
    line += ")";
    if (index >= MAX_CLIP_PLANES || !plane)
        return Invalid(line);
    Record(line);
    for (int i = 0; i < 4; ++i)
        m_state.clipPlanes[index][i] = plane[i];
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetVertexLayout(IRenderVertexLayout* layout)
{
    Record("SetVertexLayout(" + Label(layout) + ")");
    m_state.layout = RefPtr<IRenderVertexLayout>(layout);
    // Layout and format code exclude each other and the later call wins. Passing null therefore
    // leaves neither, and draws are refused until one is set.
    m_state.vertexFormat = 0;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetVertexFormat(uint32_t code)
{
    std::string line = "SetVertexFormat(" + Hex(code) + ")";
    // A stride of 0 marks a code that cannot be expanded. Code 0 is let through on purpose, as the
    // way to unbind the format.
    if (code != 0 && VertexFormatStride(code) == 0)
        return Invalid(line);
    Record(line);
    m_state.vertexFormat = code;
    m_state.layout = nullptr;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetStreamSource(uint32_t stream, IRenderVertexBuffer* buffer,
                                                  uint32_t offset, uint32_t stride)
{
    std::string line = "SetStreamSource(" + Num(stream) + ", " + Label(buffer) + ", " +
                       Num(offset) + ", " + Num(stride) + ")";
    // The draws build on these two rules: a nonzero stride lets them divide by it, and an offset
    // inside the buffer keeps size minus offset from wrapping. Without a buffer, neither value
    // matters.
    if (stream >= MAX_STREAMS || (buffer && (stride == 0 || offset >= buffer->GetDesc().size)))
        return Invalid(line);
    Record(line);
    // The fields are set one by one so that the stream's frequency, which has its own setter,
    // survives a change of buffer.
    StreamBinding& s = m_state.streams[stream];
    s.buffer = RefPtr<IRenderVertexBuffer>(buffer);
    s.offset = offset;
    s.stride = stride;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetStreamSourceFreq(uint32_t stream, uint32_t setting)
{
    std::string line = "SetStreamSourceFreq(" + Num(stream) + ", " + Hex(setting) + ")";
    // The top two bits are left out of the test, so the remaining thirty must hold a nonzero
    // number: 0x40000003 passes and 0x40000000 does not.
    if (stream >= MAX_STREAMS || (setting & 0x3FFFFFFFu) == 0)
        return Invalid(line);
    Record(line);
    m_state.streams[stream].frequency = setting;
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetIndices(IRenderIndexBuffer* buffer)
{
    Record("SetIndices(" + Label(buffer) + ")");
    // Null unbinds the indices; a later DrawIndexedPrimitive is then refused.
    m_state.indices = RefPtr<IRenderIndexBuffer>(buffer);
    return RENDER_OK;
}

// Nothing is compiled or linked. Any two sources that are not empty give a program, unless
// m_refusePrograms makes the call fail the way a link error would.
RenderResult CMemoryRenderDevice::CreateShaderProgram(const char* vertexSource,
                                                      const char* pixelSource,
                                                      RefPtr<IRenderShaderProgram>& out,
                                                      std::string* log)
{
    out = nullptr;
    if (!vertexSource || !pixelSource || !*vertexSource || !*pixelSource)
        return Invalid("CreateShaderProgram");
    if (m_refusePrograms)
    {
        // The caller's log string is optional and is written only on this path; on success it
        // keeps whatever it held.
        if (log)
            *log = "link: the recording device refuses programs\n";
        Record("CreateShaderProgram -> refused");
        return RENDER_FAIL;
    }
    auto* program = new CMemoryShaderProgram(vertexSource, pixelSource, m_tracker);
    out = RefPtr<IRenderShaderProgram>(program);
    Record("CreateShaderProgram -> " + program->GetLabel());
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::SetShaderProgram(IRenderShaderProgram* program)
{
    Record("SetShaderProgram(" + Label(program) + ")");
    // Kept beside m_state, so Reset has to drop it in a step of its own. Null unbinds it.
    m_program = RefPtr<IRenderShaderProgram>(program);
    return RENDER_OK;
}

// Called once for each accepted draw. The queries that are open at this moment are fed the number
// of corners, so an indexed draw counts its indices and not the distinct vertices.
void CMemoryRenderDevice::CountDraw(uint32_t vertices)
{
    ++m_drawCalls;
    for (CMemoryQuery* query : m_tracker->begunQueries)
        query->CountDraw(vertices);
}

// Stores the vertices of a draw in drawing order, with shared ones repeated, so the result reads
// without an index list. Base 4 with indices 0, 1, 2, 2, 1, 3 copies the vertices 4, 5, 6, 6, 5,
// 7. It checks no bounds; callers must have shown that each vertex lies inside the memory.
void CMemoryRenderDevice::KeepCorners(const uint8_t* vertices, uint32_t stride, uint32_t base,
                                      uint32_t count, const uint16_t* indices)
{
    if (!m_recording || !vertices)
        return;
    DrawnVertices drawn;
    drawn.stride = stride;
    // Widened before multiplying so that large draws do not wrap in 32 bits.
    drawn.bytes.resize(size_t(count) * stride);
    for (uint32_t i = 0; i < count; ++i)
    {
        const size_t vertex = size_t(base) + (indices ? indices[i] : i);
        std::memcpy(drawn.bytes.data() + size_t(i) * stride, vertices + vertex * stride, stride);
    }
    m_drawnVertices.push_back(std::move(drawn));
}

bool CMemoryRenderDevice::DepthCoversTarget() const
{
    // With no depth surface or no target there is nothing to compare, so the test passes.
    if (!m_state.depthStencil || !m_state.renderTargets[0])
        return true;
    SurfaceDesc depth = m_state.depthStencil->GetDesc();
    SurfaceDesc target = m_state.renderTargets[0]->GetDesc();
    // Larger is fine, smaller in either direction is not: 1024 by 1024 covers an 800 by 600
    // target, 800 by 512 does not.
    return depth.width >= target.width && depth.height >= target.height;
}

// Holds the checks that DrawPrimitive and DrawIndexedPrimitive have in common; vertexEnd is one
// past the last vertex used. The first failure fills in why, and on success why is left alone.
// Only stream 0 is examined.
RenderResult CMemoryRenderDevice::CheckStreams(uint64_t vertexEnd, std::string& why)
{
    // A driver draws only where every attachment is: a smaller depth surface cuts the target.
    if (!DepthCoversTarget())
    {
        why = "depth surface smaller than the target";
        return RENDER_INVALID_CALL;
    }
    if (!m_state.layout && m_state.vertexFormat == 0)
    {
        why = "no vertex layout";
        return RENDER_INVALID_CALL;
    }
    const StreamBinding& s = m_state.streams[0];
    if (!s.buffer)
    {
        why = "no stream 0";
        return RENDER_INVALID_CALL;
    }
    auto* memory = dynamic_cast<CMemoryVertexBuffer*>(s.buffer.Get());
    // A buffer has to be unlocked before it is drawn from. One of another class cannot be asked
    // and passes this step.
    if (memory && memory->IsLocked())
    {
        why = "stream 0 locked";
        return RENDER_INVALID_CALL;
    }
    // Instanced data on stream 0 repeats the same vertices; its size still bounds the draw.
    if (uint64_t(s.offset) + vertexEnd * s.stride > s.buffer->GetDesc().size)
    {
        why = "past the end of stream 0";
        return RENDER_INVALID_CALL;
    }
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::DrawPrimitive(PrimitiveType type, uint32_t startVertex,
                                                uint32_t primitiveCount)
{
    std::string line = std::string("DrawPrimitive(") + PrimitiveName(type) + ", " +
                       Num(startVertex) + ", " + Num(primitiveCount) + ")";
    std::string why = "outside a scene";
    uint32_t vertices = PrimitiveVertexCount(type, primitiveCount);
    // CheckStreams stands last because it replaces the text in why; when an earlier term refuses
    // the draw, the starting text is what gets logged.
    if (!m_inScene || !ValidPrimitive(type) || primitiveCount == 0 ||
        CheckStreams(uint64_t(startVertex) + vertices, why) != RENDER_OK)
        return Invalid(line + " (" + why + ")");
    Record(line);
    const StreamBinding& s = m_state.streams[0];
    // CheckStreams has already compared the range with the buffer size, which is what allows
    // KeepCorners to read from it.
    if (auto* memory = dynamic_cast<CMemoryVertexBuffer*>(s.buffer.Get()))
        KeepCorners(memory->Bytes() + s.offset, s.stride, startVertex, vertices, nullptr);
    CountDraw(vertices);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::DrawIndexedPrimitive(PrimitiveType type, int32_t baseVertex,
                                                       uint32_t minIndex, uint32_t vertexCount,
                                                       uint32_t startIndex, uint32_t primitiveCount)
{
    std::string line = std::string("DrawIndexedPrimitive(") + PrimitiveName(type) + ", " +
                       Num(baseVertex) + ", " + Num(minIndex) + ", " + Num(vertexCount) + ", " +
                       Num(startIndex) + ", " + Num(primitiveCount) + ")";
    std::string why = "outside a scene";
    uint32_t indexCount = PrimitiveVertexCount(type, primitiveCount);
    // The negative base is tested before the cast to 64 bits, where it would turn into a huge
    // number. The range checked is the one the caller declares through minIndex and vertexCount;
    // the indices themselves are examined further down.
    if (!m_inScene || !ValidPrimitive(type) || primitiveCount == 0 || baseVertex < 0 ||
        CheckStreams(uint64_t(baseVertex) + minIndex + vertexCount, why) != RENDER_OK)
        return Invalid(line + " (" + why + ")");
    if (!m_state.indices)
        return Invalid(line + " (no indices)");
    auto* memory = dynamic_cast<CMemoryIndexBuffer*>(m_state.indices.Get());
    if (memory && memory->IsLocked())
        return Invalid(line + " (indices locked)");
    // Each index takes two bytes: starting at 6 and using 12 needs (6 + 12) * 2, or 36 bytes.
    if ((uint64_t(startIndex) + indexCount) * 2 > m_state.indices->GetDesc().size)
        return Invalid(line + " (past the end of the indices)");
    Record(line);
    const StreamBinding& s = m_state.streams[0];
    auto* vertexMemory = dynamic_cast<CMemoryVertexBuffer*>(s.buffer.Get());
    if (memory && vertexMemory)
    {
        // Corners outside the stream are left out of the copy, not read.
        std::vector<uint16_t> indices(indexCount);
        std::memcpy(indices.data(), memory->Bytes() + size_t(startIndex) * 2, indexCount * 2);
        // Counts whole vertices only: 1000 bytes from offset 40 with stride 32 hold 30.
        const uint64_t streamVertices = (s.buffer->GetDesc().size - s.offset) / s.stride;
        bool inside = true;
        for (uint16_t index : indices)
            inside = inside && uint64_t(baseVertex) + index < streamVertices;
        // A single index beyond the stream skips the copy for the entire draw. The draw is still
        // logged, counted and successful.
        if (inside)
            KeepCorners(vertexMemory->Bytes() + s.offset, s.stride, uint32_t(baseVertex),
                        indexCount, indices.data());
    }
    CountDraw(indexCount);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::DrawPrimitiveUP(PrimitiveType type, uint32_t primitiveCount,
                                                  const void* vertices, uint32_t stride)
{
    std::string line = std::string("DrawPrimitiveUP(") + PrimitiveName(type) + ", " +
                       Num(primitiveCount) + ", " + Num(stride) + ")";
    // CheckStreams is not used because the vertices come from the caller and not from stream 0;
    // the layout and depth conditions are therefore repeated here.
    if (!m_inScene || !ValidPrimitive(type) || primitiveCount == 0 || !vertices || stride == 0 ||
        (!m_state.layout && m_state.vertexFormat == 0) || !DepthCoversTarget())
        return Invalid(line);
    Record(line);
    // Drawing from user memory empties stream 0, its frequency included. A following DrawPrimitive
    // needs a new SetStreamSource or is refused.
    m_state.streams[0] = StreamBinding();
    const uint32_t count = PrimitiveVertexCount(type, primitiveCount);
    const uint8_t* bytes = static_cast<const uint8_t*>(vertices);
    // The caller's memory need only last for this call, so the bytes are copied. Each such draw
    // replaces the previous contents, whereas KeepCorners adds to a list.
    m_userVertices.assign(bytes, bytes + size_t(count) * stride);
    KeepCorners(bytes, stride, 0, count, nullptr);
    CountDraw(count);
    return RENDER_OK;
}

RenderResult CMemoryRenderDevice::DrawIndexedPrimitiveUP(PrimitiveType type, uint32_t minIndex,
                                                         uint32_t vertexCount,
                                                         uint32_t primitiveCount,
                                                         const uint16_t* indices,
                                                         const void* vertices, uint32_t stride)
{
    std::string line = std::string("DrawIndexedPrimitiveUP(") + PrimitiveName(type) + ", " +
                       Num(minIndex) + ", " + Num(vertexCount) + ", " + Num(primitiveCount) + ", " +
                       Num(stride) + ")";
    if (!m_inScene || !ValidPrimitive(type) || primitiveCount == 0 || !vertices || !indices ||
        stride == 0 || (!m_state.layout && m_state.vertexFormat == 0) || !DepthCoversTarget())
        return Invalid(line);
    uint32_t indexCount = PrimitiveVertexCount(type, primitiveCount);
    // Every index is checked before any state changes. This bounds the reads in KeepCorners: with
    // minIndex 4 and vertexCount 8 the indices 4 to 11 are accepted.
    for (uint32_t i = 0; i < indexCount; ++i)
        if (indices[i] < minIndex || indices[i] >= minIndex + vertexCount)
            return Invalid(line + " (index out of range)");
    Record(line);
    // Both bindings are emptied, so a following DrawIndexedPrimitive needs its stream and its
    // indices set again.
    m_state.streams[0] = StreamBinding();
    m_state.indices = nullptr;
    const uint8_t* bytes = static_cast<const uint8_t*>(vertices);
    // Indices count from the start of the array and not from minIndex, so the unused vertices in
    // front are copied too: 4 + 8 gives 12 vertices.
    m_userVertices.assign(bytes, bytes + size_t(minIndex + vertexCount) * stride);
    m_userIndices.assign(indices, indices + indexCount);
    // The base is 0 for the same reason; adding minIndex here would shift each corner twice.
    KeepCorners(bytes, stride, 0, indexCount, indices);
    CountDraw(indexCount);
    return RENDER_OK;
}

} // namespace VornEngine
