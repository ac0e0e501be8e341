/*
 * Wraps an effect's two GLSL sources in fixed text, compiles and links them, and keeps a CPU copy
 * of the constants the linked program exposes. Construction does all the GL building, then
 * Introspect reads the active uniforms and attributes once into tables that the other methods
 * search. SetFloats and SetInts change just the CPU copy and queue the constant's index through
 * MarkDirty. Upload later drains that queue with glUniform calls, which act on the current
 * program, and sends the clip plane and alpha test values when they differ from the last ones
 * sent.
 */
#include "platform/render_gl/GLShaderProgram.h"

#include "platform/render_gl/FixedFunctionShader.h"
#include "platform/render_gl/GLConventions.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace VornEngine
{

namespace
{
// The define renames the effect's main so that the epilogue can supply the real one and call it.
// The line directive makes the driver's messages count lines from the start of the effect's own
// source instead of from the wrapper.
const char* const kVertexPrologue = "uniform vec4 vorn_clipPlane0;\n"
                                    "#define main vorn_effect_main\n"
                                    "#line 1\n";
// The clip distance has to be taken before ClipFromDevice rewrites gl_Position, because the plane
// is given in the device's clip space. Without the undef, this main would be renamed too and clash
// with the effect's.
const char* const kVertexEpilogue = "\n#undef main\n"
                                    "void main()\n"
                                    "{\n"
                                    "    vorn_effect_main();\n"
                                    "    gl_ClipDistance[0] = dot(gl_Position, vorn_clipPlane0);\n"
                                    "    gl_Position = ClipFromDevice(gl_Position);\n"
                                    "}\n";
// The alpha test compares the output alpha in 0..255 steps with the reference, as the fixed
// function does; x is the compare function (0 off), y the reference.
const char* const kFragmentPrologue = "layout(location = 0) out vec4 oColor;\n"
                                      "uniform vec2 vorn_alphaTest;\n"
                                      "#define main vorn_effect_main\n"
                                      "#line 1\n";
// Functions 0 and 8 skip the test, and 1 falls through to false, so it discards each fragment.
// Alpha is rounded to a whole step first: 0.5 gives floor(128.0) = 128, so against reference 128
// function 7 (>=) keeps the fragment and function 5 (>) drops it.
const char* const kFragmentEpilogue =
    "\n#undef main\n"
    "void main()\n"
    "{\n"
    "    vorn_effect_main();\n"
    "    int f = int(vorn_alphaTest.x + 0.5);\n"
    "    if (f != 0 && f != 8)\n"
    "    {\n"
    "        float a = floor(clamp(oColor.a, 0.0, 1.0) * 255.0 + 0.5), r = vorn_alphaTest.y;\n"
    "        bool pass = f == 2 ? a < r : f == 3 ? a == r : f == 4 ? a <= r : f == 5 ? a > r\n"
    "                  : f == 6 ? a != r : f == 7 ? a >= r : false;\n"
    "        if (!pass)\n"
    "            discard;\n"
    "    }\n"
    "}\n";

// Returns the shader name, which the caller must delete, or 0 after deleting the failed shader
// itself. Text is appended to log, so messages from both stages can gather in one string.
GLuint Compile(GLenum type, const std::string& source, std::string& log)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one character is allocated so that &info[0] is a real buffer even when the driver
    // reports length 0. The resize below then cuts the terminating NUL that GL counts in the
    // length.
    std::string info(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, &info[0]);
    info.resize(std::strlen(info.c_str()));
    log += type == GL_VERTEX_SHADER ? "vertex program: " : "fragment program: ";
    log += info.empty() ? std::string("does not compile\n") : info;
    glDeleteShader(shader);
    return 0;
}

// Floats per element of a uniform type; 0 for types that are not constants (samplers).
uint32_t Components(GLenum type)
{
    // The result also sizes the constant's slot in m_values, so a type added here needs a matching
    // case in Upload. Introspect leaves out types that give 0.
    switch (type)
    {
    case GL_FLOAT:
    case GL_INT:
    case GL_BOOL:
        return 1;
    case GL_FLOAT_VEC2:
    case GL_INT_VEC2:
    case GL_BOOL_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
    case GL_INT_VEC3:
    case GL_BOOL_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
    case GL_INT_VEC4:
    case GL_BOOL_VEC4:
    case GL_FLOAT_MAT2:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    default:
        return 0;
    }
}

bool IsSampler(GLenum type)
{
    // Sampler types outside this list also get 0 from Components, so Introspect neither assigns
    // them a unit nor records them.
    switch (type)
    {
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_2D_SHADOW:
        return true;
    default:
        return false;
    }
}

// Input names are the vertex usages with their index: "POSITION0", "TEXCOORD1".
bool ParseAttributeName(const std::string& name, uint8_t& usage, uint8_t& index)
{
    // POSITIONT must stand before POSITION: the first matching prefix decides, and "POSITIONT0"
    // tested against POSITION would leave "T0" and be rejected.
    static const struct
    {
        const char* prefix;
        VertexElementUsage usage;
    } kUsages[] = {
        {"POSITIONT", VertexElementUsage::PositionT},
        {"POSITION", VertexElementUsage::Position},
        {"BLENDWEIGHT", VertexElementUsage::BlendWeight},
        {"BLENDINDICES", VertexElementUsage::BlendIndices},
        {"NORMAL", VertexElementUsage::Normal},
        {"PSIZE", VertexElementUsage::PointSize},
        {"TEXCOORD", VertexElementUsage::TexCoord},
        {"TANGENT", VertexElementUsage::Tangent},
        {"BINORMAL", VertexElementUsage::Binormal},
        {"COLOR", VertexElementUsage::Color},
        {"FOG", VertexElementUsage::Fog},
        {"DEPTH", VertexElementUsage::Depth},
    };
    for (const auto& u : kUsages)
    {
        const size_t n = std::strlen(u.prefix);
        if (name.compare(0, n, u.prefix) != 0)
            continue;
        const std::string rest = name.substr(n);
        // One or two digits are required, so "TEXCOORD12" gives index 12, while "TEXCOORD" and
        // "TEXCOORD123" fail. The limit also keeps the index within uint8_t.
        if (rest.empty() || rest.size() > 2 ||
            !std::all_of(rest.begin(), rest.end(),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return false;
        usage = static_cast<uint8_t>(u.usage);
        index = static_cast<uint8_t>(std::stoi(rest));
        return true;
    }
    return false;
}
} // namespace

CGLShaderProgram::CGLShaderProgram(GLSharedPtr shared, const char* vertexSource,
                                   const char* pixelSource, std::string& log)
    : m_shared(std::move(shared))
{
    // The version directive has to come first in GLSL. ClipFromDevice is placed ahead of the
    // prologue and so is declared before the epilogue calls it.
    const std::string vs = std::string("#version 330 core\n") + kGLClipFromDevice +
                           kVertexPrologue + vertexSource + kVertexEpilogue;
    const std::string fs =
        std::string("#version 330 core\n") + kFragmentPrologue + pixelSource + kFragmentEpilogue;
    // Both stages are compiled even when the first fails, so that log reports the errors of both.
    const GLuint v = Compile(GL_VERTEX_SHADER, vs, log);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, log);
    if (v && f)
    {
        GLuint program = glCreateProgram();
        glAttachShader(program, v);
        glAttachShader(program, f);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok)
            m_program = program;
        else
        {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::string info(static_cast<size_t>(std::max(length, 1)), '\0');
            glGetProgramInfoLog(program, length, nullptr, &info[0]);
            info.resize(std::strlen(info.c_str()));
            log += "link: " + (info.empty() ? std::string("the programs do not link\n") : info);
            glDeleteProgram(program);
        }
    }
    // A linked program keeps working without its shader objects; GL holds a deleted shader until
    // the program it is attached to goes away.
    if (v)
        glDeleteShader(v);
    if (f)
        glDeleteShader(f);
    if (m_program)
        Introspect();
}

