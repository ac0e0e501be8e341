// The effect container's parser and the parameter table filled from its declarations.
#include "core/effects/EffectSource.h"
#include "core/effects/EffectParameterTable.h"
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

using namespace VornEngine;

namespace
{
const char* const kGood = R"(// a comment
include :COMMON
parameter float4x4 mWVP : WorldViewProjection
parameter float4 lights[4] : LightPositions
parameter bool flag : boolean5 = true
parameter float4 tint = 1 0.5 0 1
parameter texture tex3

technique Main
pass P0
CullMode = NONE
SrcBlend = SRCALPHA
Sampler1.AddressU = CLAMP
ZFunc = 4
vertex common
void main() { gl_Position = vec4(0.0); }
end
fragment
void main() { oColor = tint; }
end
end
end
technique GenShadowMap
pass P0
vertex
void main() {}
end
fragment
void main() {}
end
end
end
)";

bool ReadCommon(const std::string& file, std::string& text)
{
    if (file != ":COMMON")
        return false;
    text =
        "parameter float4 shared4 : fogColor\nshared common\nfloat Shared() { return 1.0; }\nend\n";
    return true;
}
} // namespace

TEST(EffectSource, ReadsParametersSharedBlocksTechniquesAndStates)
{
    EffectSource s;
    std::string error;
    ASSERT_TRUE(ParseEffectSource(kGood, s, error, ReadCommon)) << error;
    // One from the include and five of its own; as the include stands first, shared4 is 0 and
    // lights, the second one declared in kGood itself, is 2.
    ASSERT_EQ(6u, s.parameters.size());
    EXPECT_EQ("shared4", s.parameters[0].name); // the include's come where it stands
    const EffectParameterDecl& lights = s.parameters[2];
    EXPECT_EQ("LightPositions", lights.semantic);
    EXPECT_EQ(EffectParameterClass::Vector, lights.parameterClass);
    EXPECT_EQ(4u, lights.arraySize);
    // The word true is stored as the number 1.
    EXPECT_EQ((std::vector<float>{1}), s.parameters[3].defaults);
    EXPECT_EQ((std::vector<float>{1, 0.5f, 0, 1}), s.parameters[4].defaults);
    EXPECT_TRUE(s.parameters[5].IsTexture());
    ASSERT_EQ(2u, s.techniques.size());
    const EffectPassDecl& pass = s.techniques[0].passes[0];
    ASSERT_EQ(4u, pass.states.size());
    EXPECT_EQ(uint32_t(CULL_NONE), pass.states[0].value);
    EXPECT_EQ(uint32_t(BLEND_SRCALPHA), pass.states[1].value);
    // The digit in Sampler1 becomes the stage, and the flag tells that the state number is a
    // SamplerState rather than a RenderState.
    EXPECT_TRUE(pass.states[2].sampler);
    EXPECT_EQ(1u, pass.states[2].stage);
    EXPECT_EQ(uint32_t(SamplerState::AddressU), pass.states[2].state);
    EXPECT_EQ(uint32_t(ADDRESS_CLAMP), pass.states[2].value);
    // ZFunc was given as the plain number 4, where the states before it used names.
    EXPECT_EQ(uint32_t(CMP_LESSEQUAL), pass.states[3].value);

    // A program holds the uniforms, its shared blocks and its code, on the file's own lines.
    const std::string vs = BuildEffectProgram(s, pass.vertex);
    // float4 becomes vec4 and a texture becomes sampler2D in the generated uniforms.
    EXPECT_NE(std::string::npos, vs.find("uniform vec4 lights[4];"));
    EXPECT_NE(std::string::npos, vs.find("uniform sampler2D tex3;"));
    // The first number is the line, the second the source: 1 for the include, 0 for the container,
    // so shader compiler messages can be traced to the text they come from.
    EXPECT_NE(std::string::npos, vs.find("#line 3 1\nfloat Shared()"));
    EXPECT_NE(std::string::npos, vs.find("#line 16 0\nvoid main() { gl_Position")) << vs;
}

TEST(EffectSource, AMalformedContainerNamesItsLine)
{
    const std::string pass = "technique T\npass P\nvertex\nvoid main() {}\nend\n";
    const struct
    {
        std::string text;
        std::string error;
    } cases[] = {
        {"shader X\n", "line 1: unknown block"},
        {"parameter half4 x\n", "line 1: unknown type \"half4\""},
        {"parameter float4 x = 1 a\n", "line 1: bad value \"a\""},
        {"parameter float x = 1 2\n", "line 1: too many values"},
        {"parameter float x\nparameter float4 x\n", "line 2: parameter \"x\" declared twice"},
        {"parameter texture t[2]\n", "line 1: a texture parameter cannot be an array"},
        {"parameter float vorn_x\n", "line 1: bad parameter name"},
        {pass + "Fog = 1\n", "line 6: unknown state \"Fog\""},
        {pass + "CullMode = SIDEWAYS\n", "line 6: bad value \"SIDEWAYS\""},
        {pass + "Sampler16.AddressU = WRAP\n", "line 6: unknown sampler"},
        {pass + "fragment\nvoid main() {}\n", "line 6: code block without its end"},
        {pass + "end\n", "line 6: pass \"P\" needs a vertex and a fragment program"},
        {pass + "fragment missing\n", "line 6: unknown shared block \"missing\""},
        {"technique T\nend\n", "line 2: technique \"T\" has no pass"},
        {"include :NOWHERE\n", "line 1: cannot include \":NOWHERE\""},
        {"include :COMMON\ninclude :COMMON\n", "line 2: in \":COMMON\", line 1: parameter"},
    };
    for (const auto& c : cases)
    {
        EffectSource s;
        std::string error;
        const bool ok = ParseEffectSource(c.text, s, error, ReadCommon);
        if (c.error.empty())
            EXPECT_TRUE(ok) << c.text << error;
        else
        {
            EXPECT_FALSE(ok) << c.text;
            // Position 0 means the message begins with the expected text; what follows is left
            // open, as in the last case, which stops after a word.
            EXPECT_EQ(0u, error.find(c.error)) << c.text << " gave: " << error;
        }
    }
}

