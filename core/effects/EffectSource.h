#pragma once

// The engine's effect container: one text file per effect (resources/effect/IDR_FX_*.fx),
// read into declarations here and built into programs by CEffectFile.
//
//   // a comment line (outside code)
//   include <file>             the parameters and shared blocks of another container
//   parameter <type> <name>[<n>] [: <semantic>] [= <value> ...]
//   shared <name>              a code block that programs include by name
//   <GLSL>
//   end
//   technique <name>
//     pass <name>
//       <RenderState> = <value>            AlphaBlendEnable = true, SrcBlend = SRCALPHA
//       Sampler<n>.<SamplerState> = <value>  Sampler0.AddressU = WRAP
//       vertex [<shared> ...]
//       <GLSL 330 core: writes gl_Position in the device's clip space>
//       end
//       fragment [<shared> ...]
//       <GLSL 330 core: writes oColor>
//       end
//     end
//   end
//
// Types: bool, int, float, float2, float3, float4, float3x3, float4x4 (matrices reach GLSL
// row-major: programs multiply row vectors, v * M), texture, texture1D, texture2D, texture3D,
// textureCube, textureShadow (a depth texture sampled with comparison), and struct (in GLSL a
// vec4 array of its rows). Each parameter becomes the GLSL uniform of its name in every program
// of the effect; a texture parameter is a sampler that reads the stage its name's digits give.
// Values are numbers, true and false, or the state's own names (NONE, CW, CCW, ZERO, ONE,
// SRCALPHA, INVSRCALPHA, LESSEQUAL, WRAP, CLAMP, LINEAR...).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace VornEngine
{

enum class EffectParameterClass : uint8_t
{
    Scalar,
    Vector,
    MatrixRows,
    Object,
    Struct,
};

enum class EffectParameterType : uint8_t
{
    Bool,
    Int,
    Float,
    Texture,
    Texture1D,
    Texture2D,
    Texture3D,
    TextureCube,
    Struct,
};

struct EffectParameterDecl
{
    std::string name;
    std::string semantic;
    std::string glslType;
    EffectParameterClass parameterClass = EffectParameterClass::Scalar;
    EffectParameterType type = EffectParameterType::Float;
    uint32_t components = 1; // floats per element (0 for textures)
    uint32_t arraySize = 0;  // 0 when not an array
    std::vector<float> defaults;
    int line = 0;

    uint32_t Elements() const { return arraySize ? arraySize : 1; }
    bool IsTexture() const { return parameterClass == EffectParameterClass::Object; }
};

struct EffectStateDecl
{
    bool sampler = false; // a sampler state of stage `stage`, else a render state
    uint32_t stage = 0;
    uint32_t state = 0;
    uint32_t value = 0;
};

struct EffectProgramDecl
{
    std::string code;
    std::vector<std::string> uses; // shared blocks, in order
    int line = 0;                  // of the first code line
};

struct EffectPassDecl
{
    std::string name;
    std::vector<EffectStateDecl> states;
    EffectProgramDecl vertex, fragment;
    int line = 0;
};

struct EffectTechniqueDecl
{
    std::string name;
    std::vector<EffectPassDecl> passes;
    int line = 0;
};

struct EffectSharedBlock
{
    std::string code;
    int line = 0;
    int file = 0; // 0 the effect's own file, 1 an included one (GLSL's source number)
};

struct EffectSource
{
    std::vector<EffectParameterDecl> parameters;
    std::map<std::string, EffectSharedBlock> shared;
    std::vector<EffectTechniqueDecl> techniques;
};

// ASCII letters compared without regard to case.
bool EqualNoCase(const std::string& a, const char* b);

// Reads the text of an included file; false when there is none.
using EffectIncludeReader = std::function<bool(const std::string& file, std::string& text)>;

// Reads a container. False with "line N: what" in error for the first fault: an unknown
// block, type or state, a bad value, a block without its end, a program that includes an
// unknown shared block, a pass without both programs, an include that cannot be read (an
// included file holds parameters and shared blocks only).
bool ParseEffectSource(const std::string& text, EffectSource& out, std::string& error,
                       const EffectIncludeReader& include = nullptr);

// The GLSL of one program of a pass: the uniforms of the parameters, the shared blocks it
// uses and its code, with line directives that keep the container's line numbers.
std::string BuildEffectProgram(const EffectSource& source, const EffectProgramDecl& program);

} // namespace VornEngine
