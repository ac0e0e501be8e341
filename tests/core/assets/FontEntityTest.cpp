/*
 * Draws text through fonts obtained from the asset manager and checks the result in the recorded
 * device calls, the atlas pixels and the raw vertices of the last draw. Coverage is measured
 * before and after a draw, so new glyphs show up as growth of the atlas. The later tests cover the
 * fallback for a missing face, an atlas that starts again in the middle of a text, and the
 * decoding of damaged UTF-8.
 */
#include "core/assets/WorldAssetManager.h"
#include "platform/log/OutputLog.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace VornEngine;

namespace
{
// Atlas pixels with any coverage.
size_t CoveredPixels(IRenderTexture* atlas)
{
    LockedRect locked;
    // A failed lock counts as no coverage, so the growth check in the caller fails instead of
    // reading a bad pointer.
    if (RenderFailed(atlas->LockRect(0, locked, nullptr, LOCK_READONLY)))
        return 0;
    SurfaceDesc desc;
    atlas->GetLevelDesc(0, desc);
    size_t covered = 0;
    for (uint32_t y = 0; y < desc.height; ++y)
    {
        // The pitch is in bytes and may be larger than four times the width, so each row is found
        // from a byte pointer.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(locked.bits) + size_t(y) * locked.pitch);
        // The top byte of a pixel is its alpha. Only values above 0x40 count, which leaves out the
        // faintest edge pixels.
        for (uint32_t x = 0; x < desc.width; ++x)
            covered += (row[x] >> 24) > 0x40;
    }
    atlas->UnlockRect(0);
    return covered;
}
} // namespace

TEST(FontEntity, LatinAndChineseGlyphsReachTheAtlasAndOneDraw)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    FontEntity* entity = assets.LoadGUIFont("ui", "DejaVu Sans", 16, false);
    CFont* font = entity->GetFont();
    ASSERT_NE(nullptr, font);
    EXPECT_FALSE(font->GetFaces().IsFallback());
    EXPECT_GT(font->GetLineHeight(), 12);
    EXPECT_NE(nullptr, entity->GetSprite());

    size_t before = CoveredPixels(font->GetAtlas());
    for (const char* text : {"Vorn engine", "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"})
    {
        scope.device->BeginScene();
        // Cleared after BeginScene, so the log holds just this draw when its calls are counted.
        scope.recorder->ClearCallLog();
        RenderRect rect{10, 10, 300, 60};
        EXPECT_EQ(font->GetLineHeight(), font->DrawText(text, rect, FONT_LEFT, 0xFFFFFFFF));
        scope.device->EndScene();
        std::vector<std::string> draws =
            scope.recorder->CallsStartingWith("DrawPrimitiveUP(TriangleList");
        ASSERT_EQ(1u, draws.size()) << text;
        // Two triangles a visible glyph: ten for the Latin text, four for the Chinese.
        EXPECT_EQ(std::strlen(text) == 11 ? "DrawPrimitiveUP(TriangleList, 20, 28)"
                                          : "DrawPrimitiveUP(TriangleList, 8, 28)",
                  draws[0]);
        size_t after = CoveredPixels(font->GetAtlas());
        EXPECT_GT(after, before + 50) << text << ": glyphs rendered into the atlas";
        // The second text must add pixels of its own beyond those the first one left.
        before = after;
        // The states the draw changed are back.
        EXPECT_EQ(0u, scope.device->GetRenderState(RenderState::AlphaBlendEnable));
        EXPECT_EQ(1u, scope.device->GetRenderState(RenderState::ZEnable));
        EXPECT_EQ(nullptr, scope.device->GetTexture(0));
    }
}

TEST(FontEntity, MissingFaceFallsBackToAnInstalledSansFace)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    CFont* font = assets.LoadGUIFont("", "No Such Face Anywhere", 14, true)->GetFont();
    ASSERT_NE(nullptr, font);
    EXPECT_TRUE(font->GetFaces().IsFallback());
    // A second size of the same missing face falls back without a second warning.
    ASSERT_NE(nullptr, assets.LoadGUIFont("", "No Such Face Anywhere", 20, false)->GetFont());
    const std::string log = VornTest::ReadFile(GetLogFileName());
    const std::string warning = "warning: font face \"No Such Face Anywhere\" is not installed";
    const size_t first = log.find(warning);
    EXPECT_NE(std::string::npos, first);
    // Searching from one past the first hit would find a second warning, so npos means it was
    // logged exactly once for both sizes.
    EXPECT_EQ(std::string::npos, log.find(warning, first + 1));
    // Layout: word wrap within a width, and the extent of the text.
    RenderRect rect{0, 0, 60, 0};
    int32_t height =
        font->DrawText("one two three four", rect, FONT_WORDBREAK | FONT_CALCRECT, 0xFFFFFFFF);
    EXPECT_GE(height, 2 * font->GetLineHeight());
    EXPECT_LE(rect.right, 60);
    int32_t w = 0, h = 0;
    font->MeasureText("abc", w, h);
    EXPECT_GT(w, 10);
}

