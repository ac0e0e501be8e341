#pragma once

// The resources a device creates. Every one is reference counted (RenderResource.h); a lock
// must be followed by its unlock before the resource is drawn from.

#include "platform/render/RenderResource.h"
#include "platform/render/VertexFormat.h"

#include <vector>

namespace VornEngine
{

// A 2D image: a texture level, a cube face level, a render target, a depth-stencil surface,
// the back buffer or a system-memory surface.
class IRenderSurface : public IRenderResource
{
public:
    virtual SurfaceDesc GetDesc() const = 0;
    // rect null locks the whole surface. Fails for a surface that is not lockable (depth,
    // render targets that were not made lockable) and while already locked.
    virtual RenderResult LockRect(LockedRect& out, const RenderRect* rect, uint32_t flags) = 0;
    virtual RenderResult UnlockRect() = 0;
};

class IRenderBaseTexture : public IRenderResource
{
public:
    virtual uint32_t GetLevelCount() const = 0;
    // Rebuilds the lower levels from level 0 (textures made with USAGE_AUTOGENMIPMAP).
    virtual void GenerateMipSubLevels() = 0;
};

class IRenderTexture : public IRenderBaseTexture
{
public:
    virtual RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const = 0;
    virtual RenderResult GetSurfaceLevel(uint32_t level, RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult LockRect(uint32_t level, LockedRect& out, const RenderRect* rect,
                                  uint32_t flags) = 0;
    virtual RenderResult UnlockRect(uint32_t level) = 0;
};

class IRenderCubeTexture : public IRenderBaseTexture
{
public:
    virtual RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const = 0;
    virtual RenderResult GetCubeMapSurface(CubeFace face, uint32_t level,
                                           RefPtr<IRenderSurface>& out) = 0;
    virtual RenderResult LockRect(CubeFace face, uint32_t level, LockedRect& out,
                                  const RenderRect* rect, uint32_t flags) = 0;
    virtual RenderResult UnlockRect(CubeFace face, uint32_t level) = 0;
};

class IRenderVertexBuffer : public IRenderResource
{
public:
    virtual BufferDesc GetDesc() const = 0;
    // size 0 locks from offset to the end. LOCK_DISCARD hands out fresh memory (dynamic
    // buffers); LOCK_NOOVERWRITE promises not to touch what pending draws use.
    virtual RenderResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) = 0;
    virtual RenderResult Unlock() = 0;
};

// Always 16-bit indices.
class IRenderIndexBuffer : public IRenderResource
{
public:
    virtual BufferDesc GetDesc() const = 0;
    virtual RenderResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) = 0;
    virtual RenderResult Unlock() = 0;
};

class IRenderVertexLayout : public IRenderResource
{
public:
    virtual const std::vector<VertexElement>& GetElements() const = 0;
};

class IRenderQuery : public IRenderResource
{
public:
    virtual QueryType GetType() const = 0;
    // ISSUE_BEGIN or ISSUE_END (events take only the end).
    virtual RenderResult Issue(uint32_t issueFlags) = 0;
    // RENDER_OK with the result (visible pixel count of an occlusion query), RENDER_FALSE when
    // it is not ready yet, RENDER_DEVICE_LOST after a loss.
    virtual RenderResult GetData(uint32_t& result, bool flush) = 0;
};

// A vertex and pixel shader pair built from the engine's own GLSL sources (330 core, no
// version line). The vertex program writes gl_Position in the device's clip space (depth
// 0..w, y up); the backend converts it and applies clip plane 0 of the device. The fragment
// program writes "oColor", which the backend declares and alpha-tests as the device's states
// say. Inputs are named by their vertex usage and index ("POSITION0", "NORMAL0", "TEXCOORD1",
// "COLOR0"); a sampler reads the stage that the digits of its name give ("tex0" stage 0).
// Constants are set by index; their values reach the GPU at the next draw.
class IRenderShaderProgram : public IRenderResource
{
public:
    // The constant's index, -1 when the program has none of that name.
    virtual int32_t GetConstantIndex(const char* name) const = 0;
    // count floats (a float4 takes 4, a matrix 16, row-major as RenderMatrix).
    virtual RenderResult SetFloats(int32_t index, const float* values, uint32_t count) = 0;
    virtual RenderResult SetInts(int32_t index, const int32_t* values, uint32_t count) = 0;
};

} // namespace VornEngine