CGLShaderProgram::~CGLShaderProgram()
{
    // Once the device is gone its context has taken the program with it, so there is nothing left
    // to delete and no GL call may be made.
    if (m_program && m_shared->Alive())
        glDeleteProgram(m_program);
}

void CGLShaderProgram::Introspect()
{
    // glUniform1i below writes to the current program, so this one is made current for the scan
    // and the caller's program is put back at the end.
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(m_program);
    GLint count = 0, longest = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORM_MAX_LENGTH, &longest);
    std::vector<char> buffer(static_cast<size_t>(std::max(longest, 1)) + 1);
    for (GLint i = 0; i < count; ++i)
    {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()),
                           nullptr, &size, &type, buffer.data());
        std::string name = buffer.data();
        // GL reports an array as "name[0]". Dropping the bracket lets GetConstantIndex find it by
        // its plain name.
        const size_t bracket = name.find('[');
        if (bracket != std::string::npos)
            name.resize(bracket);
        const GLint location = glGetUniformLocation(m_program, name.c_str());
        // Active uniforms without a location, such as members of a uniform block, cannot be set
        // through glUniform.
        if (location < 0)
            continue;
        if (name == "vorn_clipPlane0")
            m_clipLocation = location;
        else if (name == "vorn_alphaTest")
            m_alphaLocation = location;
        else if (IsSampler(type))
        {
            // A sampler reads the stage its name's digits give; a shadow sampler that
            // stage's shadow unit.
            int stage = NumberAtFirstDigit(name);
            // A missing or out of range number falls back to stage 0. Units are assigned just
            // here: samplers never enter m_constants, so GetConstantIndex gives -1 for them.
            stage = stage >= 0 && stage < 16 ? stage : 0;
            if (type == GL_SAMPLER_2D_SHADOW)
                stage = kShadowUnits + (stage < kFixedStages ? stage : 0);
            glUniform1i(location, stage);
        }
        else if (const uint32_t components = Components(type))
        {
            // The offset is the size of m_values before it grows. If a mat4 comes first it takes
            // floats 0 to 15; a vec3[2] after it gets offset 16 and 6 floats, and the next
            // constant starts at 22.
            Constant c{name,
                       location,
                       type,
                       components,
                       static_cast<uint32_t>(std::max(size, 1)),
                       static_cast<uint32_t>(m_values.size()),
                       false};
            m_values.resize(m_values.size() + size_t(c.components) * c.elements, 0.0f);
            m_constants.push_back(std::move(c));
        }
    }
    glGetProgramiv(m_program, GL_ACTIVE_ATTRIBUTES, &count);
    glGetProgramiv(m_program, GL_ACTIVE_ATTRIBUTE_MAX_LENGTH, &longest);
    buffer.assign(static_cast<size_t>(std::max(longest, 1)) + 1, '\0');
    for (GLint i = 0; i < count; ++i)
    {
        GLint size = 0;
        GLenum type = 0;
        glGetActiveAttrib(m_program, static_cast<GLuint>(i), static_cast<GLsizei>(buffer.size()),
                          nullptr, &size, &type, buffer.data());
        Attribute a{};
        // Inputs whose names do not follow the usage scheme, gl_VertexID for example, are left out
        // and so match no vertex element.
        if (!ParseAttributeName(buffer.data(), a.usage, a.usageIndex))
            continue;
        a.location = glGetAttribLocation(m_program, buffer.data());
        if (a.location >= 0 && a.location < 16)
            m_attributes.push_back(a);
    }
    glUseProgram(static_cast<GLuint>(previous));
}

