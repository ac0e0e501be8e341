/*
 * Draws UTF-8 text as textured quads from an atlas filled glyph by glyph on demand. DrawText
 * decodes the text, has Layout split it into lines, queues two triangles per visible glyph and
 * sends them through DrawVertices after FlushAtlas has copied new pixels to the texture. m_pixels
 * is the working copy of the atlas, and the dirty rows are those the texture still lacks. When the
 * atlas is full GetGlyph starts it again, drawing the quads in m_pending first. Measuring works
 * without a device.
 */
#include "core/assets/font/Font.h"

#include <algorithm>
#include <cstring>

namespace VornEngine
{

// A stray, broken or truncated sequence gives U+FFFD for its first byte, and decoding resumes at
// the next byte. The bytes C3 A9 match the two-byte form: cp is 3, then 3 << 6 | 0x29 = 0xE9. C3
// alone at the end gives U+FFFD.
std::u32string DecodeUtf8(const std::string& text)
{
    std::u32string out;
    size_t i = 0, n = text.size();
    while (i < n)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra;
        char32_t cp;
        if (c < 0x80)
            extra = 0, cp = c;
        else if ((c >> 5) == 6)
            extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14)
            extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30)
            extra = 3, cp = c & 0x07;
        else
            extra = -1, cp = 0;
        // The last byte needed, i + extra, must lie inside the text; the loop below relies on this
        // when it reads ahead.
        bool bad = extra < 0 || i + size_t(extra) >= n + (extra == 0 ? 1 : 0);
        for (int k = 1; !bad && k <= extra; ++k)
        {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                bad = true;
            else
                cp = (cp << 6) | (next & 0x3F);
        }
        if (bad)
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

CFont::~CFont()
{
    Release();
}

bool CFont::Create(IRenderDevice* device, const std::string& face, int32_t height, int32_t weight)
{
    Release();
    if (!m_faces.Open(face, height, weight))
        return false;
    // Without a device the font measures text but draws none.
    if (!device)
        return true;
    if (RenderFailed(device->CreateTexture(kAtlasSize, kAtlasSize, 1, 0, PixelFormat::A8R8G8B8,
                                           ResourcePool::Managed, m_atlas)))
        return false;
    // White with zero alpha. Glyphs change only the alpha, so the vertex colour decides the colour
    // of the text.
    m_pixels.assign(size_t(kAtlasSize) * kAtlasSize, 0x00FFFFFFu);
    m_dirtyTop = m_dirtyBottom = 0;
    m_device = device;
    return true;
}

void CFont::Release()
{
    m_atlas = nullptr;
    m_glyphs.clear();
    m_metrics.clear();
    m_device = nullptr;
    m_penX = m_penY = m_rowHeight = 0;
    m_pixels.clear();
    m_dirtyTop = m_dirtyBottom = 0;
}

// Copies whole rows, from m_dirtyTop up to but not including m_dirtyBottom. Rows of the locked
// texture are pitch bytes apart, which may exceed kAtlasSize * 4, so each is copied on its own.
void CFont::FlushAtlas()
{
    if (m_dirtyBottom <= m_dirtyTop || !m_atlas)
        return;
    RenderRect area{0, m_dirtyTop, int32_t(kAtlasSize), m_dirtyBottom};
    LockedRect locked;
    if (RenderSucceeded(m_atlas->LockRect(0, locked, &area, 0)))
    {
        for (int32_t y = m_dirtyTop; y < m_dirtyBottom; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + size_t(y - m_dirtyTop) * locked.pitch,
                        &m_pixels[size_t(y) * kAtlasSize], kAtlasSize * 4);
        m_atlas->UnlockRect(0);
    }
    m_dirtyTop = m_dirtyBottom = 0;
}

