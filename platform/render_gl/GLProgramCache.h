#pragma once

// Compiled programs of the fixed-function family, one per key, with their uniform locations
// and the state versions they last received. Internal to the GL backend.

#include "platform/render_gl/FixedFunctionShader.h"

#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

namespace VornEngine
{

// Uniform groups; the device counts a version per group and a program uploads a group only
// when its version moved.
enum UniformGroup : int
{
    UG_TRANSFORM,
    UG_TEXMATRIX,
    UG_LIGHTS,
    UG_MATERIAL,
    UG_FOG,
    UG_FACTORS,
    UG_ALPHAREF,
    UG_CLIPPLANES,
    UG_VIEWPORT,
    UG_COUNT,
};

struct GLFixedProgram
{
    GLuint program = 0;
    uint32_t versions[UG_COUNT] = {};
    struct
    {
        GLint world, worldView, worldViewProj, normalMatrix, texMatrix, viewport, clipPlane;
        GLint lightCount, lightPos, lightDir, lightDiffuse, lightSpecular, lightAmbient, lightAtten,
            lightSpot;
        GLint matDiffuse, matAmbient, matSpecular, matEmissive, matPower, ambient, materialSource;
        GLint tfactor, stageConstant, alphaRef, fogColor, fogParams;
    } loc{};
};

class CGLProgramCache
{
public:
    ~CGLProgramCache();
    // The program of a key, compiled on first use; null (logged once) when it fails.
    GLFixedProgram* Get(const FixedFunctionKey& key);
    void Clear();
    size_t Size() const { return m_programs.size(); }

private:
    std::unordered_map<FixedFunctionKey, std::unique_ptr<GLFixedProgram>, FixedFunctionKeyHash>
        m_programs;
};

} // namespace VornEngine
