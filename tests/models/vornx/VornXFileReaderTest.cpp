/*
 * Checks that a model written as a .X file can be opened again from memory and its header, body
 * and raw data found. WriteModel produces the bytes, with object order, header type and encoding
 * picked by the caller, and the fixture's tests hand them to a CVornXFileReader. Writing and
 * reading both go through the global .X file object, which SetUp creates and TearDown releases.
 * The raw data test at the end needs no such object, because CVornXRawData just packs arrays into
 * bytes.
 */
#include "models/vornx/VornXFileReader.h"
#include "models/vornx/VornXRawData.h"
#include "models/vornx/VornXTemplateIds.h"
#include "platform/xfile/XFileObject.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

class VornXFileReaderTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(CreateEngineXFileObject()); }
    void TearDown() override { ReleaseXFileObject(); }

    // A model file: header of the given type, a body holding one texture list, raw data.
    std::string WriteModel(uint32_t type, bool bodyFirst, uint32_t format)
    {
        VornXHeader header;
        header.type = type;
        header.AnimationBitwise = 4;
        CVornXRawData raw;
        const uint16_t indices[3] = {0, 1, 2};
        raw.AppendWords(indices, 3);
        // The 6 bytes of indices become a DWORD count of 2 followed by 8 bytes, the last two of
        // them padding.
        std::vector<uint8_t> rawArray = raw.ToDwordArray();
        // One entry: type 0, flags 0, the name inline.
        const uint8_t textures[] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'a', '.', 'd', 'd', 's', 0};
        auto save = GetXFileObject()->CreateSaveObject("model.x", format);
        auto addHeader = [&]
        { return save->AddDataObject(kVornXHeaderId, "", nullptr, &header, sizeof(header)); };
        // The header has to come before the body: with bodyFirst set, the reader reports it as
        // missing even though it is in the file.
        if (!bodyFirst)
        {
            EXPECT_TRUE(addHeader());
        }
        CXFileSaveData* body = save->AddDataObject(kVornXBodyId, "", nullptr, nullptr, 0);
        EXPECT_TRUE(body);
        EXPECT_TRUE(body->AddDataObject(kXTexturesId, "", nullptr, textures, sizeof(textures)));
        if (bodyFirst)
        {
            EXPECT_TRUE(addHeader());
        }
        EXPECT_TRUE(save->AddDataObject(kXDWORDArrayId, "VornXRawData", nullptr, rawArray.data(),
                                        rawArray.size()));
        std::string bytes;
        EXPECT_TRUE(save->SaveToMemory(bytes));
        return bytes;
    }
};

} // namespace

TEST_F(VornXFileReaderTest, FindsHeaderBodyAndRawData)
{
    for (uint32_t format : {0u, 1u, 3u})
    {
        std::string bytes = WriteModel(0, false, format);
        CVornXFileReader reader;
        ASSERT_TRUE(reader.Open(bytes.data(), bytes.size()));
        EXPECT_TRUE(reader.IsValid());
        EXPECT_TRUE(reader.IsOpened());
        EXPECT_TRUE(reader.HasReadableBody());
        EXPECT_EQ(std::memcmp(reader.GetHeader().id, "vorn", 4), 0);
        EXPECT_EQ(reader.GetHeader().AnimationBitwise, 4u);
        ASSERT_EQ(reader.GetBody().GetChildrenCount(), 1u);
        EXPECT_EQ(reader.GetBody().GetChild(0).GetTemplateId(), kXTexturesId);
        EXPECT_EQ(reader.GetRawData().GetName(), "VornXRawData");

        // Six bytes of raw data are stored as two DWORDs.
        EXPECT_EQ(reader.GetRawSize(), 8u);
        // The arguments are byte offset, element count and element size. Three words end at byte
        // 6, so bytes 6 and 7 are the padding of the second DWORD.
        const uint8_t* indices = reader.GetRaw(0, 3, 2);
        ASSERT_NE(indices, nullptr);
        EXPECT_EQ(indices[4], 2);
        EXPECT_EQ(indices[6], 0);
        EXPECT_EQ(indices[7], 0);
        // A request has to end within the 8 bytes: 5 * 2 and 6 + 2 * 2 both reach 10. The last two
        // guard against 32-bit wrapping, where 0xFFFFFFFF + 2 would become 1 and 0x80000000 * 4
        // would become 0.
        EXPECT_EQ(reader.GetRaw(0, 5, 2), nullptr);
        EXPECT_EQ(reader.GetRaw(6, 2, 2), nullptr);
        EXPECT_EQ(reader.GetRaw(0xFFFFFFFFu, 1, 2), nullptr);
        EXPECT_EQ(reader.GetRaw(0, 0x80000000u, 4), nullptr);
    }
}