// Packs glyphs left to right in rows with a pixel between them; a new row starts below the tallest
// glyph of the last. A glyph 10 wide at pen 0 takes columns 0 to 9 and moves the pen to 11. False
// means that no room is left or that the glyph is too large for the atlas. An empty bitmap takes
// no room and succeeds.
bool CFont::AddToAtlas(const GlyphBitmap& bitmap, Glyph& glyph)
{
    int32_t w = bitmap.width, h = bitmap.height;
    if (w == 0 || h == 0)
        return true;
    if (w + 2 > int32_t(kAtlasSize) || h + 2 > int32_t(kAtlasSize))
        return false;
    if (m_penX + w + 1 > int32_t(kAtlasSize))
    {
        m_penX = 0;
        m_penY += m_rowHeight + 1;
        m_rowHeight = 0;
    }
    if (m_penY + h + 1 > int32_t(kAtlasSize))
        return false;
    for (int32_t y = 0; y < h; ++y)
    {
        uint32_t* row = &m_pixels[size_t(m_penY + y) * kAtlasSize + m_penX];
        const uint8_t* coverage = bitmap.coverage + size_t(y) * bitmap.pitch;
        for (int32_t x = 0; x < w; ++x)
            row[x] = (uint32_t(coverage[x]) << 24) | 0x00FFFFFFu;
    }
    // An empty range is replaced, not merged, as its zeros would pull the top to row 0.
    if (m_dirtyBottom <= m_dirtyTop)
        m_dirtyTop = m_penY, m_dirtyBottom = m_penY + h;
    else
        m_dirtyTop = std::min(m_dirtyTop, m_penY),
        m_dirtyBottom = std::max(m_dirtyBottom, m_penY + h);
    glyph.u0 = float(m_penX) / kAtlasSize;
    glyph.v0 = float(m_penY) / kAtlasSize;
    glyph.u1 = float(m_penX + w) / kAtlasSize;
    glyph.v1 = float(m_penY + h) / kAtlasSize;
    m_penX += w + 1;
    m_rowHeight = std::max(m_rowHeight, h);
    return true;
}

// Use the pointer only until the next call, since a full atlas clears m_glyphs. Without an atlas
// just the advance is filled in and cached, in m_metrics.
const CFont::Glyph* CFont::GetGlyph(char32_t character)
{
    auto it = m_glyphs.find(character);
    if (it != m_glyphs.end())
        return &it->second;
    if (!m_atlas)
    {
        auto measured = m_metrics.find(character);
        if (measured == m_metrics.end())
        {
            Glyph glyph;
            glyph.advance = m_faces.Render(character).advance;
            measured = m_metrics.emplace(character, glyph).first;
        }
        return &measured->second;
    }
    GlyphBitmap bitmap = m_faces.Render(character);
    Glyph glyph;
    glyph.width = bitmap.width;
    glyph.height = bitmap.height;
    glyph.left = bitmap.left;
    glyph.top = bitmap.top;
    glyph.advance = bitmap.advance;
    if (!AddToAtlas(bitmap, glyph))
    {
        // A full atlas starts again; the quads queued so far are drawn first, and glyphs of
        // the text being drawn are rendered anew.
        if (m_pending && !m_pending->empty())
        {
            // The queued quads refer to places in the old atlas, so they must be drawn before its
            // pixels are wiped. Emptying the queue keeps DrawText from drawing them twice.
            FlushAtlas();
            DrawVertices(*m_pending);
            m_pending->clear();
        }
        m_glyphs.clear();
        m_penX = m_penY = m_rowHeight = 0;
        std::fill(m_pixels.begin(), m_pixels.end(), 0x00FFFFFFu);
        // All rows are dirty now, so the next flush also removes the old glyphs from the texture.
        m_dirtyTop = 0;
        m_dirtyBottom = int32_t(kAtlasSize);
        bitmap = m_faces.Render(character);
        // In an empty atlas this fails only for a glyph too large for it. Such a glyph is cached
        // with no size, so DrawText leaves it blank but still moves on by its advance.
        if (!AddToAtlas(bitmap, glyph))
            glyph.width = glyph.height = 0;
    }
    return &m_glyphs.emplace(character, glyph).first->second;
}

// With an atlas this also renders the glyph into it, so measuring text can fill or restart the
// atlas.
int32_t CFont::Advance(char32_t character)
{
    const Glyph* glyph = GetGlyph(character);
    return glyph ? glyph->advance : 0;
}

namespace
{
bool IsWide(char32_t c)
{
    return c >= 0x2E80;
} // CJK and beyond: breaks between characters
} // namespace

// Gives at least one line, so empty text is still one line high. With maxWidth 50 and advances of
// 10, "ab cdef" overflows at 'e': the break at index 2 sends "cd" to the next line and drops the
// space, which leaves "ab" and "cdef". Without a remembered space the line is cut at the
// overflowing character.
std::vector<CFont::Line> CFont::Layout(const std::u32string& text, int32_t maxWidth,
                                       uint32_t format)
{
    std::vector<Line> lines(1);
    bool wrap = (format & FONT_WORDBREAK) && !(format & FONT_SINGLELINE) && maxWidth > 0;
    size_t lastBreak = std::u32string::npos;
    for (char32_t c : text)
    {
        // Skipped so that CR LF counts as one line break. In single-line mode the LF stays in the
        // text as a character.
        if (c == '\r')
            continue;
        if (c == '\n' && !(format & FONT_SINGLELINE))
        {
            lines.emplace_back();
            lastBreak = std::u32string::npos;
            continue;
        }
        Line& line = lines.back();
        int32_t advance = Advance(c);
        // The test for empty text lets a line take its first character even when that alone is
        // wider than maxWidth.
        if (wrap && line.width + advance > maxWidth && !line.text.empty())
        {
            Line next;
            if (c != ' ' && !IsWide(c) && lastBreak != std::u32string::npos)
            {
                // Move the word after the last break to the next line.
                next.text = line.text.substr(lastBreak + 1);
                line.text.erase(lastBreak);
            }
            line.width = 0;
            for (char32_t k : line.text)
                line.width += Advance(k);
            for (char32_t k : next.text)
                next.width += Advance(k);
            lines.push_back(next);
            lastBreak = std::u32string::npos;
            if (c == ' ')
                continue;
        }
        // Fetched again, since push_back may have moved the lines and left the earlier reference
        // dangling.
        Line& current = lines.back();
        if (c == ' ' || IsWide(c))
            lastBreak = c == ' ' ? current.text.size() : std::u32string::npos;
        current.text.push_back(c);
        current.width += advance;
    }
    return lines;
}