// The match is exact and case-sensitive. An index stays valid for the program's life, since the
// table is filled only during construction.
int32_t CGLShaderProgram::GetConstantIndex(const char* name) const
{
    if (!name)
        return -1;
    for (size_t i = 0; i < m_constants.size(); ++i)
        if (m_constants[i].name == name)
            return static_cast<int32_t>(i);
    return -1;
}

// c must be an element of m_constants, because its index comes from the pointer difference. The
// flag keeps an index from being queued twice between uploads.
void CGLShaderProgram::MarkDirty(Constant& c)
{
    if (!c.dirty)
    {
        c.dirty = true;
        m_dirty.push_back(static_cast<uint32_t>(&c - m_constants.data()));
    }
}

RenderResult CGLShaderProgram::SetFloats(int32_t index, const float* values, uint32_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= m_constants.size() || (!values && count))
        return RENDER_INVALID_CALL;
    Constant& c = m_constants[static_cast<size_t>(index)];
    // count is in floats, not array elements, and the excess is dropped: a vec4[2] given 12 floats
    // takes 8. Given 4, it changes its first element and keeps the second.
    const uint32_t n = std::min(count, c.components * c.elements);
    float* slot = m_values.data() + c.offset;
    // The comparison is bitwise, so setting the same value again queues nothing.
    if (std::memcmp(slot, values, n * sizeof(float)) == 0)
        return RENDER_OK;
    std::memcpy(slot, values, n * sizeof(float));
    MarkDirty(c);
    return RENDER_OK;
}

