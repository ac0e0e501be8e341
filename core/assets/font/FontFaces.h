#pragma once

// The font files behind a font: the face asked for (or an installed sans face when it is not
// installed), and for characters it lacks, installed faces that cover them (CJK text gets an
// installed CJK face), all found through fontconfig and opened with FreeType.

#include <cstdint>
#include <memory>
#include <string>

namespace VornEngine
{

struct GlyphBitmap
{
    int32_t width = 0, height = 0;
    int32_t left = 0, top = 0;         // from the pen position to the bitmap's top-left, y up
    int32_t advance = 0;               // pixels
    const uint8_t* coverage = nullptr; // width x height bytes, rows of `pitch`
    int32_t pitch = 0;
    bool found = false; // false when no installed face has the character
};

class CFontFaces
{
public:
    CFontFaces();
    ~CFontFaces();
    CFontFaces(const CFontFaces&) = delete;
    CFontFaces& operator=(const CFontFaces&) = delete;

    // Opens the face of the family at a pixel height and weight (400 normal, 700 bold). False
    // only when not even a sans face is installed.
    bool Open(const std::string& family, int32_t pixelHeight, int32_t weight);

    // Renders one character (valid until the next call).
    GlyphBitmap Render(char32_t character);

    int32_t GetAscent() const;
    int32_t GetLineHeight() const;
    // The file and family actually used, and whether it is the one asked for.
    const std::string& GetFile() const;
    const std::string& GetFamily() const;
    bool IsFallback() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace VornEngine
