// The mask codec, the mask file's records and the brush.
#include <gtest/gtest.h>

#include <algorithm>

#include "terrain/TerrainSettings.h"
#include "terrain/texture/MaskCodec.h"
#include "terrain/texture/TerrainBrush.h"
#include "terrain/tile/CTerrain.h"
#include "tests/support/TestPaths.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;
using VornTest::ReadFile;

namespace
{
// Copies the four bytes, since the offset need not be aligned for an int, and reads them in the
// machine's byte order. The string must hold four bytes from the offset on.
int32_t IntAt(const std::string& bytes, size_t offset)
{
    int32_t v = 0;
    std::copy(bytes.data() + offset, bytes.data() + offset + 4, reinterpret_cast<char*>(&v));
    return v;
}

// Builds a record by hand with the codec's own integer writer, so it has the byte layout the
// decoder reads.
std::vector<uint8_t> Ints(std::initializer_list<int32_t> values)
{
    std::vector<uint8_t> out;
    for (int32_t v : values)
        MaskCodec::AppendInt(out, v);
    return out;
}
} // namespace

TEST(MaskCodec, EncodesAndDecodesEachRecordKind)
{
    // 65536 bytes are one mask of 256 x 256 pixels.
    const std::vector<uint8_t> full(65536, 255), seven(65536, 7);
    std::vector<uint8_t> ramp(65536);
    // Runs through 0 to 255 again and again, so the mask is not uniform and has to be stored in
    // full.
    for (size_t k = 0; k < ramp.size(); ++k)
        ramp[k] = uint8_t(k);
    // A record starts with two ints, 8 bytes. A uniform mask adds its one value, 9 bytes in all,
    // and any other mask adds all its pixels, 65544. Missing bytes and a mask of 255 both decode
    // to an empty mask, meaning fully opaque.
    const struct
    {
        const char* what;
        const uint8_t* bytes;
        size_t size;
        bool empty;
    } cases[] = {{"no bytes", nullptr, 9, true},
                 {"all 255", full.data(), 9, true},
                 {"uniform 7", seven.data(), 9, false},
                 {"raw", ramp.data(), 65536 + 8, false}};
    for (const auto& c : cases)
    {
        std::vector<uint8_t> record;
        ASSERT_TRUE(MaskCodec::EncodeMaskBuffer(c.bytes, 65536, record)) << c.what;
        EXPECT_EQ(record.size(), c.size) << c.what;
        MaskCodec::MaskReader reader(record.data(), record.size());
        std::vector<uint8_t> mask;
        int size = 0;
        ASSERT_TRUE(MaskCodec::DecodeMaskBuffer(reader, 65536, mask, size)) << c.what;
        // The decoder reports how many bytes it used, which must equal the whole record: a reader
        // going through many records in a row would otherwise lose its place.
        EXPECT_EQ(size_t(size), c.size) << c.what;
        EXPECT_EQ(mask.empty(), c.empty) << c.what;
        if (!c.empty)
        {
            EXPECT_TRUE(std::equal(mask.begin(), mask.end(), c.bytes)) << c.what;
        }
    }
    std::vector<uint8_t> record;
    // The ramp holds only 65536 bytes, so this size has to be turned down before any pixel is
    // read, and the output stays empty.
    EXPECT_FALSE(MaskCodec::EncodeMaskBuffer(ramp.data(), 65545, record));
    EXPECT_TRUE(record.empty());

    // Damaged records: a length beyond the bytes, a mode that disagrees, a wrong mask size.
    for (const auto& bad : {Ints({65536, 65536}), Ints({5, 65536}), Ints({1, 100})})
    {
        // Each case is just the two leading ints, so {65536, 65536} announces pixels that do not
        // follow.
        MaskCodec::MaskReader reader(bad.data(), bad.size());
        std::vector<uint8_t> mask;
        int size = 0;
        EXPECT_FALSE(MaskCodec::DecodeMaskBuffer(reader, 65536, mask, size));
    }
}

