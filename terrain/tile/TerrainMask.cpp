// A tile's ".mask" file: its texture set and every cell's base and detail layer masks.
#include <algorithm>

#include "core/files/CVornFile.h"
#include "platform/log/OutputLog.h"
#include "terrain/TerrainSettings.h"
#include "terrain/texture/MaskCodec.h"
#include "terrain/tile/CTerrain.h"
#include "terrain/tile/TerrainAssets.h"
#include "terrain/world/TerrainFiles.h"
#include "terrain/world/WorldInfo.h"

namespace VornEngine
{
namespace
{
using MaskCodec::AppendInt;
using MaskCodec::kNoLayer;
using MaskCodec::MaskReader;

// Stored counts include the base slot, so a cell can load 1023 detail layers beside it. The code
// here turns a tile's texture set and layer masks into one byte buffer and back. The buffer holds
// the texture names, then the cell count, then for each cell a layer count, a base record and its
// detail records. Records have no length field, so SaveMaskFile and ReadLayerRecord must agree on
// the mask size in TerrainSettings. Layers refer to textures by index, which is why the names are
// loaded first.
constexpr int32_t kMaxLayersPerCell = 1024;

std::unique_ptr<TerrainTexture> MaskTexture(std::vector<uint8_t>& bytes, int width, int height)
{
    auto mask = std::make_unique<TerrainTexture>(nullptr, width, height, width, 1);
    // Swapping hands the pixels over without a copy; the caller's vector must not be used for them
    // afterwards.
    mask->GetPixels().swap(bytes);
    return mask;
}

// One layer record. False when the file is damaged; layer stays null for an empty slot.
bool ReadLayerRecord(MaskReader& reader, TextureSet& set, int width, int height,
                     std::unique_ptr<DetailLayer>& layer, int32_t& index)
{
    layer.reset();
    if (!reader.ReadInt(index))
        return false;
    // An empty slot is the index alone, with no mask bytes after it.
    if (index == kNoLayer)
        return true;
    const int length = width * height;
    std::vector<uint8_t> bytes;
    layer = std::make_unique<DetailLayer>();
    // Index -1 marks a base layer, whose mask is stored encoded and which has no detail texture.
    if (index == -1)
    {
        int recordSize = 0;
        if (!MaskCodec::DecodeMaskBuffer(reader, length, bytes, recordSize))
            return false;
        // The decoder may succeed with no bytes; the layer is then kept without a mask.
        if (!bytes.empty())
            layer->mask = MaskTexture(bytes, width, height);
        return true;
    }
    // Detail masks are stored raw, exactly width * height bytes, so a short file fails here.
    if (!reader.ReadBytes(static_cast<size_t>(length), bytes))
        return false;
    layer->mask = MaskTexture(bytes, width, height);
    layer->detail = set.Get(index);
    return true;
}

void WriteRawMask(std::vector<uint8_t>& out, const DetailLayer& layer, int length)
{
    // A missing or wrongly sized mask is written as zeros. The record must still be the full
    // length, or the reader would take the next index from the wrong place.
    if (layer.mask != nullptr && static_cast<int>(layer.mask->GetPixels().size()) == length)
        out.insert(out.end(), layer.mask->GetPixels().begin(), layer.mask->GetPixels().end());
    else
        out.insert(out.end(), static_cast<size_t>(length), 0);
}
} // namespace

bool CTerrain::SaveMaskFile(const std::string& name)
{
    const TerrainSettings& settings = TerrainSettings::GetInstance();
    const int length = settings.maskWidth * settings.maskHeight;
    std::vector<uint8_t> out;
    AppendInt(out, m_textureSet.GetCount());
    for (int t = 0; t < m_textureSet.GetCount(); ++t)
    {
        const std::string& file = m_textureSet.Get(t)->GetFileName();
        AppendInt(out, static_cast<int32_t>(file.size()));
        out.insert(out.end(), file.begin(), file.end());
    }
    AppendInt(out, GetCellCount());
    for (const auto& cell : m_cells)
    {
        // Counts the same layers that the loop below writes; the two tests must stay alike or the
        // reader loses its place.
        const int32_t shown = static_cast<int32_t>(std::count_if(
            cell->layers.begin(), cell->layers.end(),
            [](const std::unique_ptr<DetailLayer>& l) { return l->detail != nullptr; }));
        // One is added for the base slot, which is written even when empty: two textured layers
        // and one without a texture give 3.
        AppendInt(out, shown + 1);
        const DetailLayer* base = cell->baseLayer.get();
        // Encoded apart from the output, so that a failed encoding leaves no stray bytes in it.
        std::vector<uint8_t> record;
        const uint8_t* bytes = base != nullptr && base->mask != nullptr &&
                                       static_cast<int>(base->mask->GetPixels().size()) == length
                                   ? base->mask->GetPixels().data()
                                   : nullptr;
        if (base != nullptr && MaskCodec::EncodeMaskBuffer(bytes, length, record))
        {
            AppendInt(out, -1);
            out.insert(out.end(), record.begin(), record.end());
        }
        else
        {
            if (base != nullptr)
                OutputLog("failed writing detail texture to file.\r\n");
            AppendInt(out, kNoLayer);
        }
        for (const auto& layer : cell->layers)
        {
            if (layer->detail == nullptr)
                continue;
            AppendInt(out, layer->detail->GetIndex());
            WriteRawMask(out, *layer, length);
        }
    }
    return WriteTerrainFile(name, out.data(), out.size());
}

bool CTerrain::LoadMaskFile(const std::string& name)
{
    CVornFile in;
    if (!in.OpenFile(name.c_str()))
        return false;
    return LoadMaskData(name, reinterpret_cast<const uint8_t*>(in.getBuffer()), in.getSize());
}

bool CTerrain::LoadMaskData(const std::string& name, const uint8_t* data, size_t size)
{
    const TerrainSettings& settings = TerrainSettings::GetInstance();
    const int width = settings.maskWidth, height = settings.maskHeight;
    MaskReader reader(data, size);
    // Old layers go first, so they are lost even if the new data turns out to be damaged.
    ClearLayers();
    auto damaged = [&]()
    {
        OutputLog("error: terrain mask file %s is damaged; its layers are dropped\n", name.c_str());
        ClearLayers();
        return false;
    };
    int32_t count = 0;
    // Each name takes at least the 4 bytes of its length, so with 40 bytes left a count above 10
    // cannot be true and is refused before the loop.
    if (!reader.ReadInt(count) || count < 0 || static_cast<size_t>(count) > reader.Left() / 4)
        return damaged();
    for (int32_t t = 0; t < count; ++t)
    {
        int32_t nameLength = 0;
        std::string file;
        // The sign is tested before the cast to size_t, where a negative length would become a
        // huge one.
        if (!reader.ReadInt(nameLength) || nameLength < 0 ||
            nameLength > static_cast<int32_t>(WorldInfo::kMaxPathLength) ||
            !reader.ReadText(static_cast<size_t>(nameLength), file))
            return damaged();
        m_textureSet.Add(std::make_unique<TerrainTexture>(LoadTerrainTextureAsset(file), file));
    }
    int32_t cells = 0;
    if (!reader.ReadInt(cells))
        return damaged();
    // Masks for another cell layout cannot be matched to these cells. The textures stay loaded,
    // the layers are skipped and the load still succeeds.
    if (cells != GetCellCount())
    {
        OutputLog("warning: texture cell count in the mask does not match the cells number in "
                  "the terrain:%s \n",
                  name.c_str());
        return true;
    }
    for (auto& cell : m_cells)
    {
        int32_t layers = 0;
        if (!reader.ReadInt(layers) || layers < 0 || layers > kMaxLayersPerCell ||
            static_cast<size_t>(layers) > reader.Left() / 4)
            return damaged();
        for (int32_t k = 0; k < layers; ++k)
        {
            int32_t first = 0;
            // The first record is the base slot only if its index is negative. A file whose first
            // record has a texture index is read as having detail layers only.
            const bool baseSlot = k == 0 && reader.PeekInt(first) && first < 0;
            std::unique_ptr<DetailLayer> layer;
            int32_t index = 0;
            if (!ReadLayerRecord(reader, m_textureSet, width, height, layer, index))
                return damaged();
            if (baseSlot)
            {
                // An empty base slot leaves the cell's base layer as it is.
                if (index == -1)
                    cell->baseLayer = std::move(layer);
            }
            else if (layer != nullptr)
            {
                cell->layers.push_back(std::move(layer));
            }
        }
    }
    return true;
}

} // namespace VornEngine