TEST(EffectParameterTable, SlotsFollowClassSemanticAndName)
{
    // Goes through the real parser, so the table gets declarations as a container would give them.
    // The name may carry array brackets, as in corners[4].
    auto decl = [](const char* type, const char* name, const char* semantic)
    {
        EffectSource s;
        std::string error, text = std::string("parameter ") + type + " " + name;
        if (*semantic)
            text += std::string(" : ") + semantic;
        EXPECT_TRUE(ParseEffectSource(text + "\n", s, error)) << error;
        return s.parameters.at(0);
    };
    using E = CEffectFile;
    // Named semantics are compared without regard to case, the Light prefix excepted. Textures
    // take the stage from the digits that end their name, whatever the semantic, and 16 is past
    // the last stage; booleans do go up to 16. A float such as curnumbones can be found by its
    // name alone.
    const struct
    {
        const char* type;
        const char* name;
        const char* semantic;
        char kind; // n named, b boolean, m matrix, t texture, x texture matrix, 0 nothing
        int slot;
    } cases[] = {
        {"float4x4", "m", "WORLDVIEWPROJECTION", 'm', E::k_worldviewprojection},
        {"float4x4", "m", "skyboxmatrix", 'm', E::k_skyboxmatrix},
        {"float4x4", "texMat7", "texmat", 'x', 7},
        {"float4x4", "texMat", "texmatrix", '0', 0}, // no digits in the name
        {"float4x4", "m", "", '0', 0},               // matrices need a semantic
        {"float4", "m", "MaterialDiffuse", 'n', E::k_materialdiffuse},
        {"float4", "m", "materialpower", '0', 0}, // a scalar's name: no vector slot
        {"float4", "m", "material", '0', 0},      // not longer than the prefix
        {"float4", "m", "LightColors", 'n', E::k_LightColors},
        {"float4", "m", "lightColors", '0', 0}, // "Light" is a case-sensitive prefix
        {"float4", "m", "ConstVector2", 'n', E::k_ConstVector2},
        {"float4", "m", "fresnelr0", 'n', E::k_FresnelR0},
        {"float4", "m", "sunlight_extinction", 'n', E::k_sunlight_extinction},
        {"float4", "m", "worldpos", 'n', E::k_worldpos},
        {"bool", "b", "boolean16", 'b', 16},
        {"bool", "b", "boolean17", '0', 0},
        {"bool", "b", "boolean", '0', 0},
        {"bool", "b", "fogenable", 'n', E::k_fogenable},
        {"int", "n", "LocalLightNum", 'n', E::k_locallightnum},
        {"float", "curnumbones", "", 'n', E::k_curnumbones},
        {"float", "bones", "", '0', 0},
        {"texture", "diffuse3", "", 't', 3},
        {"textureCube", "env12", "anything", 't', 12},
        {"texture", "diffuse", "", '0', 0},
        {"texture", "layer16", "", '0', 0},
        {"texture1D", "ramp0", "", '0', 0},
        {"struct", "atmosphere[3]", "AtmosphericLightingParams", 'n',
         E::k_AtmosphericLightingParams},
        {"struct", "corners[4]", "", '0', 0},
    };
    for (const auto& c : cases)
    {
        // A new table per case holds one declaration, whose index is 0, so a slot equal to 0 marks
        // a hit.
        EffectParameterTable table;
        table.Fill({decl(c.type, c.name, c.semantic)});
        int found = 0;
        auto count = [&](const int* slots, int n, char kind)
        {
            for (int i = 0; i < n; ++i)
                if (slots[i] == 0)
                {
                    ++found;
                    EXPECT_EQ(c.kind, kind) << c.name << " : " << c.semantic;
                    EXPECT_EQ(c.slot, i) << c.name << " : " << c.semantic;
                }
        };
        count(table.named, E::NAMED_SLOT_COUNT, 'n');
        count(table.booleans, E::kBooleanSlots, 'b');
        count(table.matrices, E::MATRIX_SLOT_COUNT, 'm');
        count(table.textures, E::kTextureSlots, 't');
        count(table.textureMatrices, E::kTextureSlots, 'x');
        // All five arrays have been searched, so a parameter that landed in two of them fails here
        // as well.
        EXPECT_EQ(c.kind == '0' ? 0 : 1, found) << c.name << " : " << c.semantic;
    }
}
