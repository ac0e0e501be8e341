/*
 * Implements resources that live wholly in memory: surfaces hold their pixels in byte arrays,
 * textures and cube textures own one surface per level, and buffers, queries and shader programs
 * keep what they were given so it can be read back. Each resource takes its number from a shared
 * tracker, which also holds the per-pool live counts, the list of begun queries, the lost flag and
 * the call log. Texture locks pass down to the level surface, where the rectangle is checked and
 * turned into a pointer. The two free functions at the end copy and fill pixels directly, without
 * going through a lock.
 */
#include "platform/render/memory/MemoryResources.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

// Numbers come from one sequence shared by all kinds of resource, so if a texture takes 3, the
// next tracked resource takes 4 whatever it is. Without a tracker the id is 0 and nothing is
// counted.
CTrackedResource::CTrackedResource(std::shared_ptr<MemoryResourceTracker> tracker,
                                   ResourcePool pool, bool counted)
    : m_tracker(std::move(tracker)), m_pool(pool), m_counted(counted)
{
    // The parameter has been moved from by now, so the body must read the member.
    m_id = m_tracker ? m_tracker->nextId++ : 0;
    if (m_tracker && m_counted)
        ++m_tracker->live[static_cast<uint32_t>(m_pool)];
}

// Tests the same condition as the constructor, so each increment is matched by one decrement in
// the same pool. The shared pointer keeps the tracker alive even when a resource outlives its
// creator.
CTrackedResource::~CTrackedResource()
{
    if (m_tracker && m_counted)
        --m_tracker->live[static_cast<uint32_t>(m_pool)];
}

namespace
{
// Validates rather than trims: a rectangle that is empty, inverted or partly outside the surface
// is refused and out stays untouched. A null rectangle means the whole surface. Right and bottom
// are exclusive, so on a 64 wide surface right may be 64 but not 65.
bool ClipRect(const SurfaceDesc& desc, const RenderRect* rect, RenderRect& out)
{
    if (!rect)
    {
        out = RenderRect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
        return true;
    }
    // The signed tests come first: once left >= 0 and right > left hold, right is positive and its
    // cast to unsigned cannot wrap. The same goes for bottom.
    if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
        static_cast<uint32_t>(rect->right) > desc.width ||
        static_cast<uint32_t>(rect->bottom) > desc.height)
        return false;
    out = *rect;
    return true;
}
} // namespace

// A label marks a surface that belongs to something else, such as a texture level. It gets no
// tracker, so it uses up no number and does not count as live; its container is counted instead.
// An unlabelled surface is tracked and named after its own id.
CMemorySurface::CMemorySurface(const SurfaceDesc& desc, bool lockable, IRenderResource* container,
                               std::shared_ptr<MemoryResourceTracker> tracker, bool counted,
                               const std::string& label)
    : m_desc(desc), m_lockable(lockable), m_container(container),
      m_track(label.empty() ? std::move(tracker) : nullptr, desc.pool, counted && !container)
{
    m_label = label.empty() ? "surface" + std::to_string(m_track.Id()) : label;
    m_pitch = GetRowPitch(desc.format, desc.width);
    m_bits.assign(static_cast<size_t>(GetLevelSize(desc.format, desc.width, desc.height)), 0);
}

// A contained surface has no lifetime of its own: references to it are counted on the container,
// so holding one mip level keeps the whole texture alive.
uint32_t CMemorySurface::AddRef()
{
    if (m_container)
        return m_container->AddRef();
    return ++m_refs;
}