TEST(MaskFile, ReadsEveryRecordKindAndWritesTheBaseSlot)
{
    TerrainTest::CopySamples();
    CTerrain tile;
    ASSERT_TRUE(tile.LoadFromConfigFile("sample/config/sample_0_0.config.txt", 256));
    // Cells 0 to 5 of this sample each hold a different kind of record; the checks below take them
    // in turn.
    ASSERT_EQ(tile.GetCellCount(), 64);
    ASSERT_EQ(tile.GetTextureSet().GetCount(), 2);
    EXPECT_EQ(tile.GetTextureSet().Get(1)->GetFileName(), "sample/texture/detail2.png");
    const TextureCell* c0 = tile.GetCell(0);
    ASSERT_NE(c0->baseLayer, nullptr);
    EXPECT_EQ(c0->baseLayer->mask, nullptr) << "fill 255 is no mask";
    // Any pixel would do, since the whole mask has one value.
    EXPECT_EQ(tile.GetCell(1)->baseLayer->mask->GetPixels()[999], 7);
    const TextureCell* c2 = tile.GetCell(2);
    EXPECT_EQ(c2->baseLayer->mask->GetPixels()[3], 21);
    ASSERT_EQ(c2->layers.size(), 1u);
    EXPECT_EQ(c2->layers[0]->detail, tile.GetTextureSet().Get(0));
    const TextureCell* c3 = tile.GetCell(3);
    EXPECT_EQ(c3->baseLayer, nullptr) << "-256 in the base slot";
    ASSERT_EQ(c3->layers.size(), 1u);
    EXPECT_EQ(c3->layers[0]->detail, tile.GetTextureSet().Get(1));
    const TextureCell* c4 = tile.GetCell(4);
    ASSERT_EQ(c4->layers.size(), 1u) << "the empty slot is dropped, the bad index kept";
    EXPECT_EQ(c4->layers[0]->detail, nullptr);
    EXPECT_EQ(tile.GetCell(5)->baseLayer, nullptr);

    ASSERT_TRUE(tile.SaveMaskFile("out.mask"));
    const std::string bytes = ReadFile("out.mask");
    // Walks past the texture names to reach the cells: 4 bytes for the leading int, then for each
    // of the two textures a length and that many bytes. A stored length of 26 moves the offset by
    // 30.
    size_t at = 4;
    for (int t = 0; t < 2; ++t)
        at += 4 + size_t(IntAt(bytes, at));
    EXPECT_EQ(IntAt(bytes, at), 64);
    at += 4;
    // Cell 0: one slot, the base record {-1, 1, 65536, 255}.
    EXPECT_EQ(IntAt(bytes, at), 1);
    // After the slot count come the layer index, -1 for the base layer, and the mask record: mode
    // 1 at +8, the mask size at +12 and the fill value at +16.
    EXPECT_EQ(IntAt(bytes, at + 4), -1);
    EXPECT_EQ(IntAt(bytes, at + 8), 1);
    EXPECT_EQ(uint8_t(bytes[at + 16]), 255);
    // Reading the file back into a second tile shows that the writer and the reader agree. Cell 3
    // is the delicate one: it has no base layer, yet its slot must still be written, or the layer
    // after it would be read as the base.
    CTerrain again;
    ASSERT_TRUE(again.LoadFromConfigFile("sample/config/sample_0_0.config.txt", 256));
    ASSERT_TRUE(again.LoadMaskFile("out.mask"));
    EXPECT_EQ(again.GetCell(3)->baseLayer, nullptr) << "cell 3 kept its base slot in step";
    EXPECT_EQ(again.GetCell(3)->layers.size(), 1u);
    EXPECT_EQ(again.GetCell(2)->baseLayer->mask->GetPixels()[3], 21);
}

