/*
 * Implements the GL surfaces, textures, buffers and queries of a device. Data usually goes through
 * a CPU copy: a lock hands out a pointer into it and the unlock uploads it, while dynamic buffers
 * are mapped and lockable GPU surfaces are read back and rewritten. Surfaces of a texture level
 * own nothing and pass locks and reference counts on to their texture. The resources share one
 * GLShared, whose Alive() is asked before destructors and transfers touch GL, so a resource may
 * outlive its device; it also counts default-pool resources and numbers the surfaces.
 */
#include "platform/render_gl/GLResources.h"

#include "platform/log/OutputLog.h"
#include "platform/render_gl/GLDevice.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

namespace
{
// Resources upload through a unit and a buffer target that drawing never reads, so they
// leave the device's bindings alone.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;

// Each constructor that adds 1 must be matched by its destructor with the same pool, or the count
// of live default-pool resources drifts.
void CountPool(GLShared& shared, ResourcePool pool, int delta)
{
    if (pool == ResourcePool::Default)
        shared.defaultPoolCount += delta;
}

uint32_t BytesPerPixel(PixelFormat format)
{
    const uint32_t bits = GetPixelFormatInfo(format).bitsPerPixel;
    return bits ? bits / 8 : 4;
}

bool FullRect(const RenderRect* rect, uint32_t width, uint32_t height, RenderRect& out)
{
    if (!rect)
    {
        out = {0, 0, static_cast<int32_t>(width), static_cast<int32_t>(height)};
        return true;
    }
    // The rectangle must be non-empty and inside the image: at width 64 a right edge of 64 passes
    // and 65 does not. The signed tests come first, so right and bottom are known to be positive
    // when cast to unsigned. out is written even when the answer is false.
    out = *rect;
    return rect->left >= 0 && rect->top >= 0 && rect->right > rect->left &&
           rect->bottom > rect->top && static_cast<uint32_t>(rect->right) <= width &&
           static_cast<uint32_t>(rect->bottom) <= height;
}

// Sets the pixel-store row length for rows `pitch` bytes apart.
void RowLength(GLenum which, PixelFormat format, uint32_t pitch)
{
    // GL counts the row length in pixels: a pitch of 256 bytes at 4 bytes a pixel becomes 64.
    // Alignment 1 stops GL from padding rows on top of that. Callers put the row length back to 0
    // afterwards; the alignment stays at 1.
    glPixelStorei(which == GL_UNPACK_ROW_LENGTH ? GL_UNPACK_ALIGNMENT : GL_PACK_ALIGNMENT, 1);
    glPixelStorei(which, static_cast<GLint>(pitch / BytesPerPixel(format)));
}
} // namespace

void GLShared::SurfaceGone(uint64_t serial)
{
    // Surfaces are known by serial rather than GL name, because GL may reuse a deleted name while
    // each surface draws a new serial.
    if (device)
        device->ForgetSurface(serial);
}

// ---- Surfaces ----

CGLSurface::CGLSurface(GLSharedPtr shared, GLSurfaceKind kind, const SurfaceDesc& desc,
                       bool lockable, bool counted)
    : m_shared(std::move(shared)), m_kind(kind), m_desc(desc),
      m_info(GetGLFormatInfo(desc.format, false)), m_lockable(lockable), m_counted(counted)
{
    m_attachment.serial = m_shared->nextSerial++;
    if (m_counted)
        CountPool(*m_shared, m_desc.pool, 1);
    // Such a surface lives in zeroed CPU memory without a GL object, and is lockable whatever the
    // caller asked for.
    const bool inMemory = kind == GLSurfaceKind::Offscreen && desc.pool != ResourcePool::Default;
    if (inMemory)
    {
        m_memory.assign(GetLevelSize(desc.format, desc.width, desc.height), 0);
        m_lockable = true;
        return;
    }
    if (!m_info.internalFormat)
        return;
    if (kind == GLSurfaceKind::DepthStencil)
    {
        glGenRenderbuffers(1, &m_attachment.renderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_attachment.renderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, m_info.internalFormat,
                              static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height));
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        return;
    }
    glActiveTexture(kScratchUnit);
    glGenTextures(1, &m_attachment.texture);
    glBindTexture(GL_TEXTURE_2D, m_attachment.texture);
    // With a single level the maximum must be 0; GL's default expects a full mip chain and would
    // treat the texture as incomplete under a mipmapping filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, m_info.swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(m_info.internalFormat),
                 static_cast<GLsizei>(desc.width), static_cast<GLsizei>(desc.height), 0,
                 m_info.format, m_info.type, nullptr);
    // Clears the binding, but kScratchUnit stays the active unit, here and after the texture
    // uploads below; code that binds textures must select its unit first.
    glBindTexture(GL_TEXTURE_2D, 0);
    m_attachment.imageTarget = GL_TEXTURE_2D;
}