uint32_t CMemorySurface::Release()
{
    // This may destroy the container and this surface with it, so no member may be touched after
    // the call.
    if (m_container)
        return m_container->Release();
    uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

// Hands out a pointer straight into the surface's bytes. One lock may be open at a time, and the
// flags are ignored.
RenderResult CMemorySurface::LockRect(LockedRect& out, const RenderRect* rect, uint32_t)
{
    // Cleared before the checks, so a failed lock leaves no stale pointer with the caller.
    out = LockedRect();
    RenderRect r;
    if (!m_lockable || m_locked || !ClipRect(m_desc, rect, r))
        return RENDER_INVALID_CALL;
    bool compressed = IsCompressedFormat(m_desc.format);
    // Compressed pixels exist only as 4x4 blocks, so a lock has to start on a block corner. Right
    // and bottom are not held to this.
    if (compressed && ((r.left % 4) || (r.top % 4)))
        return RENDER_INVALID_CALL;
    // For compressed formats rows and columns count blocks: left 8, top 4 gives row 1 and a column
    // offset of two blocks. The pitch is likewise the distance between block rows.
    uint32_t row = compressed ? r.top / 4 : r.top;
    uint32_t column = compressed ? (r.left / 4) * GetPixelFormatInfo(m_desc.format).blockBytes
                                 : r.left * (GetPixelFormatInfo(m_desc.format).bitsPerPixel / 8);
    m_locked = true;
    out.pitch = static_cast<int32_t>(m_pitch);
    out.bits = m_bits.data() + static_cast<size_t>(row) * m_pitch + column;
    return RENDER_OK;
}

RenderResult CMemorySurface::UnlockRect()
{
    if (!m_locked)
        return RENDER_INVALID_CALL;
    m_locked = false;
    return RENDER_OK;
}

namespace
{
// Render targets and depth textures cannot be locked in any pool. Other textures can, except that
// the default pool also requires dynamic usage.
bool IsLockableTexture(uint32_t usage, ResourcePool pool)
{
    if (usage & (USAGE_RENDERTARGET | USAGE_DEPTHSTENCIL))
        return false;
    return pool != ResourcePool::Default || (usage & USAGE_DYNAMIC);
}

// Zero asks for the full mip chain, and a request beyond the full chain is cut down to it.
uint32_t LevelsFor(uint32_t width, uint32_t height, uint32_t levels)
{
    uint32_t full = FullMipCount(width, height);
    return (levels == 0 || levels > full) ? full : levels;
}
} // namespace

// The levels receive this texture as their container, so the vector owns them while their
// reference counts go to the texture. The tracker is copied, not moved, because the loop still
// passes it on.
CMemoryTexture::CMemoryTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                               PixelFormat format, ResourcePool pool,
                               std::shared_ptr<MemoryResourceTracker> tracker)
    : m_pool(pool), m_track(tracker, pool, true)
{
    m_label = "texture" + std::to_string(m_track.Id());
    // With automatic mipmaps the texture exposes just its top level, whatever count was asked for.
    uint32_t count = (usage & USAGE_AUTOGENMIPMAP) ? 1 : LevelsFor(width, height, levels);
    bool lockable = IsLockableTexture(usage, pool);
    for (uint32_t i = 0; i < count; ++i)
    {
        // Each level halves both sides, but neither drops below 1: level 5 of a 64x16 texture is
        // 2x1.
        SurfaceDesc desc{
            format, usage, pool, 0, 0, std::max(1u, width >> i), std::max(1u, height >> i)};
        m_levels.push_back(std::make_unique<CMemorySurface>(
            desc, lockable, this, tracker, false, m_label + ".level" + std::to_string(i)));
    }
}

RenderResult CMemoryTexture::GetLevelDesc(uint32_t level, SurfaceDesc& out) const
{
    if (level >= m_levels.size())
        return RENDER_INVALID_CALL;
    out = m_levels[level]->GetDesc();
    return RENDER_OK;
}

// On a bad level the caller's pointer is reset to null, not left at its former value.
RenderResult CMemoryTexture::GetSurfaceLevel(uint32_t level, RefPtr<IRenderSurface>& out)
{
    out = nullptr;
    if (level >= m_levels.size())
        return RENDER_INVALID_CALL;
    out = RefPtr<IRenderSurface>(m_levels[level].get());
    return RENDER_OK;
}

RenderResult CMemoryTexture::LockRect(uint32_t level, LockedRect& out, const RenderRect* rect,
                                      uint32_t flags)
{
    if (level >= m_levels.size())
        return RENDER_INVALID_CALL;
    return m_levels[level]->LockRect(out, rect, flags);
}

RenderResult CMemoryTexture::UnlockRect(uint32_t level)
{
    if (level >= m_levels.size())
        return RENDER_INVALID_CALL;
    return m_levels[level]->UnlockRect();
}

