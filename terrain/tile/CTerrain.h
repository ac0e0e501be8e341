#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/attributes/AttributeFields.h"
#include "platform/math/ShapeBox.h"
#include "platform/math/Vector.h"
#include "platform/render/RenderResources.h"
#include "terrain/texture/TextureCell.h"
#include "terrain/tile/TerrainBlock.h"
#include "terrain/tile/TerrainStrips.h"

namespace VornEngine
{

class CVornFile;
class CEffectFile;
struct CShapeAABB;
struct CShapeFrustum;
struct Matrix4;
class IRenderDevice;
class TerrainBrush;
class TextureEntity;

// One square terrain tile: its vertex grid and block quadtree, holes, texture cells with
// their detail layers, and the files that tie it to disk (configuration, elevation, mask,
// on-load script). Inside the tile a vertex is (x, y, elevation) with x, y the world x, z
// relative to the tile origin; every public query that says "world" takes world x and z.
class CTerrain : public IAttributeFields
{
public:
    enum ModifiedBits : uint32_t
    {
        kModifiedMask = 1,
        kModifiedElevation = 2,
        kModifiedElevationPath = 4,
        kModifiedConfig = 8,
        kModifiedOnload = 0x10,
        kModifiedAll = 0xffff,
    };
    static constexpr float kDefaultSize = 533.3333f;
    static constexpr int kHoleScale = 2;
    // The effect library's technique handle of terrain drawing.
    static constexpr int kTerrainHandle = 17;

    CTerrain() : CTerrain(5000, 0, 0) {}
    CTerrain(int stripBudget, float originX, float originZ);
    ~CTerrain() override;

    // Attribute fields.
    int GetAttributeClassID() override { return 11; }
    const char* GetAttributeClassName() override { return "CTerrain"; }
    void RegisterFields(CAttributeClass* attributeClass, bool override) override;
    bool IsModified() override { return m_modified != 0; }
    void SetModified(bool modified) override
    {
        m_modified = modified ? uint32_t(kModifiedAll) : 0u;
    }
    bool InvokeEditor(int fieldIndex, const std::string& parameters) override;

    // Loading and saving. LoadFromConfigFile throws TerrainException for elevation and texture
    // size errors; a missing, empty or malformed file returns false with the tile empty.
    bool LoadFromConfigFile(const std::string& file, float sizeOverride = 0,
                            const std::string& directory = std::string());
    // The same from the configuration's text; file names the configuration.
    bool LoadFromConfigText(const std::string& file, const char* text, size_t size,
                            float sizeOverride = 0, const std::string& directory = std::string());
    // Writes what is modified under the world's names; false unless the tile has a block tree
    // and is modified. The modified bits stay.
    bool SaveToFile(const char* configName = nullptr);
    // Empty name: the configuration file. Writes the elevation first, so that the constant
    // "ElevScale = 1.0" and "Swapvertical = 1" lines hold.
    bool SaveConfigFile(const std::string& name);
    bool SaveElevation(const std::string& name);
    bool SaveMaskFile(const std::string& name);
    // Reads a mask file into the texture set and the cells; false (layers dropped) when it is
    // damaged.
    bool LoadMaskFile(const std::string& name);
    // The same from the file's bytes; name only names the file in messages.
    bool LoadMaskData(const std::string& name, const uint8_t* data, size_t size);
    // Runs the on-load script and tells the scene the tile's area.
    void OnLoad();
    void Cleanup();

    void SetContentModified(bool on, uint32_t bits);
    uint32_t GetModifiedBits() const { return m_modified; }

    // Lattice position and origin.
    void SetTileIndex(int i, int j);
    void GetTileIndex(int& i, int& j) const;
    void SetOrigin(float x, float z);
    float GetOriginX() const { return m_originX; }
    float GetOriginZ() const { return m_originZ; }