TEST(MaskFile, DamagedMasksDropTheLayers)
{
    TerrainTest::CopySamples();
    for (const char* bad : {"bad/mask_count.mask", "bad/mask_length.mask", "bad/mask_cells.mask"})
    {
        CTerrain tile;
        // The tile loads a good mask first, so it has textures and base layers to lose. The empty
        // state after the damaged file shows that a failed load leaves nothing half read.
        ASSERT_TRUE(tile.LoadFromConfigFile("sample/config/sample_0_0.config.txt", 256));
        EXPECT_FALSE(tile.LoadMaskFile(bad)) << bad;
        EXPECT_EQ(tile.GetTextureSet().GetCount(), 0) << bad;
        for (int k = 0; k < tile.GetCellCount(); ++k)
            ASSERT_EQ(tile.GetCell(k)->baseLayer, nullptr) << bad;
        // The log has to name the file that was refused.
        EXPECT_NE(ReadFile("log.txt").find(bad), std::string::npos) << bad;
    }
}

TEST(Brush, OnePixelAndCellCorners)
{
    TerrainTest::CopySamples();
    CTerrain tile;
    ASSERT_TRUE(tile.LoadFromConfigFile("single/single.config.txt"));
    TerrainBrush brush(1);
    brush.factor = 0.5f;
    brush.intensity = 1.0f;
    // Layer -1 is the base layer, here in cell (2, 2) at pixel (10, 10).
    tile.PaintCell(brush, -1, 2, 2, 10, 10);
    int w = 0, h = 0;
    // The pointer is read again after the next stroke, so that stroke must change the mask in
    // place.
    uint8_t* mask = tile.GetCellLayerMask(2, 2, -1, w, h);
    EXPECT_EQ(mask[10 + 10 * w], 255) << "the base mask starts opaque";
    brush.erase = true;
    brush.intensity = 0.0f;
    tile.PaintCell(brush, -1, 2, 2, 10, 10);
    // Erasing towards 0 with factor 0.5 takes half of 255 away: 127.5, stored as 127. The pixel
    // beside it stays at 255, since the brush is one pixel wide.
    EXPECT_EQ(mask[10 + 10 * w], 127) << "moved by factor x 255";
    EXPECT_EQ(mask[11 + 10 * w], 255);

    // Near a corner a brush reaches four cells.
    const float cell = tile.GetCellWidth();
    // The point (3 * cell, 3 * cell) is the corner shared by columns 2 and 3 and rows 2 and 3, so
    // a radius of 3 reaches into all four cells.
    tile.Paint(nullptr, 3.0f, 1.0f, 0.0f, true, 3 * cell, 3 * cell);
    for (int row : {2, 3})
        for (int column : {2, 3})
        {
            const TextureCell* c = tile.GetCell(column, row);
            ASSERT_NE(c->baseLayer, nullptr) << column << "," << row;
            const auto& p = c->baseLayer->mask->GetPixels();
            EXPECT_TRUE(std::any_of(p.begin(), p.end(), [](uint8_t v) { return v < 255; }))
                << column << "," << row;
        }
    // A cell the brush does not reach gets no base layer; one is made only where paint lands.
    EXPECT_EQ(tile.GetCell(4, 4)->baseLayer, nullptr);

    // With deferred updates on, the stroke leaves one pending entry for each cell it touched,
    // under a key made of the cell's two indices and the layer, such as 2|2|-1.
    TerrainSettings::GetInstance().deferredUpdates = true;
    tile.Paint(nullptr, 3.0f, 1.0f, 0.0f, true, 3 * cell, 3 * cell);
    EXPECT_EQ(tile.GetPendingCellUpdates().size(), 4u);
    EXPECT_EQ(tile.GetPendingCellUpdates().count("2|2|-1"), 1u);
    // The settings are shared by the whole process, so the flag goes back for later tests. The
    // checks above do not end the test on failure, so this line is still reached.
    TerrainSettings::GetInstance().deferredUpdates = false;
}
