#pragma once

// An effect program on GL: the engine's GLSL vertex and fragment sources wrapped so that they
// keep the device's conventions. The wrapper adds the version line, converts the clip
// position the vertex program writes (kGLClipFromDevice), writes clip plane 0 as
// gl_ClipDistance[0], declares the fragment output "oColor" and applies the device's alpha
// test to it. Constant values are kept on the CPU and reach GL at the next draw that uses the
// program. Internal to the GL backend.

#include "platform/render/RenderResources.h"
#include "platform/render_gl/GLShared.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace VornEngine
{

class CGLShaderProgram final : public CRefCounted<IRenderShaderProgram>
{
public:
    // Compiles and links; when that fails Valid() is false and log holds the driver's text.
    CGLShaderProgram(GLSharedPtr shared, const char* vertexSource, const char* pixelSource,
                     std::string& log);
    ~CGLShaderProgram() override;
    bool Valid() const { return m_program != 0; }

    ResourceKind GetKind() const override { return ResourceKind::ShaderProgram; }
    ResourcePool GetPool() const override { return ResourcePool::Managed; }
    int32_t GetConstantIndex(const char* name) const override;
    RenderResult SetFloats(int32_t index, const float* values, uint32_t count) override;
    RenderResult SetInts(int32_t index, const int32_t* values, uint32_t count) override;

    GLuint Name() const { return m_program; }
    // The attribute location that reads the element, -1 when the program reads none.
    int AttributeLocation(const VertexElement& element) const;
    // Sends what changed since the last upload; the program must be current. clipPlane0 is in
    // the device's clip space; alphaFunc 0 turns the alpha test off.
    void Upload(const float clipPlane0[4], uint32_t alphaFunc, uint32_t alphaRef);

private:
    struct Constant
    {
        std::string name;
        GLint location;
        GLenum type;
        uint32_t components; // floats per element
        uint32_t elements;   // array size
        uint32_t offset;     // into m_values
        bool dirty;
    };
    struct Attribute
    {
        uint8_t usage, usageIndex;
        GLint location;
    };

    void Introspect();
    void MarkDirty(Constant& c);

    GLSharedPtr m_shared;
    GLuint m_program = 0;
    std::vector<Constant> m_constants;
    std::vector<float> m_values;
    std::vector<uint32_t> m_dirty;
    std::vector<Attribute> m_attributes;
    GLint m_clipLocation = -1, m_alphaLocation = -1;
    float m_sentClip[4] = {0, 0, 0, 0};
    uint32_t m_sentAlphaFunc = 0, m_sentAlphaRef = 0;
    bool m_builtInsSent = false;
};

} // namespace VornEngine