TEST_F(VornXFileReaderTest, RefusesFilesWithoutAUsableHeader)
{
    std::string bodyFirst = WriteModel(0, true, 0);
    CVornXFileReader reader;
    ASSERT_TRUE(reader.Open(bodyFirst.data(), bodyFirst.size()));
    EXPECT_EQ(reader.GetHeader().type, kVornXHeaderMissing);
    EXPECT_FALSE(reader.HasReadableBody());

    std::string typeFive = WriteModel(5, false, 1);
    ASSERT_TRUE(reader.Open(typeFive.data(), typeFive.size()));
    EXPECT_EQ(reader.GetHeader().type, 5u);
    EXPECT_FALSE(reader.HasReadableBody());

    // A well-formed file with no objects opens, so a successful Open alone does not mean there is
    // a model to read.
    const std::string empty = "xof 0303txt 0032\n";
    ASSERT_TRUE(reader.Open(empty.data(), empty.size()));
    EXPECT_FALSE(reader.HasReadableBody());
    EXPECT_EQ(reader.GetRawBase(), nullptr);
    EXPECT_EQ(reader.GetRaw(0, 1, 1), nullptr);

    std::string good = WriteModel(0, false, 0);
    EXPECT_FALSE(reader.Open(good.data(), good.size() - 3)); // cut inside the raw data
    // The reader held an opened file before, so a failed Open must also clear the earlier state.
    EXPECT_FALSE(reader.IsValid());
    EXPECT_FALSE(reader.Open(nullptr, 0));

    ReleaseXFileObject();
    EXPECT_FALSE(reader.Open(good.data(), good.size()));
}

TEST(VornXRawData, AppendsWithoutAlignment)
{
    // Offsets are running byte totals with no gaps: 3 words end at 6, 2 DWORDs at 14, 2 vectors of
    // 12 bytes at 38, one quaternion of 16 at 54. An empty append returns the current end and adds
    // nothing.
    CVornXRawData raw;
    const uint16_t words[3] = {1, 2, 3};
    const uint32_t dwords[2] = {7, 8};
    const float vectors[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(raw.AppendWords(words, 3), 0u);
    EXPECT_EQ(raw.AppendDwords(dwords, 2), 6u);
    EXPECT_EQ(raw.AppendDwords(dwords, 0), 14u);
    EXPECT_EQ(raw.AppendVectors(vectors, 2), 14u);
    EXPECT_EQ(raw.AppendQuaternions(vectors, 1), 38u);
    EXPECT_EQ(raw.GetLength(), 54u);
    std::vector<uint8_t> array = raw.ToDwordArray();
    // 54 bytes round up to 14 DWORDs, after the 4-byte count. The data ends at 4 + 54 = 58, so
    // bytes 58 and 59 are the zero padding.
    ASSERT_EQ(array.size(), 4u + 14 * 4);
    EXPECT_EQ(array[0], 14);
    EXPECT_EQ(array[58], 0);
    EXPECT_EQ(array[59], 0);
    EXPECT_EQ(CVornXRawData().ToDwordArray(), std::vector<uint8_t>({1, 0, 0, 0, 0, 0, 0, 0}));
}
