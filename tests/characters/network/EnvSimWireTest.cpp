#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "characters/network/EnvSimWire.h"

using namespace VornEngine;

namespace
{
std::vector<unsigned char> NormalUpdate(const std::vector<EnvSimRecord>& records)
{
    CKRTBitWriter w;
    w.WriteUnalignedU32(kEnvSimNormalUpdate);
    CEnvSimBlockWriter block(w);
    for (const EnvSimRecord& r : records)
        block.WriteRecord(r);
    block.End();
    return w.Bytes();
}

std::vector<EnvSimRecord> ReadUpdate(const std::vector<unsigned char>& body,
                                     bool* damaged = nullptr)
{
    CKRTBitReader r(body.data(), body.size());
    uint32_t type = 0;
    std::vector<EnvSimRecord> records;
    CEnvSimBlockReader block;
    if (r.ReadUnalignedU32(type) && type == kEnvSimNormalUpdate && block.Begin(r))
    {
        EnvSimRecord record;
        while (block.Next(record))
            records.push_back(record);
    }
    if (damaged != nullptr)
        *damaged = block.Damaged();
    return records;
}

std::string Hex(const std::vector<unsigned char>& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (unsigned char b : bytes)
        s += std::string{digits[b >> 4], digits[b & 15]};
    return s;
}

EnvSimRecord Standing(const std::string& name)
{
    EnvSimRecord r;
    r.name = name;
    r.global = true;
    return r;
}
} // namespace

TEST(EnvSimWire, KeepAliveOfAStandingGlobalCharacterHasItsGoldenBytes)
{
    const auto body = NormalUpdate({Standing("bob")});
    EXPECT_EQ(Hex(body), "c8000000"
                         "c800"
                         "b800"
                         "626f62" +
                             std::string(34, '0') + "08");
    EXPECT_EQ(body.size(), 29u);
    const auto back = ReadUpdate(body);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "bob");
    EXPECT_TRUE(back[0].global && !back[0].hasMotion && !back[0].hasLooks);
}

TEST(EnvSimWire, VectorsTravelAsMagnitudeAndThreeQuantisedComponents)
{
    struct Case
    {
        Vector3 v;
        std::vector<unsigned char> bytes; // empty: not checked
        Vector3 back;
    };
    const float m = 4.0f;
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}},
        {{m, 0, 0}, {0, 0, 0x80, 0x40, 0xff, 0xff, 0xff, 0x7f, 0xff, 0x7f}, {m, 0, 0}},
        {{0, -m, 0}, {}, {0, -m, 0}},
    };
    for (const Case& c : cases)
    {
        CKRTBitWriter w;
        WriteEnvSimVector(w, c.v);
        if (!c.bytes.empty())
        {
            EXPECT_EQ(w.Bytes(), c.bytes);
        }
        CKRTBitReader r(w.Bytes().data(), w.Bytes().size());
        Vector3 back(9, 9, 9);
        ASSERT_TRUE(ReadEnvSimVector(r, back));
        EXPECT_NEAR(back.x, c.back.x, 1e-3);
        EXPECT_NEAR(back.y, c.back.y, 1e-3);
        EXPECT_NEAR(back.z, c.back.z, 1e-3);
        EXPECT_EQ(r.RemainingBits(), 0u);
    }
    // A component equal to the magnitude comes back exactly; a zero one as a small negative.
    CKRTBitWriter w;
    WriteEnvSimVector(w, {m, 0, 0});
    CKRTBitReader r(w.Bytes().data(), w.Bytes().size());
    Vector3 back;
    ASSERT_TRUE(ReadEnvSimVector(r, back));
    EXPECT_EQ(back.x, m);
    EXPECT_NEAR(back.y / m, -1.53e-5, 1e-7);
    EXPECT_LT(back.y, 0.0f);
}

TEST(EnvSimWire, RecordsRoundTripWithMotionNamesAndBothLooksForms)
{
    EnvSimRecord moving;
    moving.name = "abcdefghijklmnopqrst"; // 20 characters: no terminator on the wire
    moving.hasMotion = moving.running = true;
    moving.motion = {{10, 2, -30}, 1.25f, -0.5f, 4.0f, 5};
    EnvSimRecord custom = Standing("carol");
    custom.hasLooks = true;
    custom.looks.sizeScale = 1.5f;
    custom.looks.modelName = "character/v3/human.x";
    custom.looks.customizable = true;
    custom.looks.appearance = {1, 2, 3, 250};
    EnvSimRecord skinned = Standing("dave");
    skinned.hasLooks = true;
    skinned.looks.skin = -3;

    const auto body = NormalUpdate({moving, custom, skinned});
    const auto back = ReadUpdate(body);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].name, moving.name);
    EXPECT_TRUE(back[0].running && !back[0].walking);
    EXPECT_NEAR(back[0].motion.position.x, 10, 0.01);
    EXPECT_NEAR(back[0].motion.position.z, -30, 0.01);
    EXPECT_EQ(back[0].motion.facing, 1.25f);
    EXPECT_EQ(back[0].motion.animationId, 5);
    EXPECT_EQ(back[1].looks.modelName, custom.looks.modelName);
    EXPECT_TRUE(back[1].looks.customizable);
    EXPECT_EQ(back[1].looks.appearance, custom.looks.appearance);
    EXPECT_EQ(back[1].looks.sizeScale, 1.5f);
    EXPECT_FALSE(back[2].looks.customizable);
    EXPECT_EQ(back[2].looks.skin, -3);

    // The appearance length follows the customisable bit at once, not on a byte boundary.
    CKRTBitWriter w;
    CEnvSimBlockWriter block(w);
    block.WriteRecord(custom);
    block.End();
    const auto& b = w.Bytes();
    const size_t looks = 2 + 2 + 20 + 1 + 4; // block and record lengths, name, flags, size scale
    const size_t name = custom.looks.modelName.size();
    EXPECT_EQ(b[looks + 4 + name], 0x80 | (4 >> 1)); // bit 1, then the low byte 4 from bit 1
    EXPECT_EQ(b[looks + 5 + name], 0x00);
}