// Takes the text as a single line: it is not split at line breaks and does not wrap.
void CFont::MeasureText(const std::string& text, int32_t& width, int32_t& height)
{
    width = 0;
    for (char32_t c : DecodeUtf8(text))
        width += Advance(c);
    height = GetLineHeight();
}

// Returns the height of all lines, even those clipped away, or 0 when it cannot draw. With
// FONT_CALCRECT nothing is drawn, no device is needed, and the right and bottom of rect are set to
// fit the text.
int32_t CFont::DrawText(const std::string& text, RenderRect& rect, uint32_t format,
                        RenderColor color)
{
    if (!(format & FONT_CALCRECT) && (!m_device || !m_atlas))
        return 0;
    std::u32string codes = DecodeUtf8(text);
    std::vector<Line> lines = Layout(codes, rect.right - rect.left, format);
    int32_t lineHeight = GetLineHeight();
    int32_t total = lineHeight * int32_t(lines.size());
    if (format & FONT_CALCRECT)
    {
        int32_t widest = 0;
        for (const Line& line : lines)
            widest = std::max(widest, line.width);
        rect.right = rect.left + widest;
        rect.bottom = rect.top + total;
        return total;
    }
    // FONT_BOTTOM wins over FONT_VCENTER. In a rectangle from 0 to 100, text 40 high starts at 30
    // when centred; text taller than the rectangle starts above it.
    int32_t y = rect.top;
    if (format & FONT_BOTTOM)
        y = rect.bottom - total;
    else if (format & FONT_VCENTER)
        y = rect.top + (rect.bottom - rect.top - total) / 2;

    std::vector<GlyphVertex> vertices;
    // Lets GetGlyph draw and empty this vector if the atlas restarts in the middle of the text. It
    // points to a local, so it must be reset before the function returns.
    m_pending = &vertices;
    bool clip = !(format & FONT_NOCLIP);
    for (const Line& line : lines)
    {
        int32_t x = rect.left;
        if (format & FONT_RIGHT)
            x = rect.right - line.width;
        else if (format & FONT_CENTER)
            x = rect.left + (rect.right - rect.left - line.width) / 2;
        int32_t baseline = y + m_faces.GetAscent();
        for (char32_t c : line.text)
        {
            const Glyph* g = GetGlyph(c);
            if (!g)
                continue;
            if (g->width > 0 && g->height > 0)
            {
                float x0 = float(x + g->left), y0 = float(baseline - g->top);
                float x1 = x0 + g->width, y1 = y0 + g->height;
                float u0 = g->u0, v0 = g->v0, u1 = g->u1, v1 = g->v1;
                bool visible = true;
                if (clip)
                {
                    // Cut the quad to the rectangle, moving its texture coordinates with it.
                    auto cut = [](float& a, float& ta, float limit, float b, float tb, bool low)
                    {
                        if (low ? a < limit : a > limit)
                        {
                            // For an edge from 10 to 30 with u from 0.2 to 0.4 and a limit of 15,
                            // t is 0.25 and u becomes 0.25. The divisor is not 0, because quads
                            // wholly outside the rectangle were rejected before.
                            float t = (limit - a) / (b - a);
                            ta = ta + (tb - ta) * t;
                            a = limit;
                        }
                    };
                    float l = float(rect.left), t = float(rect.top), r = float(rect.right),
                          b = float(rect.bottom);
                    if (x1 <= l || x0 >= r || y1 <= t || y0 >= b)
                        visible = false;
                    else
                    {
                        float ox0 = x0, ou0 = u0, ox1 = x1, ou1 = u1;
                        cut(x0, u0, l, ox1, ou1, true);
                        cut(x1, u1, r, ox0, ou0, false);
                        float oy0 = y0, ov0 = v0, oy1 = y1, ov1 = v1;
                        cut(y0, v0, t, oy1, ov1, true);
                        cut(y1, v1, b, oy0, ov0, false);
                    }
                }
                if (visible)
                {
                    // Pixel centres sit at integer coordinates: shift by half a pixel.
                    x0 -= 0.5f, x1 -= 0.5f, y0 -= 0.5f, y1 -= 0.5f;
                    GlyphVertex a{x0, y0, 0, 1, color, u0, v0}, b{x1, y0, 0, 1, color, u1, v0},
                        cc{x0, y1, 0, 1, color, u0, v1}, d{x1, y1, 0, 1, color, u1, v1};
                    vertices.insert(vertices.end(), {a, b, cc, b, d, cc});
                }
            }
            x += g->advance;
        }
        y += lineHeight;
    }
    m_pending = nullptr;
    if (vertices.empty())
        return total;
    // Glyphs new to the atlas may exist only in m_pixels so far, so the texture has to be updated
    // before the draw.
    FlushAtlas();
    DrawVertices(vertices);
    return total;
}