    // The vertex grid: 2^k + 1 samples a side are used as they are, 2^k are padded by one
    // row and column; anything else throws TerrainException. Elevations are scaled.
    void SetElevationData(const float* samples, int width, int height, float size, float scale);
    void BuildBlocks();
    void UpdateBlockElevation(int vertex);
    void UpdateHoles();
    bool IsEmpty() const { return m_blocks.empty(); }
    int GetGridWidth() const { return m_width; }
    int GetGridHeight() const { return m_height; }
    int GetVertexCount() const { return m_width * m_height; }
    const std::vector<float>& GetVertices() const { return m_vertices; }
    const TerrainBlock* GetRootBlock() const { return m_blocks.empty() ? nullptr : &m_blocks[0]; }
    int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }
    std::vector<uint8_t>& GetEnabledFlags() { return m_enabled; }
    float GetVertexSpacing() const { return m_spacing; }
    float GetSize() const { return m_size; }
    float GetHighestElevation() const { return m_highest; }
    int GetMaxBlockSize() const { return m_maxBlockSize; }
    void SetMaxBlockSize(int size) { m_maxBlockSize = size; }
    float GetDetailThreshold() const { return m_detailThreshold; }
    // At most 50.
    void SetDetailThreshold(float threshold);
    float GetHighResRadius() const { return m_highResRadius; }
    void SetHighResRadius(float radius) { m_highResRadius = radius; }

    // Queries in world x and z. GetElevation is 0 outside the tile and -1e9 in a hole.
    float GetElevation(float x, float z) const;
    // The normal in tile axes (x, z, elevation); (0, 0, 1) outside.
    void GetNormal(float x, float z, float& nx, float& ny, float& nz) const;
    // origin and direction in tile axes (x, z, elevation), origin in world units; the
    // distance along the normalised direction, -1 without a hit.
    float IntersectRay(const Vector3& origin, const Vector3& direction, Vector3& hit) const;
    // The same in tile coordinates.
    float GetElevationLocal(float x, float y) const;
    void GetNormalLocal(float x, float y, float& nx, float& ny, float& nz) const;

    // Holes, in tile coordinates: cells of kHoleScale x kHoleScale grid squares.
    void SetHole(float x, float y, bool hole);
    bool IsHole(float x, float y) const;
    bool HasHoles() const { return !m_holes.empty(); }

    // Vertex access for editing (tile coordinates for the index lookup).
    int GetVertexIndex(float x, float y) const;
    float GetVertexElevation(int index) const;
    void SetVertexElevation(int index, float value, bool refresh);
    // World x and z.
    void SetVertexElevation(float x, float z, float value, bool refresh);
    // After an edit: block ranges, highest elevation and normals refreshed.
    void RefreshGeometry();

    // The high-detail box of the last tessellation moved by the origin.
    CShapeBox GetBoundingBox() const;
    CShapeBox& GetHighDetailBox() { return m_highDetailBox; }
    float GetLowestVisibleElevation() const { return m_lowestVisible; }
    void SetLowestVisibleElevation(float value) { m_lowestVisible = value; }
    // Vertex normals (three floats a vertex) while lighting is on.
    void ComputeNormals(bool recompute);
    const std::vector<float>& GetNormals() const { return m_normals; }

    // Texture cells.
    bool SetMainTexture(const std::string& file, int columns = 8, int rows = 8);
    // From 3-byte pixels; throws TerrainException for sizes below 257 or not powers of 2.
    void SetMainTexture(const uint8_t* pixels, int width, int height);
    void SetCommonTexture(const std::string& file);
    void SetCommonTexture(std::unique_ptr<TerrainTexture> texture)
    {
        m_commonTexture = std::move(texture);
    }
    void CreateTextureCells(int columns, int rows);
    int GetCellIndex(float x, float y) const;
    // Cell column and row and the fractions inside it, tile coordinates; false outside.
    bool GetCellAt(float x, float y, int& column, int& row, float& fx, float& fy) const;
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    int GetCellsPerRow() const { return m_cellsPerRow; }
    int GetCellsPerColumn() const { return m_cellsPerColumn; }
    float GetCellWidth() const { return m_cellWidth; }
    float GetCellHeight() const { return m_cellHeight; }
    TextureCell* GetCell(int index) const;
    TextureCell* GetCell(int column, int row) const;
    TextureSet& GetTextureSet() { return m_textureSet; }
    TerrainTexture* GetCommonTexture() const { return m_commonTexture.get(); }
    // The mask of the cell's layer for the texture index (-1: the base layer), made when
    // missing; null outside the grid.
    uint8_t* GetCellLayerMask(int column, int row, int textureIndex, int& width, int& height);
    void UpdateCellTexture(int column, int row, int textureIndex);
    const std::map<std::string, std::array<int, 3>>& GetPendingCellUpdates() const
    {
        return m_pendingUpdates;
    }
    void PaintCell(const TerrainBrush& brush, int textureIndex, int column, int row, int pixelX,
                   int pixelY);
    // Paints the brush with the texture (null: the base layer) at world (x, z).
    void Paint(TextureEntity* texture, float radius, float factor, float intensity, bool erase,
               float x, float z);
    // Replaces detail texture index of the set; false outside the set.
    bool ReplaceDetailTexture(int index, TextureEntity* texture, const std::string& fileName);
    void SetMainTextureFile(const std::string& file);
    void SetCommonTextureFile(const std::string& file);

