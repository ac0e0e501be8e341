// A tile's texture cells: the main texture cut into cells, the common texture, detail layers
// and the brush that paints their masks.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/assets/WorldAssetManager.h"
#include "core/files/CVornFile.h"
#include "core/globals/EngineGlobals.h"
#include "platform/image/Image.h"
#include "platform/image/ImageOps.h"
#include "platform/log/OutputLog.h"
#include "terrain/TerrainException.h"
#include "terrain/TerrainSettings.h"
#include "terrain/texture/TerrainBrush.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/tile/TerrainAssets.h"

namespace VornEngine
{
namespace
{
// n & (n - 1) clears the lowest set bit: 256 & 255 is 0, while 384 & 383 leaves 256. The first
// test keeps 0 and negative numbers out.
bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace

TextureEntity* LoadTerrainTextureAsset(const std::string& fileName)
{
    WorldAssetManager* manager = EngineGlobals::GetAssetManager();
    if (manager == nullptr || fileName.empty())
        return nullptr;
    TextureEntity* texture = manager->LoadTexture(fileName, fileName, TextureEntity::KIND_FILE);
    // The reference from LoadTexture is dropped at once, so callers borrow the pointer and must
    // not release it themselves.
    if (texture != nullptr)
        texture->Release();
    return texture;
}

void CTerrain::CreateTextureCells(int columns, int rows)
{
    // The old cells go before the check, so a refused grid leaves the tile with no cells and both
    // counts at 0. Callers recognise failure by that. Queued updates name cells by column and row
    // and would be meaningless for a new grid.
    m_cells.clear();
    m_pendingUpdates.clear();
    m_cellsPerRow = m_cellsPerColumn = 0;
    if (columns < 1 || rows < 1 || columns > 256 || rows > 256 || m_width < columns + 1 ||
        m_height < rows + 1)
    {
        OutputLog("error: a terrain tile of %d vertices a side cannot hold %d x %d texture "
                  "cells\n",
                  m_width, columns, rows);
        return;
    }
    m_cellsPerRow = columns;
    m_cellsPerColumn = rows;
    // Vertices along one cell, both edges included and rounded up: 257 vertices in 8 columns give
    // (257 + 7) / 8 = 33, which is 32 grid squares. A block limit of 64 would then drop to 32.
    const int n = (m_width + columns - 1) / columns;
    if (m_maxBlockSize > n)
        m_maxBlockSize = n - 1;
    const int nRows = (m_height + rows - 1) / rows;
    m_cellWidth = m_spacing * (n - 1);
    m_cellHeight = m_spacing * (nRows - 1);
    m_cells.resize(static_cast<size_t>(columns) * rows);
    for (size_t k = 0; k < m_cells.size(); ++k)
    {
        m_cells[k] = std::make_unique<TextureCell>();
        m_cells[k]->index = static_cast<int>(k);
    }
}

// A false result can leave two states: no cells when the grid was refused, or cells without base
// textures when the file was missing, undecodable or of the wrong size. The file name is stored in
// either case.
bool CTerrain::SetMainTexture(const std::string& file, int columns, int rows)
{
    m_mainTextureFile = file;
    CreateTextureCells(columns, rows);
    if (m_cells.empty())
        return false;
    CVornFile in;
    const std::string& directory = TerrainSettings::GetInstance().GetTerrainDirectory();
    // The name is tried as given first, then behind the terrain directory. The two are joined
    // without a separator, so the directory has to end in one.
    if (file.empty() || !(in.OpenFile(file.c_str()) ||
                          (!directory.empty() && in.OpenFile((directory + file).c_str()))))
    {
        if (!file.empty())
            OutputLog("warning: terrain base texture not found: %s\n", file.c_str());
        return false;
    }
    Image decoded, converted;
    std::string error;
    if (!DecodeImage(reinterpret_cast<const uint8_t*>(in.getBuffer()), in.getSize(), decoded,
                     &error) ||
        (decoded.format != PixelFormat::A8R8G8B8 && !ConvertToArgb(decoded, converted)))
    {
        OutputLog("error: terrain base texture cannot be decoded: %s\n", file.c_str());
        return false;
    }
    Image& argb = decoded.format == PixelFormat::A8R8G8B8 ? decoded : converted;
    const int width = static_cast<int>(argb.width), height = static_cast<int>(argb.height);
    // The textureBorder setting waives only the power of 2 rule; the image must still be square.
    if (!TerrainSettings::GetInstance().textureBorder &&
        (!IsPowerOfTwo(width) || !IsPowerOfTwo(height)))
    {
        OutputLog("terrain base texture should be power of 2 in both width and height: %s\n",
                  file.c_str());
        return false;
    }
    // An image narrower than the number of cells a row would give cells of 0 pixels.
    if (width != height || width < m_cellsPerRow)
    {
        OutputLog("error: terrain base texture must be square: %s\n", file.c_str());
        return false;
    }
    m_mainTextureWidth = width;
    m_mainTextureHeight = height;
    const int cellPixels = width / m_cellsPerRow;
    m_cellTextureSize = cellPixels;
    // The cells are views of the decoded image (colour bytes b, g, r; the fourth is unused).
    auto image = std::make_shared<const std::vector<uint8_t>>(std::move(argb.data[0]));
    // Each cell gets an offset into the shared image plus the full image width as its row pitch.
    // With 1024 pixels and 8 cells a row, a cell has 128 pixels, and column 3, row 2 starts at (2
    // x 128 x 1024 + 3 x 128) x 4 = 1050112 bytes. The height test stops rows that would reach
    // past the image when there are more rows than columns.
    for (int row = 0; row < m_cellsPerColumn && (row + 1) * cellPixels <= height; ++row)
        for (int column = 0; column < m_cellsPerRow; ++column)
            GetCell(column, row)->baseTexture = std::make_unique<TerrainTexture>(
                image, (static_cast<size_t>(row) * cellPixels * width + column * cellPixels) * 4,
                cellPixels, cellPixels, width, 4);
    return true;
}

void CTerrain::SetMainTexture(const uint8_t* pixels, int width, int height)
{
    if (width <= 256 || height <= 256)
        throw TerrainException("The overall terrain texture must be > 256 in both width and "
                               "height");
    // Without blocks the cells are dropped and the power of 2 rule is not applied, but the minimum
    // size above still is.
    if (TerrainSettings::GetInstance().noBlocks)
    {
        m_cells.clear();
        return;
    }
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
        throw TerrainException("The texture is NOT a power of 2 in both width and height.\n"
                               "Textures must be a power of 2 in both width and height.");
    // Cells here are fixed at 256 pixels, so 1024 x 512 gives 4 columns and 2 rows. If the vertex
    // grid cannot hold them, both counts are 0 and the loops below do nothing.
    CreateTextureCells(width / 256, height / 256);
    for (int row = 0; row < m_cellsPerColumn; ++row)
        for (int column = 0; column < m_cellsPerRow; ++column)
            GetCell(column, row)->baseTexture = std::make_unique<TerrainTexture>(
                pixels + (static_cast<size_t>(row) * 256 * width + column * 256) * 3, 256, 256,
                width, 3);
    m_mainTextureWidth = width;
    m_mainTextureHeight = height;
    m_cellTextureSize = 256;
}

void CTerrain::SetCommonTexture(const std::string& file)
{
    m_commonTextureFile = file;
    m_commonTexture = std::make_unique<TerrainTexture>(LoadTerrainTextureAsset(file), file);
}

TextureCell* CTerrain::GetCell(int index) const
{
    if (index < 0 || index >= GetCellCount())
        return nullptr;
    return m_cells[index].get();
}

TextureCell* CTerrain::GetCell(int column, int row) const
{
    // Column and row are checked separately because the combined index would wrap: in an 8-column
    // grid, column 8 of row 0 would yield column 0 of row 1. PaintCell relies on null beyond the
    // edges.
    if (column < 0 || row < 0 || column >= m_cellsPerRow || row >= m_cellsPerColumn)
        return nullptr;
    return GetCell(column + row * m_cellsPerRow);
}

std::vector<TextureCell*> CTerrain::CellPointers()
{
    // The pointers are borrowed from m_cells and hold only until CreateTextureCells replaces the
    // cells.
    std::vector<TextureCell*> cells;
    for (auto& cell : m_cells)
        cells.push_back(cell.get());
    return cells;
}

void CTerrain::ClearLayers()
{
    // Layers point at textures obtained from the set, so they go before the set is cleared. Base
    // textures stay.
    for (auto& cell : m_cells)
    {
        cell->baseLayer.reset();
        cell->layers.clear();
    }
    m_textureSet.Clear();
    m_pendingUpdates.clear();
}

DetailLayer* CTerrain::CellLayer(TextureCell& cell, int textureIndex, bool create)
{
    if (textureIndex == -1)
    {
        if (!cell.baseLayer && create)
            cell.baseLayer = std::make_unique<DetailLayer>();
        return cell.baseLayer.get();
    }
    // Layers are matched by the texture they point at, not by its index in the set.
    TerrainTexture* detail = m_textureSet.Get(textureIndex);
    for (auto& layer : cell.layers)
        if (layer->detail == detail && detail != nullptr)
            return layer.get();
    if (!create)
        return nullptr;
    cell.layers.push_back(std::make_unique<DetailLayer>());
    cell.layers.back()->detail = detail;
    return cell.layers.back().get();
}

uint8_t* CTerrain::GetCellLayerMask(int column, int row, int textureIndex, int& width, int& height)
{
    TextureCell* cell = GetCell(column, row);
    if (cell == nullptr || textureIndex < -1)
        return nullptr;
    DetailLayer* layer = CellLayer(*cell, textureIndex, true);
    const TerrainSettings& settings = TerrainSettings::GetInstance();
    if (layer->mask == nullptr)
    {
        layer->mask = std::make_unique<TerrainTexture>(nullptr, settings.maskWidth,
                                                       settings.maskHeight, settings.maskWidth, 1);
        // A base mask starts full and a detail mask empty, so erasing has something to take from
        // the base and painting has room to add detail.
        std::fill(layer->mask->GetPixels().begin(), layer->mask->GetPixels().end(),
                  textureIndex == -1 ? 255 : 0);
    }
    // The size comes from the mask itself, since an existing mask need not match the current
    // settings. On a null return width and height are left untouched.
    width = layer->mask->GetWidth();
    height = layer->mask->GetHeight();
    return layer->mask->GetPixels().data();
}

void CTerrain::UpdateCellTexture(int column, int row, int textureIndex)
{
    TextureCell* cell = GetCell(column, row);
    if (cell == nullptr)
        return;
    if (TerrainSettings::GetInstance().deferredUpdates)
    {
        char key[48];
        // A key such as "3|2|-1" names one layer of one cell. emplace keeps an existing entry, so
        // repeated strokes queue that layer once.
        std::snprintf(key, sizeof(key), "%d|%d|%d", column, row, textureIndex);
        m_pendingUpdates.emplace(key, std::array<int, 3>{column, row, textureIndex});
        return;
    }
    DetailLayer* layer = CellLayer(*cell, textureIndex, false);
    if (layer != nullptr && layer->mask != nullptr)
    {
        // The old device texture is released first so that the one requested next is made from the
        // edited pixels.
        layer->mask->ReleaseDeviceTexture();
        layer->mask->GetDeviceTexture(EngineGlobals::GetRenderDevice());
    }
}

void CTerrain::PaintCell(const TerrainBrush& brush, int textureIndex, int column, int row,
                         int pixelX, int pixelY)
{
    const TerrainSettings& settings = TerrainSettings::GetInstance();
    const int maskW = settings.maskWidth, maskH = settings.maskHeight;
    // Capped at one pixel less than two masks, so that a brush centred inside the cell reaches no
    // further than the adjacent cells. With 64-pixel masks the cap is 127 and the offset 63,
    // giving x from -63 to 126, which a single wrap brings back into range.
    const int width = std::min({brush.GetWidth(), 2 * maskW - 1, 2 * maskH - 1});
    const float target = brush.intensity * 255;
    const int offset = width < 2 ? 0 : width / 2;
    bool touched[3][3] = {};
    for (int j = 0; j < width; ++j)
    {
        for (int i = 0; i < width; ++i)
        {
            int x = pixelX - offset + i, y = pixelY - offset + j;
            int dc = 0, dr = 0;
            // A pixel beyond the mask moves to the neighbouring cell: with a 64-pixel mask, x = -3
            // becomes pixel 61 of the cell to the left.
            if (x < 0)
                x += maskW, dc = -1;
            else if (x >= maskW)
                x -= maskW, dc = 1;
            if (y < 0)
                y += maskH, dr = -1;
            else if (y >= maskH)
                y -= maskH, dr = 1;
            if (GetCell(column + dc, row + dr) == nullptr)
                continue;
            int w = 0, h = 0;
            uint8_t* mask = GetCellLayerMask(column + dc, row + dr, textureIndex, w, h);
            if (mask == nullptr || x >= w || y >= h)
                continue;
            // A capped brush is sampled across its full width: for a brush of 255 cut to 127, i =
            // 63 reads brush column 63 x 255 / 127 = 126.
            float amount =
                brush.GetValue(i * brush.GetWidth() / width, j * brush.GetWidth() / width) *
                brush.factor;
            uint8_t& pixel = mask[x + y * w];
            // Painting only raises a pixel up to the target and erasing only lowers it down to the
            // target, so intensity 0 is needed to erase completely. At 200 with amount 80 and
            // target 255, painting stops at 255.
            float value = pixel;
            if (!brush.erase && value < target)
                value = std::min(value + amount, target);
            else if (brush.erase && value > target)
                value = std::max(value - amount, target);
            else
                continue;
            pixel = static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f));
            touched[dr + 1][dc + 1] = true;
        }
    }
    // Cells around the centre are refreshed only if a pixel changed there; the centre cell is
    // refreshed in any case.
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (touched[dr + 1][dc + 1] || (dr == 0 && dc == 0))
                UpdateCellTexture(column + dc, row + dr, textureIndex);
}

