/*
 * Sorts the declared parameters of an effect into arrays of indices, so that a value can be
 * reached by slot without searching for text again. Fill clears the arrays and walks the list
 * once; the class of a parameter decides which names its semantic is compared with, while textures
 * and texture matrices take their slot from a number in the variable's name. An entry holds the
 * parameter's position in that list, or -1 when the effect has none. If two parameters claim the
 * same slot, the later one wins.
 */
#include "core/effects/EffectParameterTable.h"

#include "platform/text/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace VornEngine
{

namespace
{
// The length is tested first, so a text shorter than the prefix never matches. "TEXMAT0" starts
// with "texmat".
bool StartsNoCase(const std::string& a, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return a.size() >= n && EqualNoCase(a.substr(0, n), prefix);
}

// Looks a semantic up in a list of slot names; the slot or -1.
template <size_t N>
int Match(const std::string& semantic, const char* const (&names)[N], const int (&slots)[N])
{
    // Names and slots are paired by position. Both arrays share N, so unequal lengths do not
    // compile, but a wrong order would go unnoticed and return another name's slot.
    for (size_t i = 0; i < N; ++i)
        if (EqualNoCase(semantic, names[i]))
            return slots[i];
    return -1;
}

using E = CEffectFile;
} // namespace

// Uses -1 for "not present" because 0 is a valid index, that of the first parameter.
void EffectParameterTable::Clear()
{
    std::fill(std::begin(named), std::end(named), -1);
    std::fill(std::begin(booleans), std::end(booleans), -1);
    std::fill(std::begin(matrices), std::end(matrices), -1);
    std::fill(std::begin(textures), std::end(textures), -1);
    std::fill(std::begin(textureMatrices), std::end(textureMatrices), -1);
}

void EffectParameterTable::Fill(const std::vector<EffectParameterDecl>& parameters)
{
    // This list and those below come in pairs, names then slots: a new entry must go at the same
    // position in both.
    static const char* const kMatrixNames[] = {
        "world",        "worldinverse", "worldview",  "worldviewprojection", "worldmatrixarray",
        "skyboxmatrix", "view",         "projection", "viewprojection",      "texworldviewproj"};
    static const int kMatrixSlots[] = {E::k_world,
                                       E::k_worldinverse,
                                       E::k_worldview,
                                       E::k_worldviewprojection,
                                       E::k_worldmatrixarray,
                                       E::k_skyboxmatrix,
                                       E::k_view,
                                       E::k_projection,
                                       E::k_viewprojection,
                                       E::k_texworldviewproj};
    static const char* const kMaterialNames[] = {"materialambient", "materialdiffuse",
                                                 "materialspecular", "materialemissive"};
    static const int kMaterialSlots[] = {E::k_materialambient, E::k_materialdiffuse,
                                         E::k_materialspecular, E::k_materialemissive};
    static const char* const kVectorNames[] = {"posScaleOffset", "uvScaleOffset", "flareColor",
                                               "fogparameters", "fogColor"};
    static const int kVectorSlots[] = {E::k_posScaleOffset, E::k_uvScaleOffset, E::k_flareColor,
                                       E::k_fogparameters, E::k_fogColor};
    static const char* const kLightNames[] = {"LightColors", "LightPositions", "LightParams"};
    static const int kLightSlots[] = {E::k_LightColors, E::k_LightPositions, E::k_LightParams};
    static const char* const kConstNames[] = {"ConstVector0", "ConstVector1", "ConstVector2",
                                              "ConstVector3"};
    static const int kConstSlots[] = {E::k_ConstVector0, E::k_ConstVector1, E::k_ConstVector2,
                                      E::k_ConstVector3};
    // The last list tried for vectors, reached when none of the earlier tests in the Vector case
    // applies.
    static const char* const kSceneVectorNames[] = {
        "sunvector",       "suncolor",     "worldcamerapos",     "viewdistances",
        "worldviewvector", "ambientlight", "sunlight_inscatter", "sunlight_extinction",
        "worldpos"};
    static const int kSceneVectorSlots[] = {
        E::k_sunvector,       E::k_suncolor,     E::k_worldcamerapos,     E::k_viewdistances,
        E::k_worldviewvector, E::k_ambientlight, E::k_sunlight_inscatter, E::k_sunlight_extinction,
        E::k_worldpos};
    static const char* const kSwitchNames[] = {"fogenable", "alphatesting", "alphablending"};
    static const int kSwitchSlots[] = {E::k_fogenable, E::k_alphatesting, E::k_alphablending};
    static const char* const kScalarNames[] = {"sunlightenable", "shadowmapsize", "materialpower",
                                               "reflectfactor",  "locallightnum", "layersnum"};
    static const int kScalarSlots[] = {E::k_sunlightenable, E::k_shadowmapsize, E::k_materialpower,
                                       E::k_reflectfactor,  E::k_locallightnum, E::k_layersnum};
    static const char* const kStructNames[] = {"AtmosphericLightingParams", "patchCorners"};
    static const int kStructSlots[] = {E::k_AtmosphericLightingParams, E::k_patchCorners};

    // Without this, slots the new effect lacks would keep indices from an earlier Fill.
    Clear();
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const EffectParameterDecl& p = parameters[i];
        // The position in the given list is what gets stored, so the table fits only a list in
        // this same order.
        const int index = static_cast<int>(i);
        const std::string& s = p.semantic;
        int slot = -1;
        // A semantic counts only within its own class: "world" on a scalar finds no slot. Classes
        // without a case are ignored.
        switch (p.parameterClass)
        {
        case EffectParameterClass::MatrixRows:
            if (s.empty())
                break;
            if ((slot = Match(s, kMatrixNames, kMatrixSlots)) >= 0)
                matrices[slot] = index;
            else if (StartsNoCase(s, "texmat"))
            {
                // The semantic only marks this as a texture matrix; the slot comes from the
                // variable's name. A 2 there selects textureMatrices[2], and numbers outside the
                // slot range are dropped.
                const int n = NumberAtFirstDigit(p.name);
                if (n >= 0 && n < CEffectFile::kTextureSlots)
                    textureMatrices[n] = index;
            }
            break;
        case EffectParameterClass::Vector:
            if (s.empty())
                break;
            // The first branch that applies decides. A longer semantic starting with "material" is
            // looked up in the material list alone, and an unknown one gets no slot. The branch
            // with the empty statement has already set the slot in its condition.
            if (StartsNoCase(s, "material") && s.size() > 8)
                slot = Match(s, kMaterialNames, kMaterialSlots);
            else if ((slot = Match(s, kVectorNames, kVectorSlots)) >= 0)
                ;
            else if (s.compare(0, 5, "Light") == 0 && s.size() > 5)
                slot = Match(s, kLightNames, kLightSlots);
            else if (EqualNoCase(s, "FresnelR0"))
                slot = E::k_FresnelR0;
            else if (StartsNoCase(s, "ConstVector"))
                slot = Match(s, kConstNames, kConstSlots);
            else
                slot = Match(s, kSceneVectorNames, kSceneVectorSlots);
            // An unmatched semantic leaves -1, which must not be used as an index.
            if (slot >= 0)
                named[slot] = index;
            break;
        case EffectParameterClass::Scalar:
            if (s.empty())
            {
                // The one scalar recognised by its variable name, and only when it has no
                // semantic; the comparison is exact, including case.
                if (p.name == "curnumbones")
                    named[E::k_curnumbones] = index;
                break;
            }
            if ((slot = Match(s, kSwitchNames, kSwitchSlots)) >= 0)
                named[slot] = index;
            else if (StartsNoCase(s, "boolean"))
            {
                // What follows the seven letters of "boolean": "boolean12" leaves "12" and fills
                // booleans[12] if that slot exists.
                const std::string digits = s.substr(7);
                // Guards std::stoi, which throws on text without a number or on too large a value.
                // At most three digits keep the result at 999 or below, and "boolean" alone or
                // "boolean1x" is ignored.
                if (!digits.empty() && digits.size() <= 3 &&
                    std::all_of(digits.begin(), digits.end(),
                                [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
                {
                    const int n = std::stoi(digits);
                    // Only the upper bound needs testing, since a text of digits alone cannot be
                    // negative.
                    if (n < CEffectFile::kBooleanSlots)
                        booleans[n] = index;
                }
            }
            else if ((slot = Match(s, kScalarNames, kScalarSlots)) >= 0)
                named[slot] = index;
            break;
        case EffectParameterClass::Object:
            // One-dimensional textures get no slot. Other objects are placed by the number in
            // their name, whatever their semantic says.
            if (p.type != EffectParameterType::Texture1D)
            {
                const int n = NumberAtFirstDigit(p.name);
                if (n >= 0 && n < CEffectFile::kTextureSlots)
                    textures[n] = index;
            }
            break;
        case EffectParameterClass::Struct:
            // The structure is recorded as a whole under one index; its members get no slots of
            // their own here.
            if (!s.empty() && (slot = Match(s, kStructNames, kStructSlots)) >= 0)
                named[slot] = index;
            break;
        }
    }
}

} // namespace VornEngine
