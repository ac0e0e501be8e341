#pragma once

// Resources that live in plain memory: what the none and recording devices hand out. Lockable
// ones keep their contents, so tests read back what was written, cleared or copied.

#include "platform/render/RenderResources.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// Shared by a memory device and its resources, so that resources may outlive the device.
class CMemoryQuery;

struct MemoryResourceTracker
{
    uint32_t live[4] = {0, 0, 0, 0}; // by pool
    uint32_t nextId = 1;
    bool deviceLost = false;
    std::vector<CMemoryQuery*> begunQueries;
    // Receives a line per resource call (locks) while a recording device is alive.
    std::function<void(const std::string&)> recorder;

    void Record(const std::string& line)
    {
        if (recorder)
            recorder(line);
    }

    uint32_t LiveCount(ResourcePool pool) const { return live[static_cast<uint32_t>(pool)]; }
};

// The label every memory resource carries in a device's call log ("texture3", "surface5").
class CMemoryLabel
{
public:
    const std::string& GetLabel() const { return m_label; }

protected:
    std::string m_label;
};

// Counts a top-level resource against its pool for as long as it exists.
class CTrackedResource
{
public:
    CTrackedResource(std::shared_ptr<MemoryResourceTracker> tracker, ResourcePool pool,
                     bool counted);
    ~CTrackedResource();
    CTrackedResource(const CTrackedResource&) = delete;
    CTrackedResource& operator=(const CTrackedResource&) = delete;
    uint32_t Id() const { return m_id; }

private:
    std::shared_ptr<MemoryResourceTracker> m_tracker;
    ResourcePool m_pool;
    bool m_counted;
    uint32_t m_id;
};

class CMemorySurface final : public IRenderSurface, public CMemoryLabel
{
public:
    // container non-null: a level of that texture, which it keeps alive while referenced.
    CMemorySurface(const SurfaceDesc& desc, bool lockable, IRenderResource* container,
                   std::shared_ptr<MemoryResourceTracker> tracker, bool counted,
                   const std::string& label);
    ~CMemorySurface() override = default;

    uint32_t AddRef() override;
    uint32_t Release() override;
    ResourceKind GetKind() const override { return ResourceKind::Surface; }
    ResourcePool GetPool() const override { return m_desc.pool; }

    SurfaceDesc GetDesc() const override { return m_desc; }
    RenderResult LockRect(LockedRect& out, const RenderRect* rect, uint32_t flags) override;
    RenderResult UnlockRect() override;

    uint8_t* Bits() { return m_bits.data(); }
    uint32_t Pitch() const { return m_pitch; }
    bool IsLocked() const { return m_locked; }

private:
    SurfaceDesc m_desc;
    bool m_lockable;
    IRenderResource* m_container;
    CTrackedResource m_track;
    uint32_t m_refs = 0;
    bool m_locked = false;
    uint32_t m_pitch = 0;
    std::vector<uint8_t> m_bits;
};

class CMemoryTexture final : public CRefCounted<IRenderTexture>, public CMemoryLabel
{
public:
    CMemoryTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                   PixelFormat format, ResourcePool pool,
                   std::shared_ptr<MemoryResourceTracker> tracker);

    ResourceKind GetKind() const override { return ResourceKind::Texture; }
    ResourcePool GetPool() const override { return m_pool; }
    uint32_t GetLevelCount() const override { return static_cast<uint32_t>(m_levels.size()); }
    void GenerateMipSubLevels() override {}
    RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const override;
    RenderResult GetSurfaceLevel(uint32_t level, RefPtr<IRenderSurface>& out) override;
    RenderResult LockRect(uint32_t level, LockedRect& out, const RenderRect* rect,
                          uint32_t flags) override;
    RenderResult UnlockRect(uint32_t level) override;

    CMemorySurface* Level(uint32_t level)
    {
        return level < m_levels.size() ? m_levels[level].get() : nullptr;
    }

private:
    ResourcePool m_pool;
    CTrackedResource m_track;
    std::vector<std::unique_ptr<CMemorySurface>> m_levels;
};

class CMemoryCubeTexture final : public CRefCounted<IRenderCubeTexture>, public CMemoryLabel
{
public:
    CMemoryCubeTexture(uint32_t edge, uint32_t levels, uint32_t usage, PixelFormat format,
                       ResourcePool pool, std::shared_ptr<MemoryResourceTracker> tracker);

    ResourceKind GetKind() const override { return ResourceKind::CubeTexture; }
    ResourcePool GetPool() const override { return m_pool; }
    uint32_t GetLevelCount() const override { return m_levelCount; }
    void GenerateMipSubLevels() override {}
    RenderResult GetLevelDesc(uint32_t level, SurfaceDesc& out) const override;
    RenderResult GetCubeMapSurface(CubeFace face, uint32_t level,
                                   RefPtr<IRenderSurface>& out) override;
    RenderResult LockRect(CubeFace face, uint32_t level, LockedRect& out, const RenderRect* rect,
                          uint32_t flags) override;
    RenderResult UnlockRect(CubeFace face, uint32_t level) override;

