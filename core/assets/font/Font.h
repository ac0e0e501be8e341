#pragma once

// Text drawn through the device: glyphs rendered by FreeType into a texture atlas, then drawn
// as pre-transformed textured quads with alpha blending. The device states it changes are put
// back after each draw.

#include "core/assets/font/FontFaces.h"
#include "platform/render/IRenderDevice.h"

#include <map>
#include <string>
#include <vector>

namespace VornEngine
{

// Text format bits (the classic draw-text values).
enum FontFormat : uint32_t
{
    FONT_TOP = 0x0,
    FONT_LEFT = 0x0,
    FONT_CENTER = 0x1,
    FONT_RIGHT = 0x2,
    FONT_VCENTER = 0x4,
    FONT_BOTTOM = 0x8,
    FONT_WORDBREAK = 0x10,
    FONT_SINGLELINE = 0x20,
    FONT_NOCLIP = 0x100,
    FONT_CALCRECT = 0x400,
};

class CFont
{
public:
    CFont() = default;
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // height in pixels; weight 400 normal, 700 bold.
    bool Create(IRenderDevice* device, const std::string& face, int32_t height, int32_t weight);
    void Release();

    // Draws UTF-8 text into the rectangle; answers the height of the laid-out text. With
    // FONT_CALCRECT nothing is drawn and rect receives the text's extent.
    int32_t DrawText(const std::string& text, RenderRect& rect, uint32_t format, RenderColor color);
    // The width and height of a single line of text.
    void MeasureText(const std::string& text, int32_t& width, int32_t& height);

    int32_t GetLineHeight() const { return m_faces.GetLineHeight(); }
    // The pen advance of one character in pixels, as drawing lays it out (no device needed).
    int32_t GetAdvance(char32_t character) { return Advance(character); }
    const CFontFaces& GetFaces() const { return m_faces; }
    IRenderTexture* GetAtlas() const { return m_atlas.Get(); }

private:
    struct Glyph
    {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int32_t width = 0, height = 0, left = 0, top = 0, advance = 0;
    };
    struct Line
    {
        std::u32string text;
        int32_t width = 0;
    };

    struct GlyphVertex
    {
        float x, y, z, rhw;
        uint32_t color;
        float u, v;
    };

    // Without an atlas (no device) only the glyph's metrics, for measuring.
    const Glyph* GetGlyph(char32_t character);
    // Draws the quads with the atlas, putting back the device states it changes.
    void DrawVertices(const std::vector<GlyphVertex>& vertices);
    bool AddToAtlas(const GlyphBitmap& bitmap, Glyph& glyph);
    // Copies the rows of new glyphs into the atlas texture: one lock per draw, not per glyph.
    void FlushAtlas();
    std::vector<Line> Layout(const std::u32string& text, int32_t maxWidth, uint32_t format);
    int32_t Advance(char32_t character);

    IRenderDevice* m_device = nullptr;
    CFontFaces m_faces;
    RefPtr<IRenderTexture> m_atlas;
    std::map<char32_t, Glyph> m_glyphs;
    std::map<char32_t, Glyph> m_metrics;
    // The quads of the text being drawn: drawn before a full atlas starts again.
    std::vector<GlyphVertex>* m_pending = nullptr;
    int32_t m_penX = 0, m_penY = 0, m_rowHeight = 0;
    std::vector<uint32_t> m_pixels; // the atlas in memory
    int32_t m_dirtyTop = 0, m_dirtyBottom = 0;
    static constexpr uint32_t kAtlasSize = 1024;
};

// UTF-8 to code points; bad bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

} // namespace VornEngine