CGLSurface::CGLSurface(GLSharedPtr shared, CGLTextureBase* parent, uint32_t face, uint32_t level,
                       const SurfaceDesc& desc)
    : m_shared(std::move(shared)), m_kind(GLSurfaceKind::TextureLevel), m_desc(desc),
      m_info(GetGLFormatInfo(desc.format, false)), m_parent(parent), m_face(face), m_level(level),
      m_lockable(true)
{
    m_attachment.serial = m_shared->nextSerial++;
    // Borrowed: the texture owns this name, and it is 0 when the texture lives in memory only.
    m_attachment.texture = parent->Name();
    m_attachment.imageTarget = parent->ImageTarget(face);
    m_attachment.level = static_cast<GLint>(level);
}

CGLSurface::~CGLSurface()
{
    // Must come before the deletes, so the device lets go of the surface while its GL objects
    // still exist. A texture level stops right after: its name and pool count belong to the
    // texture.
    m_shared->SurfaceGone(m_attachment.serial);
    if (m_kind == GLSurfaceKind::TextureLevel)
        return;
    if (m_counted)
        CountPool(*m_shared, m_desc.pool, -1);
    if (!m_shared->Alive())
        return;
    if (m_attachment.texture)
        glDeleteTextures(1, &m_attachment.texture);
    if (m_attachment.renderbuffer)
        glDeleteRenderbuffers(1, &m_attachment.renderbuffer);
}

uint32_t CGLSurface::AddRef()
{
    // A level surface has no life of its own: a caller holding only the level keeps the whole
    // texture alive.
    if (m_parent)
        return m_parent->AddRefTexture();
    return ++m_refs;
}

