/*
 * Finds font files through fontconfig, opens them with FreeType and renders single characters to
 * coverage bitmaps. Open picks the primary face and must succeed before Render has anything to
 * draw with. Render then asks FaceFor for a face that has the character: the primary first, then
 * faces already open, then a new fontconfig search. Opened faces and the outcome of these searches
 * stay in Impl, which closes the faces when it is destroyed or replaced by another Open.
 */
#include "core/assets/font/FontFaces.h"

#include "platform/log/OutputLog.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace VornEngine
{

namespace
{
// Starts FreeType and fontconfig together on the first call. If FreeType fails to start, the null
// result stays for the life of the process, since call_once does not run again, and OpenFace then
// returns null.
FT_Library Library()
{
    static std::once_flag once;
    static FT_Library library = nullptr;
    std::call_once(once,
                   []
                   {
                       if (FT_Init_FreeType(&library) != 0)
                           library = nullptr;
                       FcInit();
                   });
    return library;
}

std::string Lower(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct Match
{
    std::string file;
    std::string family;
    int index = 0;
};

// Asks fontconfig for the best face of a pattern; charset (may be 0) asks for a character.
bool FindFace(const std::string& family, int32_t weight, char32_t character, Match& out)
{
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Only two weights are asked for: 600 and up gives bold, so 599 still gives regular.
    FcPatternAddInteger(pattern, FC_WEIGHT, weight >= 600 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcCharSet* charset = nullptr;
    if (character)
    {
        charset = FcCharSetCreate();
        FcCharSetAddChar(charset, character);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    }
    // Both substitutions must run before FcFontMatch, which expects a pattern already completed
    // with the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (match)
    {
        FcChar8* file = nullptr;
        FcChar8* matchFamily = nullptr;
        FcCharSet* has = nullptr;
        // The nearest match may still lack the character, so its charset is checked before the
        // match is accepted.
        bool covers =
            !character || (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
                           FcCharSetHasChar(has, character));
        if (covers && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        {
            // The strings belong to the match pattern, so they are copied before it is destroyed.
            out.file = reinterpret_cast<const char*>(file);
            if (FcPatternGetString(match, FC_FAMILY, 0, &matchFamily) == FcResultMatch)
                out.family = reinterpret_cast<const char*>(matchFamily);
            FcPatternGetInteger(match, FC_INDEX, 0, &out.index);
            ok = true;
        }
        FcPatternDestroy(match);
    }
    // The pattern holds its own reference to the charset, so the one made here is released
    // separately.
    if (charset)
        FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    return ok;
}

// Whether fontconfig answered with the family itself (or a family it names as its alias).
bool IsInstalledFamily(const std::string& asked, const std::string& got)
{
    std::string a = Lower(asked), g = Lower(got);
    return !a.empty() && (g == a || g.find(a) != std::string::npos);
}
} // namespace

// Owns each opened face through the faces map; primary and fallbackOf only point into it and must
// not be freed on their own.
struct CFontFaces::Impl
{
    FT_Face primary = nullptr;
    std::map<std::string, FT_Face> faces; // by file and index
    std::map<char32_t, FT_Face> fallbackOf;
    int32_t pixelHeight = 16;
    int32_t weight = 400;
    std::string file, family;
    bool fallback = false;

    ~Impl()
    {
        for (auto& entry : faces)
            FT_Done_Face(entry.second);
    }

    FT_Face OpenFace(const Match& m)
    {
        // One font file can hold several faces, so the index is part of the key, as in "a.ttc#2".
        std::string id = m.file + "#" + std::to_string(m.index);
        auto it = faces.find(id);
        if (it != faces.end())
            return it->second;
        FT_Face face = nullptr;
        if (!Library() || FT_New_Face(Library(), m.file.c_str(), m.index, &face) != 0)
            return nullptr;
        // A width of 0 tells FreeType to use the same value as the height.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
        faces[id] = face;
        return face;
    }

    FT_Face FaceFor(char32_t character)
    {
        // Glyph index 0 is FreeType's answer for a character the face lacks. Without a primary
        // face this returns null.
        if (!primary || FT_Get_Char_Index(primary, character) != 0)
            return primary;
        auto it = fallbackOf.find(character);
        // The stored face may be null, meaning an earlier search found none; keeping that spares a
        // fontconfig search each time the character is drawn.
        if (it != fallbackOf.end())
            return it->second;
        // A face already open for another character often has this one too (CJK text).
        for (auto& entry : faces)
            if (entry.second != primary && FT_Get_Char_Index(entry.second, character) != 0)
                return fallbackOf[character] = entry.second;
        Match m;
        FT_Face face = nullptr;
        if (FindFace(std::string(), weight, character, m))
            face = OpenFace(m);
        // The opened face has the last word: if its own character map lacks the character, it is
        // not used for it.
        if (face && FT_Get_Char_Index(face, character) == 0)
            face = nullptr;
        fallbackOf[character] = face;
        return face;
    }
};

CFontFaces::CFontFaces() : m_impl(std::make_unique<Impl>()) {}
CFontFaces::~CFontFaces() = default;

bool CFontFaces::Open(const std::string& family, int32_t pixelHeight, int32_t weight)
{
    // A fresh Impl closes the faces of an earlier Open, which were sized for the old height, and
    // forgets their fallbacks. Coverage pointers from earlier Render calls end here too.
    m_impl = std::make_unique<Impl>();
    m_impl->pixelHeight = pixelHeight > 0 ? pixelHeight : 16;
    m_impl->weight = weight;
    Match m;
    bool installed = FindFace(family, weight, 0, m) && IsInstalledFamily(family, m.family);
    if (!installed)
    {
        // The face the settings ask for is not here: Arial as the engine's second choice,
        // then whatever sans face is installed.
        Match sans;
        if (!FindFace("Arial", weight, 0, sans) && !FindFace("sans-serif", weight, 0, sans))
            return false;
        // Said once per face: every size and weight of it takes the same way.
        static std::set<std::string> warned;
        if (warned.insert(family).second)
            OutputLog("warning: font face \"%s\" is not installed, using \"%s\"\n", family.c_str(),
                      sans.family.c_str());
        m = sans;
        m_impl->fallback = true;
    }
    m_impl->primary = m_impl->OpenFace(m);
    m_impl->file = m.file;
    m_impl->family = m.family;
    return m_impl->primary != nullptr;
}

GlyphBitmap CFontFaces::Render(char32_t character)
{
    GlyphBitmap glyph;
    FT_Face face = m_impl->FaceFor(character);
    if (!face)
        face = m_impl->primary; // draws the missing-glyph box
    else
        glyph.found = true;
    // With no usable face, or when loading fails, the bitmap goes back with zero sizes and null
    // coverage.
    if (!face || FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0)
        return glyph;
    FT_GlyphSlot slot = face->glyph;
    glyph.width = int32_t(slot->bitmap.width);
    glyph.height = int32_t(slot->bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    // FreeType counts advances in 1/64 pixel: 640 becomes 10, and 650 also becomes 10 because the
    // shift drops the fraction.
    glyph.advance = int32_t(slot->advance.x >> 6);
    // Points into the face's glyph slot, which the next load on that face overwrites, so callers
    // must copy the pixels first.
    glyph.coverage = slot->bitmap.buffer;
    glyph.pitch = slot->bitmap.pitch;
    return glyph;
}

int32_t CFontFaces::GetAscent() const
{
    return m_impl->primary ? int32_t(m_impl->primary->size->metrics.ascender >> 6) : 0;
}

int32_t CFontFaces::GetLineHeight() const
{
    // Also in 1/64 pixel; 0 when no face is open.
    return m_impl->primary ? int32_t(m_impl->primary->size->metrics.height >> 6) : 0;
}

const std::string& CFontFaces::GetFile() const
{
    return m_impl->file;
}
const std::string& CFontFaces::GetFamily() const
{
    return m_impl->family;
}
bool CFontFaces::IsFallback() const
{
    return m_impl->fallback;
}

} // namespace VornEngine