    CMemorySurface* Face(CubeFace face, uint32_t level);

private:
    ResourcePool m_pool;
    uint32_t m_levelCount;
    CTrackedResource m_track;
    std::vector<std::unique_ptr<CMemorySurface>> m_surfaces; // face-major
};

// Vertex and index buffers share one implementation.
template <typename Interface, ResourceKind Kind>
class CMemoryBuffer final : public CRefCounted<Interface>, public CMemoryLabel
{
public:
    CMemoryBuffer(const BufferDesc& desc, std::shared_ptr<MemoryResourceTracker> tracker,
                  const char* prefix);

    ResourceKind GetKind() const override { return Kind; }
    ResourcePool GetPool() const override { return m_desc.pool; }
    BufferDesc GetDesc() const override { return m_desc; }
    RenderResult Lock(uint32_t offset, uint32_t size, void** out, uint32_t flags) override;
    RenderResult Unlock() override;

    const uint8_t* Bytes() const { return m_bytes.data(); }
    bool IsLocked() const { return m_locked; }

private:
    BufferDesc m_desc;
    std::shared_ptr<MemoryResourceTracker> m_tracker;
    CTrackedResource m_track;
    bool m_locked = false;
    std::vector<uint8_t> m_bytes;
};

using CMemoryVertexBuffer = CMemoryBuffer<IRenderVertexBuffer, ResourceKind::VertexBuffer>;
using CMemoryIndexBuffer = CMemoryBuffer<IRenderIndexBuffer, ResourceKind::IndexBuffer>;

class CMemoryVertexLayout final : public CRefCounted<IRenderVertexLayout>, public CMemoryLabel
{
public:
    CMemoryVertexLayout(std::vector<VertexElement> elements,
                        std::shared_ptr<MemoryResourceTracker> tracker);
    ResourceKind GetKind() const override { return ResourceKind::VertexLayout; }
    ResourcePool GetPool() const override { return ResourcePool::Managed; }
    const std::vector<VertexElement>& GetElements() const override { return m_elements; }

private:
    CTrackedResource m_track;
    std::vector<VertexElement> m_elements;
};

// Counts what the device draws between begin and end: an occlusion query reports the number
// of vertices drawn (or the value a test set), so drawn and culled can be told apart.
class CMemoryQuery final : public CRefCounted<IRenderQuery>, public CMemoryLabel
{
public:
    CMemoryQuery(QueryType type, std::shared_ptr<MemoryResourceTracker> tracker);
    ~CMemoryQuery() override;
    ResourceKind GetKind() const override { return ResourceKind::Query; }
    ResourcePool GetPool() const override { return ResourcePool::Default; }
    QueryType GetType() const override { return m_type; }
    RenderResult Issue(uint32_t issueFlags) override;
    RenderResult GetData(uint32_t& result, bool flush) override;

    // Called by the device for each draw while the query is begun.
    void CountDraw(uint32_t vertices) { m_counting += vertices; }
    bool IsBegun() const { return m_begun; }
    // A fixed result for the next GetData calls (tests).
    void SetForcedResult(uint32_t value) { m_forced = true, m_forcedValue = value; }

private:
    QueryType m_type;
    std::shared_ptr<MemoryResourceTracker> m_tracker;
    CTrackedResource m_track;
    bool m_begun = false;
    bool m_ended = false;
    uint32_t m_counting = 0;
    uint32_t m_result = 0;
    bool m_forced = false;
    uint32_t m_forcedValue = 0;
};

// Keeps the sources and the values set; its constants are the "uniform" names the sources
// declare.
class CMemoryShaderProgram final : public CRefCounted<IRenderShaderProgram>, public CMemoryLabel
{
public:
    CMemoryShaderProgram(std::string vertexSource, std::string pixelSource,
                         std::shared_ptr<MemoryResourceTracker> tracker);
    ResourceKind GetKind() const override { return ResourceKind::ShaderProgram; }
    ResourcePool GetPool() const override { return ResourcePool::Managed; }
    int32_t GetConstantIndex(const char* name) const override;
    RenderResult SetFloats(int32_t index, const float* values, uint32_t count) override;
    RenderResult SetInts(int32_t index, const int32_t* values, uint32_t count) override;

    // The values last set on a constant (ints as floats); empty when never set.
    std::vector<float> GetConstant(const std::string& name) const;

private:
    std::shared_ptr<MemoryResourceTracker> m_tracker;
    CTrackedResource m_track;
    std::vector<std::string> m_names;
    std::vector<std::vector<float>> m_values;
};

// The label of a resource made by a memory device, "null" for none, "?" for others.
std::string MemoryResourceLabel(const IRenderResource* resource);

// Copies (nearest-neighbour scaled) between two memory surfaces of one format; compressed
// formats copy whole blocks at equal sizes only.
RenderResult CopyMemorySurface(CMemorySurface& source, const RenderRect* sourceRect,
                               CMemorySurface& dest, const RenderRect* destRect);

// Fills a rectangle with a colour converted to the surface's format.
void FillMemorySurface(CMemorySurface& surface, const RenderRect* rect, RenderColor color);

} // namespace VornEngine