TEST(FontEntity, ATextThatRefillsTheAtlasDrawsFromTheNewAtlas)
{
    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    // At this size a glyph takes so much room that two short texts are enough to overflow the
    // atlas.
    CFont* font = assets.LoadGUIFont("", "DejaVu Sans", 250, false)->GetFont();
    ASSERT_NE(nullptr, font);
    RenderRect rect{0, 0, 4000, 4000};
    scope.device->BeginScene();
    font->DrawText("ABCDEFGHIJKLMNOPQRST", rect, FONT_NOCLIP, 0xFFFFFFFF);
    // These glyphs do not fit beside the first ones: the atlas starts again part way through
    // laying them out, and the quads must all come from the new one.
    const char* text = "0123456789#%&?@";
    font->DrawText(text, rect, FONT_NOCLIP, 0xFFFFFFFF);
    scope.device->EndScene();

    // Mirrors the layout the font writes: four floats, a colour and two floats make 28 bytes, the
    // stride seen in the recorded draws. A change to the font's vertex format has to be repeated
    // here.
    struct Vertex
    {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };
    const std::vector<uint8_t>& bytes = scope.recorder->GetLastUserVertices();
    // Two triangles without shared vertices are six vertices a character: 15 * 6 * 28 = 2520
    // bytes. The check also guards the pointer cast and the indexing that follow.
    ASSERT_EQ(std::strlen(text) * 6 * sizeof(Vertex), bytes.size());
    const Vertex* v = reinterpret_cast<const Vertex*>(bytes.data());
    // Each character is one quad (vertices 0 and 4 are its corners): it must show ink of the
    // atlas as it is now, and distinct characters never share atlas space.
    IRenderTexture* atlas = font->GetAtlas();
    SurfaceDesc desc;
    atlas->GetLevelDesc(0, desc);
    LockedRect locked;
    ASSERT_EQ(RENDER_OK, atlas->LockRect(0, locked, nullptr, LOCK_READONLY));
    const size_t count = std::strlen(text);
    for (size_t a = 0; a < count; ++a)
    {
        const Vertex &a0 = v[a * 6], &a1 = v[a * 6 + 4];
        size_t ink = 0;
        // Texture coordinates times the atlas size give the quad's pixel rectangle. The pitch is
        // divided by 4 because the pixels are indexed as 32-bit words.
        for (uint32_t y = uint32_t(a0.v * desc.height); y < uint32_t(a1.v * desc.height); ++y)
            for (uint32_t x = uint32_t(a0.u * desc.width); x < uint32_t(a1.u * desc.width); ++x)
                ink += (static_cast<const uint32_t*>(locked.bits)[y * locked.pitch / 4 + x] >> 24) >
                       0x40;
        EXPECT_GT(ink, 0u) << text[a] << " points at empty atlas space";
        for (size_t b = a + 1; b < count; ++b)
        {
            const Vertex &b0 = v[b * 6], &b1 = v[b * 6 + 4];
            // The strict comparisons let two quads share an edge: u ranges of 0 to 0.25 and 0.25
            // to 0.5 do not overlap.
            bool overlap = a0.u < b1.u && b0.u < a1.u && a0.v < b1.v && b0.v < a1.v;
            EXPECT_FALSE(overlap) << text[a] << " and " << text[b];
        }
    }
    atlas->UnlockRect(0);
}

TEST(FontText, Utf8DecodesAndReplacesBadBytes)
{
    // One character for each sequence length, from one byte to four.
    EXPECT_EQ(U"A\u00e9\u4f60\U0001F600", DecodeUtf8("A\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x98\x80"));
    // Only the broken lead byte is replaced. Decoding resumes at the very next byte, so the x is
    // not swallowed.
    EXPECT_EQ(U"\uFFFDx", DecodeUtf8("\xC3x"));
    EXPECT_EQ(U"\uFFFD\uFFFD", DecodeUtf8("\xE4\xBD")) << "a cut sequence, then a stray byte";
    EXPECT_EQ(U"\uFFFD\uFFFD", DecodeUtf8("\xFF\x80"));
}