CMemoryCubeTexture::CMemoryCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage,
                                       PixelFormat format, ResourcePool pool,
                                       std::shared_ptr<MemoryResourceTracker> tracker)
    : m_pool(pool), m_levelCount(LevelsFor(edge, edge, levels)), m_track(tracker, pool, true)
{
    m_label = "cube" + std::to_string(m_track.Id());
    if (usage & USAGE_AUTOGENMIPMAP)
        m_levelCount = 1;
    bool lockable = IsLockableTexture(usage, pool);
    // Surfaces are stored face by face, with all levels of one face together; Face depends on this
    // order.
    for (uint32_t face = 0; face < 6; ++face)
        for (uint32_t i = 0; i < m_levelCount; ++i)
        {
            SurfaceDesc desc{
                format, usage, pool, 0, 0, std::max(1u, edge >> i), std::max(1u, edge >> i)};
            m_surfaces.push_back(std::make_unique<CMemorySurface>(
                desc, lockable, this, tracker, false,
                m_label + ".face" + std::to_string(face) + ".level" + std::to_string(i)));
        }
}

// Returns null for a bad face or level, which the callers turn into RENDER_INVALID_CALL. With 4
// levels, face 2 level 1 is at index 2 * 4 + 1 = 9.
CMemorySurface* CMemoryCubeTexture::Face(CubeFace face, uint32_t level)
{
    uint32_t f = static_cast<uint32_t>(face);
    if (f >= 6 || level >= m_levelCount)
        return nullptr;
    return m_surfaces[f * m_levelCount + level].get();
}

RenderResult CMemoryCubeTexture::GetLevelDesc(uint32_t level, SurfaceDesc& out) const
{
    if (level >= m_levelCount)
        return RENDER_INVALID_CALL;
    // The first m_levelCount entries belong to face 0, and the faces share their sizes, so the
    // level alone is enough as index.
    out = m_surfaces[level]->GetDesc();
    return RENDER_OK;
}

RenderResult CMemoryCubeTexture::GetCubeMapSurface(CubeFace face, uint32_t level,
                                                   RefPtr<IRenderSurface>& out)
{
    CMemorySurface* s = Face(face, level);
    out = RefPtr<IRenderSurface>(s);
    return s ? RENDER_OK : RENDER_INVALID_CALL;
}

RenderResult CMemoryCubeTexture::LockRect(CubeFace face, uint32_t level, LockedRect& out,
                                          const RenderRect* rect, uint32_t flags)
{
    CMemorySurface* s = Face(face, level);
    return s ? s->LockRect(out, rect, flags) : RENDER_INVALID_CALL;
}

RenderResult CMemoryCubeTexture::UnlockRect(CubeFace face, uint32_t level)
{
    CMemorySurface* s = Face(face, level);
    return s ? s->UnlockRect() : RENDER_INVALID_CALL;
}

// Members are initialised in the order the class declares them, so m_tracker must be declared
// before m_track; otherwise it would copy a pointer that has already been moved from.
template <typename Interface, ResourceKind Kind>
CMemoryBuffer<Interface, Kind>::CMemoryBuffer(const BufferDesc& desc,
                                              std::shared_ptr<MemoryResourceTracker> tracker,
                                              const char* prefix)
    : m_desc(desc), m_tracker(tracker), m_track(std::move(tracker), desc.pool, true),
      m_bytes(desc.size, 0)
{
    m_label = prefix + std::to_string(m_track.Id());
}

namespace
{
// Each name is added with a leading bar and the first bar is cut off at the end, giving
// "DISCARD|NOOVERWRITE". Flags not listed here leave no trace in the text.
std::string LockFlagsText(uint32_t flags)
{
    std::string text;
    if (flags & LOCK_DISCARD)
        text += "|DISCARD";
    if (flags & LOCK_NOOVERWRITE)
        text += "|NOOVERWRITE";
    if (flags & LOCK_READONLY)
        text += "|READONLY";
    return text.empty() ? "0" : text.substr(1);
}
} // namespace

