#pragma once

// GL objects behind the device's resources. Internal to the GL backend.

#include "platform/render/RenderResources.h"
#include "platform/render_gl/GLFormats.h"
#include "platform/render_gl/GLShared.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace VornEngine
{

class CGLTextureBase;

// Where a surface's pixels live on the GPU, for framebuffers and copies.
struct GLAttachment
{
    GLuint texture = 0;     // texture name, or 0
    GLenum imageTarget = 0; // GL_TEXTURE_2D or a cube face
    GLint level = 0;
    GLuint renderbuffer = 0; // renderbuffer name, or 0
    uint64_t serial = 0;
    bool IsSet() const { return texture || renderbuffer; }
};

enum class GLSurfaceKind
{
    TextureLevel, // a level (or cube face level) of a texture; shares its reference count
    RenderTarget,
    DepthStencil,
    BackBuffer,
    Offscreen, // plain surface: in memory (system, scratch) or a GL texture (default pool)
};

class CGLSurface final : public IRenderSurface
{
public:
    // A standalone surface.
    // `counted` false for the device's own back buffer and depth buffer, which a reset
    // replaces itself.
    CGLSurface(GLSharedPtr shared, GLSurfaceKind kind, const SurfaceDesc& desc, bool lockable,
               bool counted = true);
    // A level of a texture (face 0 for 2D textures).
    CGLSurface(GLSharedPtr shared, CGLTextureBase* parent, uint32_t face, uint32_t level,
               const SurfaceDesc& desc);
    ~CGLSurface() override;

    uint32_t AddRef() override;
    uint32_t Release() override;
    ResourceKind GetKind() const override { return ResourceKind::Surface; }
    ResourcePool GetPool() const override { return m_desc.pool; }
    SurfaceDesc GetDesc() const override { return m_desc; }
    RenderResult LockRect(LockedRect& out, const RenderRect* rect, uint32_t flags) override;
    RenderResult UnlockRect() override;

    GLSurfaceKind Kind() const { return m_kind; }
    const GLAttachment& Attachment() const { return m_attachment; }
    bool HasGPUImage() const { return m_attachment.IsSet(); }
    CGLTextureBase* Parent() const { return m_parent; }
    // Memory image of an in-memory surface (row pitch GetRowPitch), else null.
    uint8_t* Memory() { return m_memory.empty() ? nullptr : m_memory.data(); }
    // Reads the GPU image into `dest` (rows top first, pitch bytes apart).
    bool ReadPixels(uint8_t* dest, uint32_t pitch, const RenderRect* rect);
    // Writes `src` into the GPU image.
    bool WritePixels(const uint8_t* src, uint32_t pitch, const RenderRect* rect);

private:
    GLSharedPtr m_shared;
    GLSurfaceKind m_kind;
    SurfaceDesc m_desc;
    GLFormatInfo m_info;
    CGLTextureBase* m_parent = nullptr;
    uint32_t m_face = 0, m_level = 0;
    bool m_lockable = false;
    bool m_counted = true;
    bool m_locked = false;
    RenderRect m_lockRect;
    std::vector<uint8_t> m_memory;     // in-memory surfaces
    std::vector<uint8_t> m_lockBuffer; // GPU surfaces while locked
    GLAttachment m_attachment;
    std::atomic<uint32_t> m_refs{0};
};

// 2D and cube textures: a GL texture, and for lockable pools a memory copy of every level
// that locks write into and unlocks upload from.
class CGLTextureBase
{
public:
    CGLTextureBase(GLSharedPtr shared, GLenum target, uint32_t faces, uint32_t width,
                   uint32_t height, uint32_t levels, uint32_t usage, PixelFormat format,
                   ResourcePool pool);
    virtual ~CGLTextureBase();

    bool Valid() const
    {
        return m_name != 0 || m_pool == ResourcePool::SystemMem || m_pool == ResourcePool::Scratch;
    }
    GLuint Name() const { return m_name; }
    GLenum Target() const { return m_target; }
    uint32_t Levels() const { return m_levels; }
    PixelFormat Format() const { return m_format; }
    uint32_t Usage() const { return m_usage; }
    ResourcePool Pool() const { return m_pool; }
    uint32_t LevelWidth(uint32_t level) const;
    uint32_t LevelHeight(uint32_t level) const;
    SurfaceDesc LevelDesc(uint32_t level) const;
    CGLSurface* Surface(uint32_t face, uint32_t level);
    GLenum ImageTarget(uint32_t face) const;

    RenderResult LockLevel(uint32_t face, uint32_t level, LockedRect& out, const RenderRect* rect,
                           uint32_t flags);
    RenderResult UnlockLevel(uint32_t face, uint32_t level);
    // Memory copy of a level (null for GPU-only textures).
    uint8_t* LevelMemory(uint32_t face, uint32_t level);
    // Uploads a memory image (rows top first, the format's pitch) into a level.
    void Upload(uint32_t face, uint32_t level, const uint8_t* data);
    void GenerateMips();

    // Reference count shared with the texture's level surfaces.
    uint32_t AddRefTexture() { return ++m_refs; }
    uint32_t ReleaseTexture();
    RenderResult CheckedLevelDesc(uint32_t level, SurfaceDesc& out) const;

protected:
    GLSharedPtr m_shared;
    GLenum m_target;
    uint32_t m_faces, m_width, m_height, m_levels, m_usage;
    PixelFormat m_format;
    ResourcePool m_pool;
    GLFormatInfo m_info;
    GLuint m_name = 0;
    std::vector<std::vector<uint8_t>> m_memory; // face * levels + level
    std::vector<std::unique_ptr<CGLSurface>> m_surfaces;
    std::vector<bool> m_locked;
    std::atomic<uint32_t> m_refs{0};
};

class CGLTexture final : public IRenderTexture, public CGLTextureBase
{
public:
    CGLTexture(GLSharedPtr shared, uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
               PixelFormat format, ResourcePool pool);
    uint32_t AddRef() override { return AddRefTexture(); }
    uint32_t Release() override { return ReleaseTexture(); }
    ResourceKind GetKind() const override { return ResourceKind::Texture; }
    ResourcePool GetPool() const override { return m_pool; }
    uint32_t GetLevelCount() const override { return m_levels; }
    void GenerateMipSubLevels() override { GenerateMips(); }
    RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const override
    {
        return CheckedLevelDesc(level, out);
    }
    RenderResult GetSurfaceLevel(uint32_t level, RefPtr<IRenderSurface>& out) override;
    RenderResult LockRect(uint32_t level, LockedRect& out, const RenderRect* rect,
                          uint32_t flags) override;
    RenderResult UnlockRect(uint32_t level) override;
};

class CGLCubeTexture final : public IRenderCubeTexture, public CGLTextureBase
{
public:
    CGLCubeTexture(GLSharedPtr shared, uint32_t edge, uint32_t levels, uint32_t usage,
                   PixelFormat format, ResourcePool pool);
    uint32_t AddRef() override { return AddRefTexture(); }
    uint32_t Release() override { return ReleaseTexture(); }
    ResourceKind GetKind() const override { return ResourceKind::CubeTexture; }
    ResourcePool GetPool() const override { return m_pool; }
    uint32_t GetLevelCount() const override { return m_levels; }
    void GenerateMipSubLevels() override { GenerateMips(); }
    RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const override
    {
        return CheckedLevelDesc(level, out);
    }
    RenderResult GetCubeMapSurface(CubeFace face, uint32_t level,
                                   RefPtr<IRenderSurface>& out) override;
    RenderResult LockRect(CubeFace face, uint32_t level, LockedRect& out, const RenderRect* rect,
                          uint32_t flags) override;
    RenderResult UnlockRect(CubeFace face, uint32_t level) override;
};

// The GL texture behind a device texture, or null.
CGLTextureBase* AsGLTexture(IRenderBaseTexture* texture);

// Vertex and index buffers. Dynamic buffers map the GL buffer (discard orphans it, no-overwrite
// maps unsynchronised); static ones keep a memory copy and upload the locked range on unlock.
class CGLBuffer
{
public:
    CGLBuffer(GLSharedPtr shared, GLenum target, uint32_t size, uint32_t usage, ResourcePool pool);
    virtual ~CGLBuffer();
    bool Valid() const { return m_name != 0; }
    GLuint Name() const { return m_name; }
    uint32_t Size() const { return m_size; }
    RenderResult LockBuffer(uint32_t offset, uint32_t size, void** out, uint32_t flags);
    RenderResult UnlockBuffer();
    bool IsLocked() const { return m_locked; }

protected:
    GLSharedPtr m_shared;
    GLenum m_target;
    uint32_t m_size, m_usage;
    ResourcePool m_pool;
    GLuint m_name = 0;
    bool m_locked = false;
    bool m_mapped = false;
    uint32_t m_lockOffset = 0, m_lockSize = 0;
    std::vector<uint8_t> m_memory;
};

class CGLVertexBuffer final : public CRefCounted<IRenderVertexBuffer>, public CGLBuffer
{
public:
    CGLVertexBuffer(GLSharedPtr shared, uint32_t size, uint32_t usage, uint32_t vertexFormat,
                    ResourcePool pool);
    ResourceKind GetKind() const override { return ResourceKind::VertexBuffer; }
    ResourcePool GetPool() const override { return m_pool; }
    BufferDesc GetDesc() const override;
    RenderResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override
    {
        return LockBuffer(offset, size, out, flags);
    }
    RenderResult Unlock() override { return UnlockBuffer(); }

private:
    uint32_t m_vertexFormat;
};

class CGLIndexBuffer final : public CRefCounted<IRenderIndexBuffer>, public CGLBuffer
{
public:
    CGLIndexBuffer(GLSharedPtr shared, uint32_t size, uint32_t usage, ResourcePool pool);
    ResourceKind GetKind() const override { return ResourceKind::IndexBuffer; }
    ResourcePool GetPool() const override { return m_pool; }
    BufferDesc GetDesc() const override;
    RenderResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override
    {
        return LockBuffer(offset, size, out, flags);
    }
    RenderResult Unlock() override { return UnlockBuffer(); }
};

class CGLVertexLayout final : public CRefCounted<IRenderVertexLayout>
{
public:
    explicit CGLVertexLayout(std::vector<VertexElement> elements) : m_elements(std::move(elements))
    {
    }
    ResourceKind GetKind() const override { return ResourceKind::VertexLayout; }
    ResourcePool GetPool() const override { return ResourcePool::Managed; }
    const std::vector<VertexElement>& GetElements() const override { return m_elements; }

private:
    std::vector<VertexElement> m_elements;
};

class CGLQuery final : public CRefCounted<IRenderQuery>
{
public:
    CGLQuery(GLSharedPtr shared, QueryType type);
    ~CGLQuery() override;
    ResourceKind GetKind() const override { return ResourceKind::Query; }
    ResourcePool GetPool() const override { return ResourcePool::Default; }
    QueryType GetType() const override { return m_type; }
    RenderResult Issue(uint32_t issueFlags) override;
    RenderResult GetData(uint32_t& result, bool flush) override;

private:
    GLSharedPtr m_shared;
    QueryType m_type;
    GLuint m_name = 0;
    GLsync m_fence = nullptr;
    bool m_active = false;
    bool m_issued = false;
};

} // namespace VornEngine