// GetGlyph may call this in the middle of a text, and other drawing shares the device, so the
// states changed here are read first and put back afterwards.
void CFont::DrawVertices(const std::vector<GlyphVertex>& vertices)
{
    IRenderDevice* d = m_device;
    const RenderState saved[] = {
        RenderState::AlphaBlendEnable, RenderState::SrcBlend, RenderState::DestBlend,
        RenderState::AlphaTestEnable,  RenderState::ZEnable,  RenderState::ZWriteEnable,
        RenderState::CullMode,         RenderState::Lighting, RenderState::FogEnable};
    uint32_t values[sizeof saved / sizeof saved[0]];
    for (size_t i = 0; i < sizeof saved / sizeof saved[0]; ++i)
        values[i] = d->GetRenderState(saved[i]);
    const TextureStageState stageStates[] = {
        TextureStageState::ColorOp, TextureStageState::ColorArg1, TextureStageState::ColorArg2,
        TextureStageState::AlphaOp, TextureStageState::AlphaArg1, TextureStageState::AlphaArg2};
    uint32_t stageValues[6];
    for (int i = 0; i < 6; ++i)
        stageValues[i] = d->GetTextureStageState(0, stageStates[i]);
    uint32_t minFilter = d->GetSamplerState(0, SamplerState::MinFilter);
    uint32_t magFilter = d->GetSamplerState(0, SamplerState::MagFilter);
    RefPtr<IRenderBaseTexture> texture(d->GetTexture(0));
    RefPtr<IRenderVertexLayout> layout(d->GetVertexLayout());
    uint32_t vertexFormat = d->GetVertexFormat();

    d->SetRenderState(RenderState::AlphaBlendEnable, 1);
    d->SetRenderState(RenderState::SrcBlend, BLEND_SRCALPHA);
    d->SetRenderState(RenderState::DestBlend, BLEND_INVSRCALPHA);
    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::CullMode, CULL_NONE);
    d->SetRenderState(RenderState::Lighting, 0);
    d->SetRenderState(RenderState::FogEnable, 0);
    // Texture times vertex colour, for colour and alpha alike: the white atlas leaves the caller's
    // colour as it is, and the glyph's coverage scales its alpha.
    const uint32_t stageSet[6] = {TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE,
                                  TOP_MODULATE, TA_TEXTURE, TA_DIFFUSE};
    for (int i = 0; i < 6; ++i)
        d->SetTextureStageState(0, stageStates[i], stageSet[i]);
    d->SetSamplerState(0, SamplerState::MinFilter, FILTER_POINT);
    d->SetSamplerState(0, SamplerState::MagFilter, FILTER_POINT);
    d->SetTexture(0, m_atlas.Get());
    d->SetVertexFormat(VF_XYZRHW | VF_DIFFUSE | VF_TEX1);
    d->DrawPrimitiveUP(PrimitiveType::TriangleList, uint32_t(vertices.size() / 3), vertices.data(),
                       sizeof(GlyphVertex));

    for (size_t i = 0; i < sizeof saved / sizeof saved[0]; ++i)
        d->SetRenderState(saved[i], values[i]);
    for (int i = 0; i < 6; ++i)
        d->SetTextureStageState(0, stageStates[i], stageValues[i]);
    d->SetSamplerState(0, SamplerState::MinFilter, minFilter);
    d->SetSamplerState(0, SamplerState::MagFilter, magFilter);
    d->SetTexture(0, texture.Get());
    // A layout that was bound is put back; the saved vertex format is used only when there was
    // none.
    if (layout)
        d->SetVertexLayout(layout.Get());
    else
        d->SetVertexFormat(vertexFormat);
}

} // namespace VornEngine