// Gives direct access to the buffer's bytes. Discard keeps the old contents here, since no new
// storage is made.
template <typename Interface, ResourceKind Kind>
RenderResult CMemoryBuffer<Interface, Kind>::Lock(uint32_t offset, uint32_t size, void** out,
                                                  uint32_t flags)
{
    if (!out)
        return RENDER_INVALID_CALL;
    *out = nullptr;
    if (m_locked || offset > m_desc.size)
        return RENDER_INVALID_CALL;
    // Size 0 means the rest of the buffer: offset 100 of a 256 byte buffer locks 156 bytes. This
    // comes before the log line so that the log shows the real size.
    if (size == 0)
        size = m_desc.size - offset;
    // Logged ahead of the remaining checks, so a lock refused for its size or flags still appears
    // in the log, while one refused above does not.
    m_tracker->Record("Lock(" + m_label + ", " + std::to_string(offset) + ", " +
                      std::to_string(size) + ", " + LockFlagsText(flags) + ")");
    // Written as a subtraction because offset + size could wrap around; offset is already known
    // not to exceed the buffer size.
    if (size > m_desc.size - offset)
        return RENDER_INVALID_CALL;
    // Discard and no-overwrite are promises about pending draws; only dynamic buffers take them.
    if ((flags & (LOCK_DISCARD | LOCK_NOOVERWRITE)) && !(m_desc.usage & USAGE_DYNAMIC))
        return RENDER_INVALID_CALL;
    m_locked = true;
    *out = m_bytes.data() + offset;
    return RENDER_OK;
}

template <typename Interface, ResourceKind Kind>
RenderResult CMemoryBuffer<Interface, Kind>::Unlock()
{
    // Logged even when the buffer is not locked and the call fails.
    m_tracker->Record("Unlock(" + m_label + ")");
    if (!m_locked)
        return RENDER_INVALID_CALL;
    m_locked = false;
    return RENDER_OK;
}

// The template's member functions are defined in this source file, so other files can link only
// against the instantiations named here. A further buffer kind needs its own line.
template class CMemoryBuffer<IRenderVertexBuffer, ResourceKind::VertexBuffer>;
template class CMemoryBuffer<IRenderIndexBuffer, ResourceKind::IndexBuffer>;

// Layouts take a number for their label but are left out of the live counts, as are queries and
// shader programs.
CMemoryVertexLayout::CMemoryVertexLayout(std::vector<VertexElement> elements,
                                         std::shared_ptr<MemoryResourceTracker> tracker)
    : m_track(std::move(tracker), ResourcePool::Managed, false), m_elements(std::move(elements))
{
    m_label = "layout" + std::to_string(m_track.Id());
}

CMemoryQuery::CMemoryQuery(QueryType type, std::shared_ptr<MemoryResourceTracker> tracker)
    : m_type(type), m_tracker(tracker), m_track(std::move(tracker), ResourcePool::Default, false)
{
    m_label = "query" + std::to_string(m_track.Id());
}

// The tracker's list holds plain pointers, so a query destroyed between begin and end must take
// itself out or leave a dangling entry.
CMemoryQuery::~CMemoryQuery()
{
    auto& begun = m_tracker->begunQueries;
    begun.erase(std::remove(begun.begin(), begun.end(), this), begun.end());
}

// Begin is for occlusion queries alone; other types are just ended. If both flags are passed,
// begin wins and end is ignored.
RenderResult CMemoryQuery::Issue(uint32_t issueFlags)
{
    if (issueFlags & ISSUE_BEGIN)
    {
        if (m_type != QueryType::Occlusion)
            return RENDER_INVALID_CALL;
        // A second begin without an end restarts the count but must not enter the query in the
        // list twice.
        if (!m_begun)
            m_tracker->begunQueries.push_back(this);
        m_begun = true;
        m_ended = false;
        m_counting = 0;
        return RENDER_OK;
    }
    if (issueFlags & ISSUE_END)
    {
        if (m_type == QueryType::Occlusion && !m_begun)
            return RENDER_INVALID_CALL;
        auto& begun = m_tracker->begunQueries;
        begun.erase(std::remove(begun.begin(), begun.end(), this), begun.end());
        m_begun = false;
        m_ended = true;
        // The result is fixed here, so a later begin can reset the running count without changing
        // the stored value.
        m_result = m_counting;
        return RENDER_OK;
    }
    return RENDER_INVALID_CALL;
}

// A lost device is reported ahead of anything else, with result 0. Until the query has ended the
// answer is RENDER_FALSE, and a forced value also shows up only after that.
RenderResult CMemoryQuery::GetData(uint32_t& result, bool)
{
    result = 0;
    if (m_tracker->deviceLost)
        return RENDER_DEVICE_LOST;
    if (!m_ended)
        return RENDER_FALSE;
    result = m_forced ? m_forcedValue : m_result;
    return RENDER_OK;
}

