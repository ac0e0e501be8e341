/*
 * Checks Base64Codec against fixed vectors, against its error cases and against the system's
 * base64 command. Encode and Decode wrap the codec's raw buffer calls: they size a string with the
 * length functions, then cut it to the count the codec returns.
 */
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>

#include "krt/base64/Base64Codec.h"
#include "tests/support/TestPaths.h"

using namespace VornEngine;

namespace
{
std::string Encode(const std::string& bytes)
{
    std::string out(Base64Codec::GetEncodedLength(static_cast<int>(bytes.size())), '?');
    int n = Base64Codec::Encode(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                static_cast<int>(bytes.size()));
    out.resize(n);
    return out;
}

// The decoded length is worked out from the text size alone, so it can't allow for padding: "Zg=="
// gets room for at least three bytes but decodes to one, and the resize drops the rest.
std::string Decode(const std::string& text)
{
    std::string out(Base64Codec::GetDecodedLength(static_cast<int>(text.size())), '?');
    int n = Base64Codec::Decode(reinterpret_cast<unsigned char*>(out.data()), text.data(),
                                static_cast<int>(text.size()));
    out.resize(n);
    return out;
}

// Reads by byte count, so output holding NULs survives. A pipe that can't be opened gives an empty
// string.
std::string RunCommand(const std::string& command)
{
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}
} // namespace

TEST(Base64, Rfc4648Vectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
    };
    for (const auto& [plain, encoded] : vectors)
    {
        EXPECT_EQ(Encode(plain), encoded);
        EXPECT_EQ(Decode(encoded), plain);
    }
    EXPECT_EQ(Base64Codec::GetEncodedLength(0), 0);
}

TEST(Base64, Errors)
{
    unsigned char out[16];
    EXPECT_THROW(Base64Codec::GetDecodedLength(5), std::runtime_error);
    EXPECT_THROW(Base64Codec::Decode(out, "YWJjZ", 5), std::runtime_error);
    EXPECT_THROW(Base64Codec::Decode(nullptr, "YWJj", 4), std::runtime_error);
    EXPECT_THROW(Base64Codec::Encode(nullptr, out, 1), std::runtime_error);
    EXPECT_THROW(Base64Codec::Decode(out, "YW*j", 4), std::runtime_error);
    // Here '=' stands inside the group, not at its end, and is refused like any other bad
    // character.
    EXPECT_THROW(Base64Codec::Decode(out, "Y=Jj", 4), std::runtime_error);
    try
    {
        Base64Codec::GetDecodedLength(7);
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "Invalid source, size is not a multiple of 4");
    }
}

TEST(Base64, RandomRoundTripAgainstCoreutils)
{
    // The fixed seed gives the same data on every run, so a failure can be repeated.
    std::mt19937 random(99);
    for (int round = 0; round < 5; ++round)
    {
        std::string bytes(random() % 5000, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        VornTest::WriteFile("plain.bin", bytes);
        // Without -w0 the command would break its output into lines and never match Encode.
        std::string theirs = RunCommand("base64 -w0 plain.bin");
        EXPECT_EQ(Encode(bytes), theirs);
        VornTest::WriteFile("ours.b64", Encode(bytes));
        EXPECT_EQ(RunCommand("base64 -d ours.b64"), bytes);
        EXPECT_EQ(Decode(theirs), bytes);
    }
}
