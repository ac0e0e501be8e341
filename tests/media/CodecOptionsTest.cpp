/*
 * Checks that codec options survive being written as a binary record and parsed back, that
 * incomplete records are refused, and that a handler code selects the expected movie codec.
 */
#include "media/capture/CodecOptions.h"

#include <gtest/gtest.h>

using namespace VornEngine;

TEST(CodecOptions, RecordIsReadAndWrittenFieldByField)
{
    CodecOptions options;
    options.handler = MakeFourCC('D', 'I', 'B', ' ');
    options.quality = 5000;
    options.interleaveEvery = 3;
    options.parameters = {1, 2, 3};
    const std::vector<uint8_t> bytes = SerializeCodecOptions(options);
    // The three parameter bytes follow directly after the fixed-size record.
    ASSERT_EQ(kCodecOptionsRecordSize + 3, bytes.size());
    EXPECT_EQ('D', bytes[4]);
    EXPECT_EQ(3, bytes[36]) << "parameter size";
    EXPECT_EQ(0, bytes[24] | bytes[32]) << "no pointers in the file";
    CodecOptions back;
    ASSERT_TRUE(ParseCodecOptions(bytes.data(), bytes.size(), back));
    EXPECT_EQ(options.handler, back.handler);
    EXPECT_EQ(5000u, back.quality);
    EXPECT_EQ(3u, back.interleaveEvery);
    EXPECT_EQ(options.parameters, back.parameters);

    // Damaged: short, or a parameter size past the end of the file.
    EXPECT_FALSE(ParseCodecOptions(bytes.data(), kCodecOptionsRecordSize - 1, back));
    // One byte short: the record still claims three parameter bytes but only two are left.
    EXPECT_FALSE(ParseCodecOptions(bytes.data(), bytes.size() - 1, back));
    EXPECT_FALSE(ParseCodecOptions(nullptr, 0, back));
}

TEST(CodecOptions, HandlerChoosesTheCodec)
{
    const struct
    {
        uint32_t handler;
        MovieCodec codec;
        // False marks a handler that is not recognised and falls back to Mjpeg; a handler of 0
        // counts as known and means raw frames.
        bool known;
    } cases[] = {
        {MakeFourCC('M', 'J', 'P', 'G'), MovieCodec::Mjpeg, true},
        {MakeFourCC('D', 'I', 'B', ' '), MovieCodec::RawBgr, true},
        {0, MovieCodec::RawBgr, true},
        {MakeFourCC('c', 'v', 'i', 'd'), MovieCodec::Mjpeg, false},
    };
    for (const auto& c : cases)
    {
        // Starts as false, so the known cases pass only if the function sets it.
        bool known = false;
        EXPECT_EQ(c.codec, CodecForHandler(c.handler, known)) << c.handler;
        EXPECT_EQ(c.known, known) << c.handler;
    }
}
