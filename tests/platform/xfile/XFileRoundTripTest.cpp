/*
 * Writes parsed files in the text, binary and compressed encodings, reads them back and checks
 * that nothing changed. CompareX judges the objects, while comparing written text also catches
 * changes in layout or number formatting. Further tests cover damaged compressed streams, saving
 * to disk, and the float width noted in the header.
 */
#include "tests/platform/xfile/XFileTestSupport.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{

// Takes each entry of the fixtures folder, so a new fixture is covered as soon as it is put there.
// For the same reason the folder must hold nothing but readable .X files. Their order is
// unspecified, and the test does not depend on it.
std::vector<std::string> FixtureFiles()
{
    std::vector<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(VornTest::SourcePath("tests/platform/xfile/fixtures")))
        files.push_back(entry.path().string());
    files.push_back(VornTest::SourcePath("resources/textfile/IDR_VORNXTEMPLATE.x"));
    return files;
}

} // namespace

TEST(XFileRoundTrip, TextBinaryTextIsByteIdentical)
{
    auto xfile = VornTest::MakeEngineXFile();
    for (const std::string& path : FixtureFiles())
    {
        SCOPED_TRACE(path);
        auto original = VornTest::ReadX(*xfile, VornTest::ReadFile(path));
        ASSERT_TRUE(original);
        // The writer's own text is the yardstick, not the source file, whose spacing and comments
        // need not survive.
        std::string text = VornTest::WriteX(*xfile, *original, XFileFormat_Text);
        auto fromText = VornTest::ReadX(*xfile, text);
        ASSERT_TRUE(fromText);
        EXPECT_EQ(VornTest::CompareX(*original, *fromText), "");

        for (uint32_t binary :
             {uint32_t(XFileFormat_Binary), XFileFormat_Binary | XFileFormat_Float64})
        {
            std::string bytes = VornTest::WriteX(*xfile, *fromText, binary);
            // The comparison stops before the last four header characters, because the float width
            // there differs between the two formats.
            EXPECT_EQ(bytes.compare(0, 12, "xof 0303bin "), 0);
            auto fromBinary = VornTest::ReadX(*xfile, bytes);
            ASSERT_TRUE(fromBinary);
            EXPECT_EQ(VornTest::CompareX(*original, *fromBinary), "");
            EXPECT_EQ(VornTest::WriteX(*xfile, *fromBinary, XFileFormat_Text), text);
        }
    }
}

TEST(XFileRoundTrip, CompressedEncodingsReadBack)
{
    auto xfile = VornTest::MakeEngineXFile();
    // Big enough for several 32 KB blocks that refer back into each other.
    std::string mesh = "xof 0303txt 0032\nMesh Big {\n 6000;\n";
    // The last vertex ends with a semicolon to close the array, the others with a comma. In packed
    // form 6000 vertices of 12 bytes are 72000 bytes, which spans three blocks of 32 KB.
    for (int i = 0; i < 6000; ++i)
        mesh += std::to_string(i % 97) + ";" + std::to_string(i * 0.5) + ";1.25;" +
                (i + 1 < 6000 ? "," : ";") + "\n";
    mesh += " 1;\n 3;0,1,2;;\n}\n";
    auto original = VornTest::ReadX(*xfile, mesh);
    ASSERT_TRUE(original);

    for (uint32_t format :
         {uint32_t(XFileFormat_Compressed), XFileFormat_Compressed | XFileFormat_Binary})
    {
        std::string packed = VornTest::WriteX(*xfile, *original, format);
        // Characters 8 to 11 of the header name the encoding.
        EXPECT_EQ(packed.compare(8, 4, format & XFileFormat_Binary ? "bzip" : "tzip"), 0);
        EXPECT_LT(packed.size(), mesh.size() / 2);
        auto back = VornTest::ReadX(*xfile, packed);
        ASSERT_TRUE(back);
        EXPECT_EQ(VornTest::CompareX(*original, *back), "");

        // Damage inside the compressed stream is refused, not misread.
        std::string damaged = packed;
        // XOR with a value other than zero is sure to change the byte, whatever it was.
        damaged[packed.size() / 2] ^= 0x5A;
        damaged[packed.size() / 2 + 1] ^= 0x33;
        EXPECT_FALSE(VornTest::ReadX(*xfile, damaged));
        EXPECT_FALSE(VornTest::ReadX(*xfile, packed.substr(0, packed.size() - 10)));
    }
}

TEST(XFileRoundTrip, SaveWritesTheFileOnlyWhole)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto save = xfile->CreateSaveObject("out/model.x", XFileFormat_Binary);
    const uint8_t header[8] = {1, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(save->AddDataObject(XGuid::FromString("3D82AB43-62DA-11CF-AB39-0020AF71E433"), "",
                                    nullptr, header, sizeof(header)));
    // A failed save must leave no partial file behind, and the save object must keep its data,
    // since the same object is saved again below once the folder exists.
    EXPECT_FALSE(save->Save()); // the folder does not exist
    EXPECT_FALSE(std::filesystem::exists("out/model.x.part"));
    std::filesystem::create_directory("out");
    ASSERT_TRUE(save->Save());
    auto back = VornTest::ReadX(*xfile, VornTest::ReadFile("out/model.x"));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetChildrenCount(), 1u);
    EXPECT_EQ(back->GetChild(0).GetDataSize(), 8u);
    EXPECT_FALSE(std::filesystem::exists("out/model.x.part"));
}

TEST(XFileRoundTrip, BinaryFloatWidthFollowsTheData)
{
    auto xfile = VornTest::MakeEngineXFile();
    auto vector = VornTest::ReadX(*xfile, "xof 0303txt 0032\nVector { 0.1; 2; 3; }\n");
    ASSERT_TRUE(vector);
    // Characters 12 to 15 of the header give the width of the floats in bits.
    EXPECT_EQ(VornTest::WriteX(*xfile, *vector, XFileFormat_Binary).substr(12, 4), "0032");
    EXPECT_EQ(
        VornTest::WriteX(*xfile, *vector, XFileFormat_Binary | XFileFormat_Float64).substr(12, 4),
        "0064");
    // A DOUBLE member is not cut to 32 bits.
    auto precise = VornTest::ReadX(*xfile, "xof 0303txt 0032\ntemplate P { <A0000000-0000-0000-"
                                           "0000-0000000000AA> DOUBLE d; }\nP { 0.1; }\n");
    ASSERT_TRUE(precise);
    std::string bytes = VornTest::WriteX(*xfile, *precise, XFileFormat_Binary);
    // The flag for 64-bit floats was not passed. The DOUBLE member alone makes the writer choose
    // them, because 0.1 cut to 32 bits would read back as a different number.
    EXPECT_EQ(bytes.substr(12, 4), "0064");
    auto back = VornTest::ReadX(*xfile, bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(VornTest::CompareX(*precise, *back), "");
}