// Compiles nothing: it scans both sources for uniform declarations and keeps the names, in order
// of first appearance, as the constants that can be set.
CMemoryShaderProgram::CMemoryShaderProgram(std::string vertexSource, std::string pixelSource,
                                           std::shared_ptr<MemoryResourceTracker> tracker)
    : m_tracker(tracker), m_track(std::move(tracker), ResourcePool::Managed, false)
{
    m_label = "program" + std::to_string(m_track.Id());
    for (const std::string* source : {&vertexSource, &pixelSource})
    {
        // "uniform <type> <name>[...];"
        size_t at = 0;
        while ((at = source->find("uniform", at)) != std::string::npos)
        {
            at += 7;
            size_t end = source->find(';', at);
            if (end == std::string::npos)
                break;
            std::string declaration = source->substr(at, end - at);
            size_t last = declaration.find_last_not_of(" \t\r\n");
            size_t bracket = declaration.find('[');
            // For " float4 gColors[8]" the bracket is at 15, so last is 14; the space before the
            // name is at 7, and the name is the 7 characters from 8 on.
            if (bracket != std::string::npos)
                last = bracket - 1;
            size_t first = declaration.find_last_of(" \t\r\n", last);
            std::string name = declaration.substr(first + 1, last - first);
            // A uniform declared in both sources gets one entry, so one index serves both shaders.
            if (!name.empty() && std::find(m_names.begin(), m_names.end(), name) == m_names.end())
                m_names.push_back(name);
            at = end;
        }
    }
    // Names and values run in parallel and share an index. A constant not yet set reads back as an
    // empty list.
    m_values.resize(m_names.size());
}

int32_t CMemoryShaderProgram::GetConstantIndex(const char* name) const
{
    if (!name)
        return -1;
    auto it = std::find(m_names.begin(), m_names.end(), name);
    return it == m_names.end() ? -1 : int32_t(it - m_names.begin());
}

// The new values replace the old ones entirely, including their count. Null values are accepted
// with a count of 0, which empties the constant.
RenderResult CMemoryShaderProgram::SetFloats(int32_t index, const float* values, uint32_t count)
{
    if (index < 0 || size_t(index) >= m_names.size() || (!values && count))
        return RENDER_INVALID_CALL;
    m_tracker->Record("SetFloats(" + m_label + ", " + m_names[index] + ", " +
                      std::to_string(count) + ")");
    m_values[index].assign(values, values + count);
    return RENDER_OK;
}

RenderResult CMemoryShaderProgram::SetInts(int32_t index, const int32_t* values, uint32_t count)
{
    if (index < 0 || size_t(index) >= m_names.size() || (!values && count))
        return RENDER_INVALID_CALL;
    m_tracker->Record("SetInts(" + m_label + ", " + m_names[index] + ", " + std::to_string(count) +
                      ")");
    // Integers go into the same storage as floats, so GetConstant returns them converted.
    m_values[index].assign(values, values + count);
    return RENDER_OK;
}

std::vector<float> CMemoryShaderProgram::GetConstant(const std::string& name) const
{
    int32_t index = GetConstantIndex(name.c_str());
    return index < 0 ? std::vector<float>() : m_values[index];
}

// Resources that do not carry a memory label, such as those of another implementation, come out as
// "?".
std::string MemoryResourceLabel(const IRenderResource* resource)
{
    if (!resource)
        return "null";
    if (auto* label = dynamic_cast<const CMemoryLabel*>(resource))
        return label->GetLabel();
    return "?";
}