    // File names.
    const std::string& GetConfigFile() const { return m_configFile; }
    void SetConfigFile(const std::string& file) { m_configFile = file; }
    const std::string& GetMainTextureFile() const { return m_mainTextureFile; }
    const std::string& GetCommonTextureFile() const { return m_commonTextureFile; }
    const std::string& GetOnloadScript() const { return m_onloadScript; }
    const std::string& GetElevFile() const { return m_heightmapFile; }

    // Neighbour links by direction code 0..7 (set by the lattice).
    void SetNeighbour(int direction, CTerrain* tile);
    CTerrain* GetNeighbour(int direction) const;

    // Tessellation for the view of TerrainView: block decisions, fans, then the buffer;
    // 2 x the strips used. A lattice runs the steps itself so that neighbours can exchange
    // their edge flags between DecideBlocks and BuildFans.
    int Tessellate();
    void DecideBlocks();
    // ORs the enabled flags of the edge (or corner) shared with the neighbour in direction
    // code side (0 +j, 1 +i+j, 2 +i, ... 7 -i+j) into this tile's.
    void SetEdgeFromNeighbour(const CTerrain* neighbour, int side);
    void BuildFans();
    // The per-cell runs, then (with a device) the vertex buffer: a triangle list, 40 bytes a
    // vertex with lighting (format 0x212), else 28 (0x202).
    void RebuildBuffer();
    // Draws the buffer cell by cell; rebuilds it first when it is missing or empty.
    void Render();
    IRenderVertexBuffer* GetVertexBuffer() const { return m_buffer.Get(); }
    static uint32_t VertexStride(bool lit);
    static uint32_t VertexFormatCode(bool lit);
    // Tile coordinates to screen pixels (x, y) and depth; false when the point lies in or
    // behind the eye plane.
    bool ProjectToScreen(float x, float y, float elevation, Vector3& screen) const;
    // Boxes in tile axes (x, y, elevation).
    bool IsBlockVisible(const CShapeBox& box) const;
    bool IsEyeNear(const CShapeBox& box) const;
    int GetStripCount() const { return static_cast<int>(m_stripCount); }
    int GetFanCount() const { return static_cast<int>(m_fanCount); }
    const BlockStrip& GetStrip(int index) const { return m_strips[index]; }
    const BlockFan& GetFan(int index) const { return m_fans[index]; }
    // The vertex indices of every triangle drawn, three a triangle: enabled strips, then fans.
    void GetTriangles(std::vector<int32_t>& out) const;
    int GetTriangleCount() const { return m_triangleCount; }
    const Vector3& GetRenderOffset() const { return m_renderOffset; }
    // The buffer's triangles of one cell (-1: the strips and fans outside every cell).
    struct CellRun
    {
        int first = 0;
        int count = 0;
    };
    const std::map<int, CellRun>& GetCellRuns() const { return m_cellRuns; }

    // Shadow-receiver boxes in render-relative world axes, optionally transformed: a block
    // wholly inside the volume, or no larger than minBlockSize, or met once maxCount boxes are
    // listed, gives its box; one the volume cuts gives its children's.
    void GetBoundingBoxes(std::vector<CShapeAABB>& boxes, const Matrix4* transform,
                          const CShapeFrustum& frustum, size_t maxCount, int minBlockSize) const;