void CTerrain::Paint(TextureEntity* texture, float radius, float factor, float intensity,
                     bool erase, float x, float z)
{
    // The negated comparison also turns away a NaN cell width, which would otherwise reach the
    // division below.
    if (m_cells.empty() || !(m_cellWidth > 0) || !std::isfinite(radius) || radius <= 0)
        return;
    int textureIndex = -1;
    if (texture != nullptr)
    {
        textureIndex = m_textureSet.Find(texture);
        if (textureIndex < 0)
            textureIndex =
                m_textureSet.Add(std::make_unique<TerrainTexture>(texture, texture->GetFileName()));
    }
    const TerrainSettings& settings = TerrainSettings::GetInstance();
    TerrainBrush& brush = TerrainBrush::GetGlobal();
    // The width is odd so that the brush has a centre pixel. A 64-pixel mask, radius 5 and cells
    // 66.67 wide give 9.6, cut to 9, and a width of 19. The brush is the global one, so these
    // settings outlast the call.
    brush.SetWidth(2 * static_cast<int>(settings.maskWidth * radius / m_cellWidth * 2) + 1);
    brush.factor = factor;
    brush.intensity = intensity;
    brush.erase = erase;
    int column = 0, row = 0;
    float fx = 0, fy = 0;
    // World coordinates become tile coordinates here; a point outside the tile paints nothing.
    if (!GetCellAt(x - m_originX, z - m_originZ, column, row, fx, fy))
        return;
    PaintCell(brush, textureIndex, column, row, static_cast<int>(settings.maskWidth * fx),
              static_cast<int>(settings.maskHeight * fy));
}

bool CTerrain::ReplaceDetailTexture(int index, TextureEntity* texture, const std::string& fileName)
{
    if (texture == nullptr)
        return false;
    std::vector<TextureCell*> cells = CellPointers();
    // The cells go along because their layers point at the set's textures, one of which is being
    // exchanged. Only a successful replacement marks the mask as modified.
    if (!m_textureSet.Replace(index, std::make_unique<TerrainTexture>(texture, fileName), cells))
        return false;
    m_modified |= kModifiedMask;
    return true;
}

} // namespace VornEngine