// Both surfaces must have the same format, since no conversion is done. Uncompressed copies may
// stretch, taking the nearest source pixel without filtering; compressed ones must keep their
// size.
RenderResult CopyMemorySurface(CMemorySurface& source, const RenderRect* sourceRect,
                               CMemorySurface& dest, const RenderRect* destRect)
{
    SurfaceDesc sd = source.GetDesc(), dd = dest.GetDesc();
    RenderRect s, d;
    if (sd.format != dd.format || !ClipRect(sd, sourceRect, s) || !ClipRect(dd, destRect, d))
        return RENDER_INVALID_CALL;
    int32_t sw = s.right - s.left, sh = s.bottom - s.top;
    int32_t dw = d.right - d.left, dh = d.bottom - d.top;
    if (IsCompressedFormat(sd.format))
    {
        // Joining the four offsets with OR tests them at once, as a low bit set in any of them
        // survives: 4 | 8 | 0 | 2 is 14, and 14 % 4 is 2, so the copy is refused.
        if (sw != dw || sh != dh || (s.left | s.top | d.left | d.top) % 4)
            return RENDER_INVALID_CALL;
        uint32_t block = GetPixelFormatInfo(sd.format).blockBytes;
        // Partial blocks are rounded up: a width of 10 copies 3 blocks per row.
        uint32_t rowBytes = ((sw + 3) / 4) * block;
        for (int32_t by = 0; by < (sh + 3) / 4; ++by)
            std::memcpy(dest.Bits() + (d.top / 4 + by) * dest.Pitch() + (d.left / 4) * block,
                        source.Bits() + (s.top / 4 + by) * source.Pitch() + (s.left / 4) * block,
                        rowBytes);
        return RENDER_OK;
    }
    uint32_t bpp = GetPixelFormatInfo(sd.format).bitsPerPixel / 8;
    for (int32_t y = 0; y < dh; ++y)
    {
        // Scales the row with integers, rounding down: from 4 rows to 8, target row 5 reads source
        // row 5 * 4 / 8 = 2. The product is 64 bits wide so that large sizes cannot overflow.
        int32_t sy = s.top + static_cast<int32_t>((int64_t(y) * sh) / dh);
        uint8_t* drow = dest.Bits() + size_t(d.top + y) * dest.Pitch();
        const uint8_t* srow = source.Bits() + size_t(sy) * source.Pitch();
        if (sw == dw)
        {
            // Source and target may be the same surface, and memmove allows the two spans of a row
            // to overlap.
            std::memmove(drow + d.left * bpp, srow + s.left * bpp, size_t(dw) * bpp);
            continue;
        }
        for (int32_t x = 0; x < dw; ++x)
        {
            int32_t sx = s.left + static_cast<int32_t>((int64_t(x) * sw) / dw);
            std::memcpy(drow + (d.left + x) * bpp, srow + sx * bpp, bpp);
        }
    }
    return RENDER_OK;
}

// Writes one colour, given as 0xAARRGGBB, over the rectangle. Nothing is returned: a bad
// rectangle, a compressed format or a format missing from the switch leaves the surface unchanged.
void FillMemorySurface(CMemorySurface& surface, const RenderRect* rect, RenderColor color)
{
    SurfaceDesc desc = surface.GetDesc();
    RenderRect r;
    if (!ClipRect(desc, rect, r) || IsCompressedFormat(desc.format))
        return;
    uint32_t bpp = GetPixelFormatInfo(desc.format).bitsPerPixel / 8;
    uint8_t pixel[4] = {0, 0, 0, 0};
    uint32_t a = color >> 24, red = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    switch (desc.format)
    {
    case PixelFormat::A8R8G8B8:
    case PixelFormat::X8R8G8B8:
        std::memcpy(pixel, &color, 4);
        break;
    case PixelFormat::A8B8G8R8:
    {
        // Red and blue trade places: 0x80112233 becomes 0x80332211.
        uint32_t abgr = (a << 24) | (b << 16) | (g << 8) | red;
        std::memcpy(pixel, &abgr, 4);
        break;
    }
    case PixelFormat::R5G6B5:
    {
        // Keeps the top 5, 6 and 5 bits of the channels: 0xFFFF8000 gives 31, 32 and 0, packed as
        // 0xFC00.
        uint16_t v = static_cast<uint16_t>(((red >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        std::memcpy(pixel, &v, 2);
        break;
    }
    case PixelFormat::A8:
        pixel[0] = static_cast<uint8_t>(a);
        break;
    case PixelFormat::L8:
        // Luminance is taken from red alone, not weighted over the three channels.
        pixel[0] = static_cast<uint8_t>(red);
        break;
    case PixelFormat::R32F:
    {
        float f = red / 255.0f;
        std::memcpy(pixel, &f, 4);
        break;
    }
    default:
        // Leaving here also guards the loop below, which reads bpp bytes from a four byte pixel; a
        // format added to the switch must fit in that array.
        return;
    }
    for (int32_t y = r.top; y < r.bottom; ++y)
    {
        uint8_t* row = surface.Bits() + size_t(y) * surface.Pitch();
        for (int32_t x = r.left; x < r.right; ++x)
            std::memcpy(row + x * bpp, pixel, bpp);
    }
}

} // namespace VornEngine