    // "(i,j)=triangles" for the lattice's listing; empty without triangles.
    std::string GetRenderStats() const;
    void SetTriangleCount(int count) { m_triangleCount = count; }
    // Releases the vertex buffer and every device texture; the next draw makes them again.
    void InvalidateDeviceObjects();
    void DeleteDeviceObjects() { InvalidateDeviceObjects(); }

private:
    void FreeGrid();
    void BuildBlock(TerrainBlock& block, int home, int stride, size_t& next);
    void ComputeBlockRange(TerrainBlock& block);
    bool UpdateBlockRangeAt(TerrainBlock& block, int column, int row);
    void UpdateHoles(TerrainBlock& block);
    CShapeBox BlockBox(const TerrainBlock& block) const;
    // True when the block is refined (its children are to be decided).
    bool DecideBlock(TerrainBlock& block);
    BlockStrip& AddStrip();
    void DrawBlockStrip(TerrainBlock& block);
    void DrawLeafFull(TerrainBlock& block);
    void StitchBlock(const TerrainBlock& block, std::vector<int32_t>& border);
    void AddFan(const TerrainBlock& block, const std::vector<int32_t>& border);
    // The cell index of a point with its column and row (left alone outside every cell).
    int AssignCell(float x, float y, float& column, float& row) const;
    void WriteVertices(float* out, bool lit) const;
    void RenderFixedFunction(IRenderDevice* device);
    void RenderEffect(IRenderDevice* device, CEffectFile& effect);
    // A mask that keeps the whole base texture, for cells without a base layer.
    TerrainTexture* GetEmptyLayerMask();
    bool RayBlock(const TerrainBlock& block, const Vector3& o, const Vector3& d, float& best,
                  Vector3& hit) const;
    bool RaySquare(int column, int row, const Vector3& o, const Vector3& d, float& best,
                   Vector3& hit) const;
    int HoleCell(float x, float y) const;
    bool ReadConfig(CVornFile& file, struct TileConfig& config);
    DetailLayer* CellLayer(TextureCell& cell, int textureIndex, bool create);
    std::vector<TextureCell*> CellPointers();
    void ClearLayers();
    std::string ConfigText() const;
    // Writes the scene's objects as the on-load script; true when its name changed.
    bool SaveOnloadScript(const std::string& config);

    std::string m_configFile, m_mainTextureFile, m_commonTextureFile, m_onloadScript,
        m_heightmapFile;
    CShapeBox m_highDetailBox;
    int m_width = 0, m_height = 0;
    float m_highResRadius = 50.0f, m_detailThreshold = 10.0f, m_spacing = 0;
    std::vector<TerrainBlock> m_blocks; // the root first; children side by side
    TerrainBlock* m_root = nullptr;
    std::vector<uint8_t> m_enabled;
    std::vector<uint8_t> m_holes;
    int m_holeColumns = 0, m_holeRows = 0;
    std::vector<float> m_vertices;
    std::vector<std::unique_ptr<TextureCell>> m_cells;
    float m_cellWidth = 0, m_cellHeight = 0;
    int m_cellsPerRow = 0, m_cellsPerColumn = 0, m_cellTextureSize = 0;
    std::unique_ptr<TerrainTexture> m_commonTexture;
    int m_maxBlockSize = 8;
    float m_highest = -10000.0f, m_originX = 0, m_originZ = 0;
    int m_tileI = 0, m_tileJ = 0;
    float m_size = 0;
    TextureSet m_textureSet;
    std::vector<float> m_normals;
    uint32_t m_stripBudget = 0;
    int m_mainTextureWidth = 0, m_mainTextureHeight = 0;
    std::map<std::string, std::array<int, 3>> m_pendingUpdates;
    float m_lowestVisible = 1e9f;
    uint32_t m_modified = 0;
    std::array<CTerrain*, 8> m_neighbours{};
    int m_triangleCount = 0;
    std::vector<BlockStrip> m_strips;
    std::vector<BlockFan> m_fans;
    size_t m_stripCount = 0, m_fanCount = 0;
    Vector3 m_renderOffset;
    float m_eyeX = 0, m_eyeY = 0;
    std::map<int, CellRun> m_cellRuns;
    RefPtr<IRenderVertexBuffer> m_buffer;
    uint32_t m_bufferBytes = 0;
    bool m_bufferLit = false;
    std::unique_ptr<TerrainTexture> m_emptyMask;
};

} // namespace VornEngine