uint32_t CGLSurface::Release()
{
    // May delete the texture and this surface with it, so no member may be touched after the call.
    if (m_parent)
        return m_parent->ReleaseTexture();
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

RenderResult CGLSurface::LockRect(LockedRect& out, const RenderRect* rect, uint32_t flags)
{
    if (m_parent)
        return m_parent->LockLevel(m_face, m_level, out, rect, flags);
    if (!m_lockable || m_locked || IsDepthFormat(m_desc.format))
        return RENDER_INVALID_CALL;
    RenderRect r;
    if (!FullRect(rect, m_desc.width, m_desc.height, r))
        return RENDER_INVALID_CALL;
    const uint32_t pitch = GetRowPitch(m_desc.format, m_desc.width);
    const uint32_t bpp = BytesPerPixel(m_desc.format);
    if (!m_memory.empty())
    {
        // Rows are a full surface row apart: with a pitch of 256 and 4 bytes a pixel, left 2 and
        // top 3 start at byte 3 * 256 + 2 * 4 = 776.
        out.pitch = static_cast<int32_t>(pitch);
        out.bits = m_memory.data() + static_cast<size_t>(r.top) * pitch +
                   static_cast<size_t>(r.left) * bpp;
    }
    else
    {
        // A lockable GPU surface: read the rectangle, write it back on unlock.
        const uint32_t w = static_cast<uint32_t>(r.right - r.left);
        const uint32_t h = static_cast<uint32_t>(r.bottom - r.top);
        // Holds only the rectangle, so the pitch returned is its own row length, not the
        // surface's. It starts zeroed, and with LOCK_DISCARD the caller sees those zeros instead
        // of the old pixels.
        m_lockBuffer.assign(static_cast<size_t>(w) * h * bpp, 0);
        if (!(flags & LOCK_DISCARD))
            ReadPixels(m_lockBuffer.data(), w * bpp, &r);
        out.pitch = static_cast<int32_t>(w * bpp);
        out.bits = m_lockBuffer.data();
    }
    m_lockRect = r;
    m_locked = true;
    return RENDER_OK;
}

RenderResult CGLSurface::UnlockRect()
{
    if (m_parent)
        return m_parent->UnlockLevel(m_face, m_level);
    if (!m_locked)
        return RENDER_INVALID_CALL;
    m_locked = false;
    // Only the read-back path has to write; a memory surface was edited in place. The whole locked
    // rectangle goes back, whether or not the caller changed it.
    if (m_memory.empty() && !m_lockBuffer.empty())
    {
        const uint32_t w = static_cast<uint32_t>(m_lockRect.right - m_lockRect.left);
        WritePixels(m_lockBuffer.data(), w * BytesPerPixel(m_desc.format), &m_lockRect);
        m_lockBuffer.clear();
    }
    return RENDER_OK;
}

bool CGLSurface::ReadPixels(uint8_t* dest, uint32_t pitch, const RenderRect* rect)
{
    if (!m_shared->Alive() || !HasGPUImage() || IsCompressedFormat(m_desc.format) || !m_info.format)
        return false;
    RenderRect r;
    if (!FullRect(rect, m_desc.width, m_desc.height, r))
        return false;
    if (!m_shared->device->BindReadSurface(this))
        return false;
    RowLength(GL_PACK_ROW_LENGTH, m_desc.format, pitch);
    glReadPixels(r.left, r.top, r.right - r.left, r.bottom - r.top, m_info.format, m_info.type,
                 dest);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return true;
}

bool CGLSurface::WritePixels(const uint8_t* src, uint32_t pitch, const RenderRect* rect)
{
    // Needs a texture: surfaces in CPU memory and depth renderbuffers return false here.
    if (!m_shared->Alive() || !m_attachment.texture || !m_info.format)
        return false;
    RenderRect r;
    if (!FullRect(rect, m_desc.width, m_desc.height, r))
        return false;
    glActiveTexture(kScratchUnit);
    // A cube face names an image, not a binding point, so the cube map is bound as a whole and the
    // face appears only in the upload call.
    const GLenum bindTarget =
        m_attachment.imageTarget == GL_TEXTURE_2D ? GL_TEXTURE_2D : GL_TEXTURE_CUBE_MAP;
    glBindTexture(bindTarget, m_attachment.texture);
    RowLength(GL_UNPACK_ROW_LENGTH, m_desc.format, pitch);
    glTexSubImage2D(m_attachment.imageTarget, m_attachment.level, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, m_info.format, m_info.type, src);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glBindTexture(bindTarget, 0);
    return true;
}

// ---- Textures ----

CGLTextureBase::CGLTextureBase(GLSharedPtr shared, GLenum target, uint32_t faces, uint32_t width,
                               uint32_t height, uint32_t levels, uint32_t usage, PixelFormat format,
                               ResourcePool pool)
    : m_shared(std::move(shared)), m_target(target), m_faces(faces), m_width(width),
      m_height(height), m_levels(levels ? levels : FullMipCount(width, height)), m_usage(usage),
      m_format(format), m_pool(pool), m_info(GetGLFormatInfo(format, m_shared->s3tc))
{
    CountPool(*m_shared, m_pool, 1);
    // Targets drawn by the GPU keep no CPU copy, which makes LevelMemory return null and locks
    // fail.
    const bool gpuOnly = (usage & (USAGE_RENDERTARGET | USAGE_DEPTHSTENCIL)) != 0;
    if (!gpuOnly)
    {
        // Memory, locks and surfaces share one index, face * m_levels + level: with 4 levels, face
        // 2 level 1 is slot 9.
        m_memory.resize(static_cast<size_t>(m_faces) * m_levels);
        for (uint32_t f = 0; f < m_faces; ++f)
            for (uint32_t l = 0; l < m_levels; ++l)
                m_memory[f * m_levels + l].assign(
                    GetLevelSize(format, LevelWidth(l), LevelHeight(l)), 0);
    }
    m_locked.assign(static_cast<size_t>(m_faces) * m_levels, false);
    m_surfaces.resize(static_cast<size_t>(m_faces) * m_levels);
    // Without a GL name the texture is plain memory; Upload and GenerateMips see the 0 and do
    // nothing.
    if (pool == ResourcePool::SystemMem || pool == ResourcePool::Scratch || !m_info.internalFormat)
        return;
    glActiveTexture(kScratchUnit);
    glGenTextures(1, &m_name);
    glBindTexture(m_target, m_name);
    // Makes a chain shorter than the full one complete for GL.
    glTexParameteri(m_target, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels - 1));
    glTexParameteriv(m_target, GL_TEXTURE_SWIZZLE_RGBA, m_info.swizzle);
    if (m_info.depth)
        glTexParameteri(m_target, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    // Every level gets its storage now, because Upload only replaces contents and needs an
    // existing image.
    for (uint32_t f = 0; f < m_faces; ++f)
        for (uint32_t l = 0; l < m_levels; ++l)
        {
            const GLsizei w = static_cast<GLsizei>(LevelWidth(l));
            const GLsizei h = static_cast<GLsizei>(LevelHeight(l));
            if (m_info.compressed)
            {
                // The zeroed CPU copy supplies both the initial blocks and their byte size. A DXT
                // format without driver support takes the other branch and gets uncompressed
                // storage.
                const std::vector<uint8_t>& zeros = m_memory[f * m_levels + l];
                glCompressedTexImage2D(ImageTarget(f), static_cast<GLint>(l), m_info.internalFormat,
                                       w, h, 0, static_cast<GLsizei>(zeros.size()), zeros.data());
            }
            else
                glTexImage2D(ImageTarget(f), static_cast<GLint>(l),
                             static_cast<GLint>(m_info.internalFormat), w, h, 0, m_info.format,
                             m_info.type, nullptr);
        }
    glBindTexture(m_target, 0);
}

CGLTextureBase::~CGLTextureBase()
{
    // The level surfaces go first, while the GL name is valid and m_shared still exists, as each
    // tells the device to forget it.
    for (auto& s : m_surfaces)
        s.reset();
    CountPool(*m_shared, m_pool, -1);
    if (m_name && m_shared->Alive())
        glDeleteTextures(1, &m_name);
}

uint32_t CGLTextureBase::LevelWidth(uint32_t level) const
{
    // Clamped because the sides run out at different levels: 64x16 at level 5 is 2 wide, and 16 >>
    // 5 = 0 becomes 1 high.
    return std::max(1u, m_width >> level);
}

uint32_t CGLTextureBase::LevelHeight(uint32_t level) const
{
    return std::max(1u, m_height >> level);
}

SurfaceDesc CGLTextureBase::LevelDesc(uint32_t level) const
{
    SurfaceDesc d;
    d.format = m_format;
    d.usage = m_usage;
    d.pool = m_pool;
    d.width = LevelWidth(level);
    d.height = LevelHeight(level);
    return d;
}

GLenum CGLTextureBase::ImageTarget(uint32_t face) const
{
    // GL numbers the six face targets consecutively from +X, so the face index must follow the GL
    // order.
    return m_target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : m_target;
}

uint32_t CGLTextureBase::ReleaseTexture()
{
    const uint32_t left = --m_refs;
    if (left == 0)
        delete this;
    return left;
}

RenderResult CGLTextureBase::CheckedLevelDesc(uint32_t level, SurfaceDesc& out) const
{
    if (level >= m_levels)
        return RENDER_INVALID_CALL;
    out = LevelDesc(level);
    return RENDER_OK;
}

CGLSurface* CGLTextureBase::Surface(uint32_t face, uint32_t level)
{
    if (face >= m_faces || level >= m_levels)
        return nullptr;
    auto& slot = m_surfaces[face * m_levels + level];
    // Made on first request and then kept until the texture dies, so asking again gives the same
    // surface.
    if (!slot)
        slot = std::make_unique<CGLSurface>(m_shared, this, face, level, LevelDesc(level));
    return slot.get();
}

uint8_t* CGLTextureBase::LevelMemory(uint32_t face, uint32_t level)
{
    if (m_memory.empty() || face >= m_faces || level >= m_levels)
        return nullptr;
    return m_memory[face * m_levels + level].data();
}

RenderResult CGLTextureBase::LockLevel(uint32_t face, uint32_t level, LockedRect& out,
                                       const RenderRect* rect, uint32_t)
{
    uint8_t* memory = LevelMemory(face, level);
    // LevelMemory has checked the range by returning null, which is why m_locked can be indexed
    // here. The lock flags are ignored: the CPU copy is handed out as it stands.
    if (!memory || m_locked[face * m_levels + level])
        return RENDER_INVALID_CALL;
    RenderRect r;
    if (!FullRect(rect, LevelWidth(level), LevelHeight(level), r))
        return RENDER_INVALID_CALL;
    const uint32_t pitch = GetRowPitch(m_format, LevelWidth(level));
    size_t offset;
    // DXT data is addressed in 4x4 blocks, so left and top are rounded down to a block. With
    // 8-byte blocks and a pitch of 128, left 8 and top 4 give 1 * 128 + 2 * 8 = 144.
    if (IsCompressedFormat(m_format))
        offset = static_cast<size_t>(r.top / 4) * pitch +
                 static_cast<size_t>(r.left / 4) * GetPixelFormatInfo(m_format).blockBytes;
    else
        offset = static_cast<size_t>(r.top) * pitch +
                 static_cast<size_t>(r.left) * BytesPerPixel(m_format);
    out.pitch = static_cast<int32_t>(pitch);
    out.bits = memory + offset;
    m_locked[face * m_levels + level] = true;
    return RENDER_OK;
}

RenderResult CGLTextureBase::UnlockLevel(uint32_t face, uint32_t level)
{
    if (face >= m_faces || level >= m_levels || !m_locked[face * m_levels + level])
        return RENDER_INVALID_CALL;
    m_locked[face * m_levels + level] = false;
    // Sends the whole level, even if only a rectangle was locked.
    Upload(face, level, LevelMemory(face, level));
    // Automatic mips follow a change of level 0 only; they are built on the GL side, and the CPU
    // copies of the lower levels stay as they were.
    if (level == 0 && (m_usage & USAGE_AUTOGENMIPMAP))
        GenerateMips();
    return RENDER_OK;
}

void CGLTextureBase::Upload(uint32_t face, uint32_t level, const uint8_t* data)
{
    if (!m_name || !data || !m_shared->Alive())
        return;
    const GLsizei w = static_cast<GLsizei>(LevelWidth(level));
    const GLsizei h = static_cast<GLsizei>(LevelHeight(level));
    glActiveTexture(kScratchUnit);
    glBindTexture(m_target, m_name);
    // Rows are read as tightly packed: three 2-byte pixels take 6 bytes, where GL's default
    // alignment of 4 would step 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (m_info.compressed)
        glCompressedTexSubImage2D(
            ImageTarget(face), static_cast<GLint>(level), 0, 0, w, h, m_info.internalFormat,
            static_cast<GLsizei>(GetLevelSize(m_format, LevelWidth(level), LevelHeight(level))),
            data);
    else if (IsCompressedFormat(m_format))
    {
        // The driver has no S3TC: decompress into the BGRA storage.
        std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
        // A 64x64 DXT1 level of 2048 bytes grows to 64 * 64 * 4 = 16384 bytes here. The CPU copy
        // stays compressed, so locks still see blocks.
        DecompressDXT(m_format, data, GetRowPitch(m_format, LevelWidth(level)), LevelWidth(level),
                      LevelHeight(level), bgra.data());
        glTexSubImage2D(ImageTarget(face), static_cast<GLint>(level), 0, 0, w, h, GL_BGRA,
                        GL_UNSIGNED_BYTE, bgra.data());
    }
    else
        glTexSubImage2D(ImageTarget(face), static_cast<GLint>(level), 0, 0, w, h, m_info.format,
                        m_info.type, data);
    glBindTexture(m_target, 0);
}

void CGLTextureBase::GenerateMips()
{
    // One level leaves nothing to build, and driver-compressed textures keep the levels that were
    // uploaded.
    if (!m_name || m_levels < 2 || m_info.compressed || !m_shared->Alive())
        return;
    glActiveTexture(kScratchUnit);
    glBindTexture(m_target, m_name);
    glGenerateMipmap(m_target);
    glBindTexture(m_target, 0);
}

CGLTexture::CGLTexture(GLSharedPtr shared, uint32_t width, uint32_t height, uint32_t levels,
                       uint32_t usage, PixelFormat format, ResourcePool pool)
    : CGLTextureBase(std::move(shared), GL_TEXTURE_2D, 1, width, height, levels, usage, format,
                     pool)
{
}

RenderResult CGLTexture::GetSurfaceLevel(uint32_t level, RefPtr<IRenderSurface>& out)
{
    CGLSurface* s = Surface(0, level);
    if (!s)
        return RENDER_INVALID_CALL;
    out = RefPtr<IRenderSurface>(s);
    return RENDER_OK;
}

RenderResult CGLTexture::LockRect(uint32_t level, LockedRect& out, const RenderRect* rect,
                                  uint32_t flags)
{
    return LockLevel(0, level, out, rect, flags);
}

RenderResult CGLTexture::UnlockRect(uint32_t level)
{
    return UnlockLevel(0, level);
}

CGLCubeTexture::CGLCubeTexture(GLSharedPtr shared, uint32_t edge, uint32_t levels, uint32_t usage,
                               PixelFormat format, ResourcePool pool)
    : CGLTextureBase(std::move(shared), GL_TEXTURE_CUBE_MAP, 6, edge, edge, levels, usage, format,
                     pool)
{
}

RenderResult CGLCubeTexture::GetCubeMapSurface(CubeFace face, uint32_t level,
                                               RefPtr<IRenderSurface>& out)
{
    // The enum value serves directly as the face index, and Surface rejects one beyond the six
    // faces.
    CGLSurface* s = Surface(static_cast<uint32_t>(face), level);
    if (!s)
        return RENDER_INVALID_CALL;
    out = RefPtr<IRenderSurface>(s);
    return RENDER_OK;
}

RenderResult CGLCubeTexture::LockRect(CubeFace face, uint32_t level, LockedRect& out,
                                      const RenderRect* rect, uint32_t flags)
{
    return LockLevel(static_cast<uint32_t>(face), level, out, rect, flags);
}

RenderResult CGLCubeTexture::UnlockRect(CubeFace face, uint32_t level)
{
    return UnlockLevel(static_cast<uint32_t>(face), level);
}

CGLTextureBase* AsGLTexture(IRenderBaseTexture* texture)
{
    if (!texture)
        return nullptr;
    // The casts go down to the interface, then to the concrete class, whose conversion to
    // CGLTextureBase adjusts the pointer to the right base. The kind is the only check, so the
    // texture must come from this backend.
    if (texture->GetKind() == ResourceKind::Texture)
        return static_cast<CGLTexture*>(static_cast<IRenderTexture*>(texture));
    if (texture->GetKind() == ResourceKind::CubeTexture)
        return static_cast<CGLCubeTexture*>(static_cast<IRenderCubeTexture*>(texture));
    return nullptr;
}

// ---- Buffers ----

CGLBuffer::CGLBuffer(GLSharedPtr shared, GLenum target, uint32_t size, uint32_t usage,
                     ResourcePool pool)
    : m_shared(std::move(shared)), m_target(target), m_size(size), m_usage(usage), m_pool(pool)
{
    CountPool(*m_shared, m_pool, 1);
    // Whether m_memory is empty later decides how a lock works: static buffers edit this copy,
    // dynamic ones map the GL buffer.
    if (!(usage & USAGE_DYNAMIC))
        m_memory.assign(size, 0);
    glGenBuffers(1, &m_name);
    // Binding an index buffer to its own target would change the bound vertex array object; this
    // target touches no such state.
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    glBufferData(GL_COPY_WRITE_BUFFER, size, m_memory.empty() ? nullptr : m_memory.data(),
                 (usage & USAGE_DYNAMIC) ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

CGLBuffer::~CGLBuffer()
{
    CountPool(*m_shared, m_pool, -1);
    if (m_shared->Alive())
    {
        // The device must drop a remembered name before it is deleted, as GL may give the same
        // name to the next buffer.
        if (m_target == GL_ELEMENT_ARRAY_BUFFER)
            m_shared->device->ForgetIndexBuffer(m_name);
        if (m_mapped)
        {
            glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
            glUnmapBuffer(GL_COPY_WRITE_BUFFER);
        }
        glDeleteBuffers(1, &m_name);
    }
}

RenderResult CGLBuffer::LockBuffer(uint32_t offset, uint32_t size, void** out, uint32_t flags)
{
    if (!out)
        return RENDER_INVALID_CALL;
    *out = nullptr;
    if (m_locked || offset > m_size || !m_shared->Alive())
        return RENDER_INVALID_CALL;
    // Zero means the rest of the buffer: of 100 bytes, offset 40 locks 60. Offset 100 is allowed
    // and locks nothing.
    if (size == 0)
        size = m_size - offset;
    // Comparing with the remainder avoids offset + size, which could wrap around in 32 bits.
    if (size > m_size - offset)
        return RENDER_INVALID_CALL;
    m_lockOffset = offset;
    m_lockSize = size;
    if (!m_memory.empty())
    {
        *out = m_memory.data() + offset;
        m_locked = true;
        return RENDER_OK;
    }
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    // Read access is added only to a plain lock, since GL refuses it together with the
    // unsynchronized and invalidate bits. A plain lock may wait for the GPU; LOCK_NOOVERWRITE
    // skips that wait, so the caller must leave ranges in use by draws alone.
    GLbitfield access = GL_MAP_WRITE_BIT;
    if (flags & LOCK_DISCARD)
    {
        // Fresh storage: draws still in flight keep the old one.
        glBufferData(GL_COPY_WRITE_BUFFER, m_size, nullptr, GL_STREAM_DRAW);
        access |= GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT;
    }
    else if (flags & LOCK_NOOVERWRITE)
        access |= GL_MAP_UNSYNCHRONIZED_BIT;
    else if (!(m_usage & USAGE_WRITEONLY))
        access |= GL_MAP_READ_BIT;
    void* p = size ? glMapBufferRange(GL_COPY_WRITE_BUFFER, offset, size, access) : nullptr;
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    // m_locked is still false here, so the caller can lock again after a failed map.
    if (size && !p)
        return RENDER_FAIL;
    m_mapped = p != nullptr;
    m_locked = true;
    // A zero-byte lock still needs a pointer the caller may compare against null.
    *out = p ? p : static_cast<void*>(&m_lockSize);
    return RENDER_OK;
}

RenderResult CGLBuffer::UnlockBuffer()
{
    if (!m_locked)
        return RENDER_INVALID_CALL;
    m_locked = false;
    // The lock ends even without a device; with nothing to upload to, that counts as success.
    if (!m_shared->Alive())
        return RENDER_OK;
    glBindBuffer(GL_COPY_WRITE_BUFFER, m_name);
    // A mapped range was written directly; otherwise just the locked bytes of the CPU copy are
    // sent, and a zero-byte lock does neither.
    if (m_mapped)
        glUnmapBuffer(GL_COPY_WRITE_BUFFER);
    else if (m_lockSize)
        glBufferSubData(GL_COPY_WRITE_BUFFER, m_lockOffset, m_lockSize,
                        m_memory.data() + m_lockOffset);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    m_mapped = false;
    return RENDER_OK;
}

CGLVertexBuffer::CGLVertexBuffer(GLSharedPtr shared, uint32_t size, uint32_t usage,
                                 uint32_t vertexFormat, ResourcePool pool)
    : CGLBuffer(std::move(shared), GL_ARRAY_BUFFER, size, usage, pool), m_vertexFormat(vertexFormat)
{
}

BufferDesc CGLVertexBuffer::GetDesc() const
{
    BufferDesc d;
    d.size = m_size;
    d.usage = m_usage;
    d.pool = m_pool;
    d.vertexFormat = m_vertexFormat;
    return d;
}

CGLIndexBuffer::CGLIndexBuffer(GLSharedPtr shared, uint32_t size, uint32_t usage, ResourcePool pool)
    : CGLBuffer(std::move(shared), GL_ELEMENT_ARRAY_BUFFER, size, usage, pool)
{
}

BufferDesc CGLIndexBuffer::GetDesc() const
{
    BufferDesc d;
    d.size = m_size;
    d.usage = m_usage;
    d.pool = m_pool;
    return d;
}

// ---- Queries ----

CGLQuery::CGLQuery(GLSharedPtr shared, QueryType type) : m_shared(std::move(shared)), m_type(type)
{
    // Event queries have no query object; Issue gives them a fence instead.
    if (type == QueryType::Occlusion)
        glGenQueries(1, &m_name);
}

CGLQuery::~CGLQuery()
{
    if (!m_shared->Alive())
        return;
    if (m_active)
        glEndQuery(GL_SAMPLES_PASSED);
    if (m_name)
        glDeleteQueries(1, &m_name);
    if (m_fence)
        glDeleteSync(m_fence);
}

RenderResult CGLQuery::Issue(uint32_t issueFlags)
{
    if (!m_shared->Alive())
        return RENDER_DEVICE_LOST;
    if (m_type == QueryType::Event)
    {
        if (!(issueFlags & ISSUE_END))
            return RENDER_INVALID_CALL;
        // Each issue starts over with a new fence, which signals once the commands before it have
        // completed.
        if (m_fence)
            glDeleteSync(m_fence);
        m_fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        m_issued = true;
        return RENDER_OK;
    }
    if (issueFlags & ISSUE_BEGIN)
    {
        // A second begin restarts the count: GL allows one active query per target, so the running
        // one has to end first.
        if (m_active)
            glEndQuery(GL_SAMPLES_PASSED);
        glBeginQuery(GL_SAMPLES_PASSED, m_name);
        m_active = true;
        // Until the matching end, GetData refuses to report.
        m_issued = false;
    }
    if (issueFlags & ISSUE_END)
    {
        if (!m_active)
            return RENDER_INVALID_CALL;
        glEndQuery(GL_SAMPLES_PASSED);
        m_active = false;
        m_issued = true;
    }
    return RENDER_OK;
}

RenderResult CGLQuery::GetData(uint32_t& result, bool flush)
{
    result = 0;
    if (!m_shared->Alive() || m_shared->device->IsLost())
        return RENDER_DEVICE_LOST;
    if (!m_issued)
        return RENDER_INVALID_CALL;
    if (m_type == QueryType::Event)
    {
        // A timeout of 0 makes this a poll. With flush the fence is sent on to the GPU, without
        // which a polling loop might never see it signal.
        const GLenum r = glClientWaitSync(m_fence, flush ? GL_SYNC_FLUSH_COMMANDS_BIT : 0, 0);
        if (r == GL_TIMEOUT_EXPIRED)
            return RENDER_FALSE;
        result = 1;
        return RENDER_OK;
    }
    GLuint ready = 0;
    // Asked first because reading GL_QUERY_RESULT before it is available would stall until the GPU
    // is done.
    glGetQueryObjectuiv(m_name, GL_QUERY_RESULT_AVAILABLE, &ready);
    if (!ready)
    {
        if (flush)
            glFlush();
        return RENDER_FALSE;
    }
    GLuint samples = 0;
    glGetQueryObjectuiv(m_name, GL_QUERY_RESULT, &samples);
    result = samples;
    return RENDER_OK;
}

} // namespace VornEngine