TEST(EnvSimWire, DamagedUpdatesAreRefusedWithoutReadingPastThem)
{
    EnvSimRecord good = Standing("bob");
    good.hasMotion = true;
    good.motion.position = {1, 2, 3};
    good.hasLooks = true;
    good.looks.customizable = true;
    good.looks.appearance.assign(10, 7);
    const auto base = NormalUpdate({good, Standing("eve")});
    const size_t record = 6, looks = 6 + 2 + 20 + 1 + 26 + 4;

    struct Case
    {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
        size_t records; // read before the damage stopped the reader
        bool damaged;
    };
    auto u16 = [](std::vector<unsigned char>& b, size_t at, uint16_t v)
    {
        b[at] = static_cast<unsigned char>(v);
        b[at + 1] = static_cast<unsigned char>(v >> 8);
    };
    auto f32 = [](std::vector<unsigned char>& b, size_t at, float v)
    { std::memcpy(&b[at], &v, 4); };
    const Case cases[] = {
        {"intact", [](auto&) {}, 2, false},
        {"block past the body", [&](auto& b) { u16(b, 4, 0xffff); }, 0, true},
        {"block of 0 bits", [&](auto& b) { u16(b, 4, 0); }, 0, true},
        {"record of 0 bits", [&](auto& b) { u16(b, record, 0); }, 0, true},
        {"record of 1 bit", [&](auto& b) { u16(b, record, 1); }, 0, true},
        {"record past the block", [&](auto& b) { u16(b, record, 0x7000); }, 0, true},
        {"looks past the record", [&](auto& b) { u16(b, looks, 0x7000); }, 0, true},
        // 60000 = 0xEA60 after the customisable bit: B0 75 00
        {"appearance of 60000",
         [&](auto& b)
         {
             b[looks + 4] = 0xB0;
             b[looks + 5] = 0x75;
             b[looks + 6] = 0x00;
         },
         0, true},
        {"NaN position", [&](auto& b) { f32(b, record + 23, std::nanf("")); }, 1, false},
        {"unknown animation", [&](auto& b) { b[record + 23 + 4 + 6 + 12 + 3] = 0x7f; }, 1, false},
        {"cut short", [&](auto& b) { b.resize(b.size() - 1); }, 0, true},
    };
    for (const Case& c : cases)
    {
        auto body = base;
        c.damage(body);
        bool damaged = false;
        const auto back = ReadUpdate(body, &damaged);
        EXPECT_EQ(back.size(), c.records) << c.what;
        EXPECT_EQ(damaged, c.damaged) << c.what;
    }
}

TEST(EnvSimWire, TerrainUpdatesNeedTwoTo127SamplesAndAllTheirHeights)
{
    auto body = [](int32_t n, size_t heights, float radius)
    {
        EnvSimTerrainUpdate u;
        u.center = {5, 1, 6};
        u.radius = radius;
        u.samples = n;
        u.heights.assign(heights, 2.5f);
        CKRTBitWriter w;
        w.WriteUnalignedU32(kEnvSimTerrainUpdate);
        WriteEnvSimTerrainUpdate(w, u);
        return w.Bytes();
    };
    struct Case
    {
        int32_t n;
        size_t heights;
        float radius;
        bool accepted;
    };
    const Case cases[] = {{5, 25, 8, true},
                          {0, 0, 8, false},
                          {1, 1, 8, false},
                          {128, 16384, 8, false},
                          {5, 24, 8, false},
                          {5, 25, 0, false},
                          {5, 25, std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases)
    {
        const auto b = body(c.n, c.heights, c.radius);
        CKRTBitReader r(b.data(), b.size());
        uint32_t type = 0;
        ASSERT_TRUE(r.ReadUnalignedU32(type));
        EnvSimTerrainUpdate u;
        EXPECT_EQ(ReadEnvSimTerrainUpdate(r, u), c.accepted) << c.n << " " << c.heights;
        if (c.accepted)
        {
            EXPECT_EQ(b.size(), 24u + 4u * 25u);
            EXPECT_EQ(u.heights[12], 2.5f);
        }
    }
}

TEST(EnvSimWire, PeerModelNamesMustBeRelativeAndStayInside)
{
    EXPECT_TRUE(IsPeerModelNameAllowed("character/v3/human.x"));
    for (const char* bad : {"", "../x.x", "a/../../b.x", "/etc/x.x", "\\x.x", "c:/x.x"})
        EXPECT_FALSE(IsPeerModelNameAllowed(bad)) << bad;
}