RenderResult CGLShaderProgram::SetInts(int32_t index, const int32_t* values, uint32_t count)
{
    if (index < 0 || static_cast<size_t>(index) >= m_constants.size() || (!values && count))
        return RENDER_INVALID_CALL;
    Constant& c = m_constants[static_cast<size_t>(index)];
    const uint32_t n = std::min(count, c.components * c.elements);
    float* slot = m_values.data() + c.offset;
    bool changed = false;
    for (uint32_t i = 0; i < n; ++i)
    {
        // Integers share the float storage, which holds whole numbers exactly up to 16777216.
        // Upload turns them back according to the uniform's own type, so this also works for float
        // constants.
        const float v = static_cast<float>(values[i]);
        changed = changed || slot[i] != v;
        slot[i] = v;
    }
    if (changed)
        MarkDirty(c);
    return RENDER_OK;
}

int CGLShaderProgram::AttributeLocation(const VertexElement& element) const
{
    // A linear search is enough, as Introspect keeps only locations below 16.
    for (const Attribute& a : m_attributes)
        if (a.usage == static_cast<uint8_t>(element.usage) && a.usageIndex == element.usageIndex)
            return a.location;
    return -1;
}

void CGLShaderProgram::Upload(const float clipPlane0[4], uint32_t alphaFunc, uint32_t alphaRef)
{
    // A queued constant is sent whole, with all its array elements, even if one float changed.
    for (uint32_t index : m_dirty)
    {
        Constant& c = m_constants[index];
        const float* v = m_values.data() + c.offset;
        const GLsizei n = static_cast<GLsizei>(c.elements);
        switch (c.type)
        {
        case GL_FLOAT:
            glUniform1fv(c.location, n, v);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(c.location, n, v);
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(c.location, n, v);
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(c.location, n, v);
            break;
        // Matrices arrive row-major as RenderMatrix; programs multiply row vectors: v * M.
        case GL_FLOAT_MAT2:
            glUniformMatrix2fv(c.location, n, GL_TRUE, v);
            break;
        case GL_FLOAT_MAT3:
            glUniformMatrix3fv(c.location, n, GL_TRUE, v);
            break;
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(c.location, n, GL_TRUE, v);
            break;
        default:
        {
            // Int and bool uniforms reach this case. The conversion truncates, so 2.7 set through
            // SetFloats arrives as 2.
            std::vector<GLint> ints(v, v + size_t(c.components) * c.elements);
            switch (c.components)
            {
            case 1:
                glUniform1iv(c.location, n, ints.data());
                break;
            case 2:
                glUniform2iv(c.location, n, ints.data());
                break;
            case 3:
                glUniform3iv(c.location, n, ints.data());
                break;
            default:
                glUniform4iv(c.location, n, ints.data());
                break;
            }
        }
        }
        c.dirty = false;
    }
    m_dirty.clear();
    // Uniform values belong to the program and survive switching to another, so the last sent
    // values can be compared per program. The flag forces the first send, when the zeroed cache
    // could match by chance.
    if (m_clipLocation >= 0 &&
        (!m_builtInsSent || std::memcmp(m_sentClip, clipPlane0, sizeof m_sentClip) != 0))
    {
        glUniform4fv(m_clipLocation, 1, clipPlane0);
        std::memcpy(m_sentClip, clipPlane0, sizeof m_sentClip);
    }
    if (m_alphaLocation >= 0 &&
        (!m_builtInsSent || alphaFunc != m_sentAlphaFunc || alphaRef != m_sentAlphaRef))
    {
        // Only the low byte of the reference is used, to match the shader's 0..255 steps: 0x180 is
        // sent as 128.
        glUniform2f(m_alphaLocation, static_cast<float>(alphaFunc),
                    static_cast<float>(alphaRef & 0xFF));
        m_sentAlphaFunc = alphaFunc;
        m_sentAlphaRef = alphaRef;
    }
    m_builtInsSent = true;
}

} // namespace VornEngine
