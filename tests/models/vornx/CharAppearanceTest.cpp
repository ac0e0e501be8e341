/*
 * Tests how a character instance derives race, gender and kind from its model path, fills
 * equipment slots, and loads and saves its appearance as a byte record. It also covers the cartoon
 * face, whose components are packed into eight bytes each, and the limit on head turning. The
 * fixture writes a small database file and points the character database at it, so path and item
 * set lookups run against known rows. Tests then bind an entity that has only a path, apply an
 * item set or a record, and compare the getters or the saved bytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/assets/StoreEntities.h"
#include "infocenter/db/ICDBManager.h"
#include "infocenter/providers/CharacterDB.h"
#include "models/vornx/CharModelInstance.h"
#include "platform/log/OutputLog.h"

namespace VornTest
{
namespace
{
using namespace VornEngine;
using VornInfoCenter::CharacterDB;
using VornInfoCenter::CICDBManager;

// Human = 1; items 10 (helmet, type 1), 11 (type 5), 12 (type 20), 13 (shoulders, type 3),
// 14 (a type no slot takes); set 7 holds them with an unknown id 999 and an empty entry.
constexpr const char* kFixture = R"(
CREATE TABLE CharRacesDB (RaceID INTEGER, Name TEXT);
INSERT INTO CharRacesDB VALUES (1, 'Human');
CREATE TABLE ItemDatabase (id INTEGER, type INTEGER, model INTEGER);
INSERT INTO ItemDatabase VALUES (10, 1, 100), (11, 5, 110), (12, 20, 120), (13, 3, 130),
    (14, 99, 140);
CREATE TABLE ItemSetDB (SetID INTEGER, ItemIDBase BLOB);
INSERT INTO ItemSetDB VALUES
    (7, x'0A0000000B0000000C0000000D0000000E000000E70300000000000000000000');
)";

// Builds the database anew for each test. The entities are members, so they outlive the instances
// that the test bodies create on the stack.
class CharAppearanceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CICDBManager::StaticInit();
        // A file left by an interrupted run would already contain the tables, so it is removed
        // before the script creates them.
        std::remove("char_appearance.db");
        auto* fixture = CICDBManager::OpenDBEntity("fixture", "char_appearance.db");
        ASSERT_TRUE(fixture->IsValid());
        ASSERT_GT(fixture->ExecuteSqlScript(kFixture, true), 0);
        // The fixture's own connection is closed before the character database is given the same
        // path.
        CICDBManager::CloseDBEntity(fixture);
        CharacterDB::GetInstance().SetDBPath("char_appearance.db");
    }
    void TearDown() override
    {
        // The order matters: the character database closes its connection before the manager shuts
        // down, and the file is deleted last.
        CharacterDB::GetInstance().Close();
        CICDBManager::Finalize();
        std::remove("char_appearance.db");
    }

    // Binds a model file that is never loaded: only its name matters here.
    void Bind(CharModelInstance& instance, VornXEntity& entity, const char* path)
    {
        entity.AddRef(); // the test's own reference keeps it alive
        entity.Init(path);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(instance.InitBaseModel(&entity));
    }

    VornXEntity female{AssetKey("female")};
    VornXEntity other{AssetKey("other")};
};

// A customisable path needs a known race folder, a gender folder and a file name made of both,
// with matching case. Gender follows the folder even where the file name disagrees, and the race
// reads 1 in the rejected cases too.
TEST_F(CharAppearanceTest, ModelPathDecidesTheKind)
{
    struct Case
    {
        const char* path;
        bool customisable;
        int gender;
    } cases[] = {
        {"character/v3/Human/Female/HumanFemale.x", true, 1},
        {"character/v3/Human/Male/HumanMale.x", true, 0},
        {"character/v3/Human/Female/HumanMale.x", false, 1}, // names differ
        {"character/v3/Orc/Male/OrcMale.x", false, 0},       // race unknown
        {"Human/Female/HumanFemale.x", false, 1},            // two folders only
        {"character/v3/human/Female/HumanFemale.x", false, 1},
    };
    for (const Case& c : cases)
    {
        VornXEntity entity{AssetKey(c.path)};
        // Declared after the entity, so it is destroyed first and can still release it.
        CharModelInstance instance;
        Bind(instance, entity, c.path);
        EXPECT_EQ(instance.IsCustomisable(), c.customisable) << c.path;
        EXPECT_EQ(instance.GetGender(), c.gender) << c.path;
        EXPECT_EQ(instance.GetRace(), 1) << c.path;
    }
}

// A slot may take several types, as slot 7 does with 5 and 20, and a type may fit several slots,
// as 13 does with 10 and 11. Slots run from 0 to 13, so -1 and 14 are refused, even for type 0,
// which fits slot 9.
TEST(CharEquipmentSlots, SlotsTakeTheirItemTypes)
{
    struct Case
    {
        int type, slot;
        bool fits;
    } cases[] = {
        {1, 0, true},    {2, 1, true},   {3, 2, true},    {5, 7, true},   {20, 7, true},
        {16, 12, true},  {19, 13, true}, {13, 10, true},  {13, 11, true}, {14, 11, true},
        {14, 10, false}, {25, 10, true}, {25, 11, false}, {1, 2, false},  {0, 9, true},
        {0, 14, false},  {1, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CharModelInstance::CanSlotHoldItemType(c.type, c.slot), c.fits)
            << "type " << c.type << " slot " << c.slot;
}

TEST_F(CharAppearanceTest, ItemSetFillsTheFirstSlotOfEachType)
{
    CharModelInstance instance;
    Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
    CharModelInstance plain;
    Bind(plain, other, "models/box.x");
    // 0 stands for an empty slot.
    std::vector<int> expected(CharModelInstance::EquipmentSlots, 0);
    expected[0] = 10;
    expected[2] = 13;
    expected[7] = 12; // the type-20 item replaces the type-5 one; 14 and 999 fit nowhere

    // An instance that is not customisable ignores the set and keeps -1, meaning no set.
    plain.WearItemSet(7, true);
    EXPECT_EQ(plain.GetItemSet(), -1);

    instance.WearItemSet(7, false);
    for (int slot = 0; slot < CharModelInstance::EquipmentSlots; ++slot)
        EXPECT_EQ(instance.GetEquipment(slot), expected[slot]) << slot;
    EXPECT_EQ(instance.GetItemSet(), 7);
}

// A customisable record with every field distinct, item set -1 and the given item ids.
std::vector<uint8_t> Record(size_t size, int32_t itemSet, int32_t race, int32_t gender)
{
    // Layout: item set at 0, race at 4, gender at 8, five more numbers from 12 to 31, two flag
    // bytes at 32 and 33, fourteen item ids from 36 to 91, then the face if the size allows.
    std::vector<uint8_t> r(size, 0);
    // Copies the bytes rather than casting the pointer, so alignment does not matter; numbers take
    // the machine's byte order.
    auto put = [&](size_t at, int32_t v) { std::memcpy(&r[at], &v, 4); };
    put(0, itemSet);
    put(4, race);
    put(8, gender);
    for (int i = 3; i < 8; ++i)
        put(4 * i, 20 + i);
    r[32] = 0;
    r[33] = 0xFF; // only bit 0 counts
    for (int slot = 0; slot < 14; ++slot)
        put(36 + 4 * slot, 500 + slot);
    // Only a record longer than 92 bytes gets here; the index as the value makes each face byte
    // different.
    for (size_t i = 92; i < size; ++i)
        r[i] = static_cast<uint8_t>(i);
    return r;
}

TEST_F(CharAppearanceTest, RecordsRoundTrip)
{
    for (size_t size : {CharModelInstance::CharacterRecordSize, CharModelInstance::FaceRecordSize})
    {
        CharModelInstance instance;
        Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
        // Item set -1 leaves the equipment to the record's own ids, and race and gender match the
        // model, so no trace is expected.
        std::vector<uint8_t> in = Record(size, -1, 1, 1);
        int traces = GetDebugTraceCount();
        ASSERT_TRUE(instance.LoadAppearance(in.data(), in.size()));
        EXPECT_EQ(GetDebugTraceCount(), traces);
        // Ids 500 to 513 are not in the item table, yet they are kept as given.
        EXPECT_EQ(instance.GetEquipment(13), 513);

        // A buffer larger than the record, filled with a pattern, shows that the size comes from
        // the instance and not from the space offered.
        std::vector<uint8_t> out(200, 0xAA);
        ASSERT_EQ(instance.SaveAppearance(out.data(), out.size()), size);
        // The flag went in as 0xFF and is saved as its lowest bit.
        in[33] = 1;
        EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + size), in) << size;
        // One byte too few saves nothing and returns 0.
        EXPECT_EQ(instance.SaveAppearance(out.data(), size - 1), 0u);
    }
}

TEST_F(CharAppearanceTest, RecordKeepsRaceAndGenderAndPrefersTheItemSet)
{
    CharModelInstance instance;
    Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
    // Race 4 and gender 0 both disagree with the bound model, which leaves a single trace.
    std::vector<uint8_t> in = Record(CharModelInstance::CharacterRecordSize, 7, 4, 0);
    int traces = GetDebugTraceCount();
    ASSERT_TRUE(instance.LoadAppearance(in.data(), in.size()));
    EXPECT_EQ(GetDebugTraceCount(), traces + 1); // incompatible, applied all the same
    EXPECT_EQ(instance.GetRace(), 1);
    EXPECT_EQ(instance.GetGender(), 1);
    EXPECT_EQ(instance.GetEquipment(0), 10);
    // Set 7 has nothing for slot 13, and the record's 513 is not used to fill the gap.
    EXPECT_EQ(instance.GetEquipment(13), 0);
    // Passing false only asks for the face; a 92-byte record brings none.
    EXPECT_EQ(instance.GetCartoonFace(false), nullptr);

    uint8_t out[92];
    ASSERT_EQ(instance.SaveAppearance(out, sizeof(out)), 92u);
    EXPECT_EQ(out[4], 1);
    EXPECT_EQ(out[8], 1);
    // The field at 28 is the eighth number, i = 7, so Record stored 20 + 7.
    EXPECT_EQ(out[28], 27); // facial hair style taken
}

TEST_F(CharAppearanceTest, OtherLengthsChangeNothing)
{
    CharModelInstance instance;
    Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
    uint8_t before[92], after[92];
    ASSERT_EQ(instance.SaveAppearance(before, sizeof(before)), 92u);
    // The first 92 bytes form a valid record, so applying even a part of it would show in the
    // second save. Lengths 147 and 149 exceed this buffer, so the length has to be checked before
    // anything is read.
    std::vector<uint8_t> in = Record(93, -1, 1, 1);
    for (size_t length : {size_t(0), size_t(3), size_t(91), size_t(93), size_t(147), size_t(149)})
        EXPECT_FALSE(instance.LoadAppearance(in.data(), length)) << length;
    ASSERT_EQ(instance.SaveAppearance(after, sizeof(after)), 92u);
    EXPECT_EQ(std::memcmp(before, after, 92), 0);
}

TEST_F(CharAppearanceTest, SavedSizeFollowsKindAndFace)
{
    CharModelInstance plain;
    Bind(plain, other, "models/box.x");
    uint8_t out[100];
    std::memset(out, 0xAA, sizeof(out));
    // A plain model's record is a single four-byte number.
    ASSERT_EQ(plain.SaveAppearance(out, 4), 4u); // no skin yet saves 0
    EXPECT_EQ(std::memcmp(out, "\0\0\0\0", 4), 0);
    EXPECT_EQ(plain.SaveAppearance(out, 3), 0u);

    CharModelInstance instance;
    Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
    EXPECT_EQ(instance.SaveAppearance(out, sizeof(out)), 92u);
    // Passing true creates the face, which raises the record from 92 to 148 bytes, more than the
    // 100 available here.
    instance.GetCartoonFace(true);
    EXPECT_EQ(instance.SaveAppearance(out, sizeof(out)), 0u);
}

TEST_F(CharAppearanceTest, FaceRecordGivesNeutralComponentsWithItsStyles)
{
    CharModelInstance instance;
    Bind(instance, female, "character/v3/Human/Female/HumanFemale.x");
    std::vector<uint8_t> in = Record(CharModelInstance::FaceRecordSize, -1, 1, 1);
    // The face is 7 components of 8 bytes. 127 is the stored zero of scale, rotation and offsets,
    // since those bytes are saved with 127 added.
    std::memset(in.data() + 92, 127, 56);
    for (int c = 0; c < 7; ++c)
        in[92 + 8 * c] = static_cast<uint8_t>(c + 1), in[93 + 8 * c] = 0;
    ASSERT_TRUE(instance.LoadAppearance(in.data(), in.size()));
    CartoonFace* face = instance.GetCartoonFace(false);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->IsModified());
    for (int c = 0; c < 7; ++c)
    {
        EXPECT_EQ(face->GetStyle(c), c + 1);
        EXPECT_EQ(face->GetScale(c), 0.0f);
        EXPECT_EQ(face->GetRotation(c), 0.0f);
        EXPECT_EQ(face->GetOffsetX(c), 0);
        EXPECT_EQ(face->GetOffsetY(c), 0);
    }
}

TEST(CartoonFaceRecord, NewFaceIsNeutralOpaqueWhite)
{
    CartoonFace face;
    EXPECT_TRUE(face.IsModified());
    for (int c = 0; c < CartoonFace::ComponentCount; ++c)
    {
        EXPECT_EQ(face.GetStyle(c), 0);
        EXPECT_EQ(face.GetColor(c), 0xFFFFFFFFu);
        EXPECT_EQ(face.GetProperty(c, CartoonFace::PROP_SCALE), 0.0);
        EXPECT_EQ(face.GetProperty(c, CartoonFace::PROP_OFFSET_Y), 0.0);
    }
}

// Within a component, bytes 0 and 1 hold the style, 2 and 3 the colour at four bits a channel,
// then come scale, rotation and the two offsets. Scale -0.5 gives 127 - 63.5 = 63.5, cut to 63, so
// it reads back slightly lower. Rotation 0.5 is 20.2 steps, stored as 147 and read back as 20
// steps. Offset 200 gives 327, whose low byte 71 reads back as -56.
TEST(CartoonFaceRecord, PropertiesSetAndReadBack)
{
    struct Case
    {
        int property;
        double value;
        int byteAt; // within the component
        int byte;
        double readBack;
    } cases[] = {
        {CartoonFace::PROP_STYLE, 0x1234, 0, 0x34, 0x1234},
        // a channel of 64 keeps its upper four bits and reads back as 79
        {CartoonFace::PROP_COLOR, 0x40404040, 2, 0x44, 0x4F4F4F4F},
        {CartoonFace::PROP_COLOR, 0xFF102030, 3, 0xF1, 0xFF1F2F3F},
        {CartoonFace::PROP_SCALE, 1.0, 4, 254, 1.0},
        {CartoonFace::PROP_SCALE, -0.5, 4, 63, (63 - 127) / 127.0f},
        {CartoonFace::PROP_ROTATION, 0.5, 5, 147, 20 * 0.02472441f},
        {CartoonFace::PROP_OFFSET_X, 10, 6, 137, 10},
        {CartoonFace::PROP_OFFSET_Y, -40, 7, 87, -40},
        {CartoonFace::PROP_OFFSET_Y, 200, 7, 71, -56}, // low byte + 127 wraps
    };
    for (const Case& c : cases)
    {
        CartoonFace face;
        // A new face starts out modified, so the flag is cleared to show that SetProperty sets it.
        face.SetModified(false);
        ASSERT_TRUE(face.SetProperty(3, c.property, c.value));
        EXPECT_TRUE(face.IsModified());
        EXPECT_EQ(face.GetBytes()[3 * 8 + c.byteAt], c.byte) << c.property << " " << c.value;
        EXPECT_EQ(face.GetProperty(3, c.property), c.readBack) << c.property << " " << c.value;
        EXPECT_EQ(face.GetStyle(2), 0); // other components untouched
        EXPECT_EQ(face.GetColor(4), 0xFFFFFFFFu);
    }
    CartoonFace face;
    face.SetModified(false);
    // Components run from 0 to 6 and properties from 0 to 5; a refused call leaves the modified
    // flag alone.
    EXPECT_FALSE(face.SetProperty(7, CartoonFace::PROP_STYLE, 1));
    EXPECT_FALSE(face.SetProperty(0, 6, 1));
    EXPECT_FALSE(face.IsModified());
    EXPECT_EQ(face.GetProperty(-1, 0), 0.0);
    // A script's NaN or huge number is taken as a bounded whole number, never cast raw.
    for (int property = CartoonFace::PROP_STYLE; property <= CartoonFace::PROP_OFFSET_Y; ++property)
        for (double value : {std::nan(""), 1e300, -1e300})
            EXPECT_TRUE(face.SetProperty(1, property, value)) << property << " " << value;
    // The last style written came from -1e300, and the later properties do not touch the style
    // bytes.
    EXPECT_EQ(face.GetStyle(1), 0);
}

// The limit is pi / 2 either way, and angles inside it pass unchanged; no model has to be bound.
TEST(CharHeadTurning, AngleIsClampedToAQuarterTurn)
{
    CharModelInstance instance;
    for (auto [in, out] : {std::pair{2.0f, 1.5707964f}, {-7.0f, -1.5707964f}, {0.25f, 0.25f}})
    {
        instance.SetHeadTurningAngle(in);
        EXPECT_EQ(instance.GetHeadTurningAngle(), out);
    }
}

} // namespace
} // namespace VornTest
