/*
 * Builds one GL program per fixed-function key on first request and returns the stored one
 * afterwards. A miss generates both shader sources from the key, compiles and links them, looks up
 * the uniform locations and ties samplers to texture units. Failures are logged and remembered as
 * null entries. The cache owns its programs, and the GL context must be current whenever they are
 * built or deleted.
 */
#include "platform/render_gl/GLProgramCache.h"

#include "platform/log/OutputLog.h"

#include <string>
#include <vector>

namespace VornEngine
{

namespace
{
// Returns 0 after logging the driver's message; otherwise the caller owns the shader and must
// delete it.
GLuint Compile(GLenum type, const std::string& source)
{
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok)
    {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the text terminated, and the buffer non-empty when the driver
        // reports a length of 0.
        std::vector<char> info(static_cast<size_t>(length) + 1, '\0');
        glGetShaderInfoLog(shader, length, nullptr, info.data());
        OutputLog("error: a fixed-function %s shader did not compile:\r\n",
                  type == GL_VERTEX_SHADER ? "vertex" : "fragment");
        WriteLogText(info.data());
        WriteLogText("\r\n");
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

CGLProgramCache::~CGLProgramCache()
{
    Clear();
}

// Pointers handed out by Get die here. Failed keys are forgotten too, so they are tried again on
// the next request.
void CGLProgramCache::Clear()
{
    for (auto& entry : m_programs)
        if (entry.second && entry.second->program)
            glDeleteProgram(entry.second->program);
    m_programs.clear();
}

// Returns null for a key that failed to build, on the first call and on later ones, so callers
// must check.
GLFixedProgram* CGLProgramCache::Get(const FixedFunctionKey& key)
{
    auto it = m_programs.find(key);
    if (it != m_programs.end())
        return it->second.get();
    std::unique_ptr<GLFixedProgram> result;
    const GLuint vs = Compile(GL_VERTEX_SHADER, BuildFixedVertexShader(key));
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, BuildFixedFragmentShader(key)) : 0;
    if (vs && fs)
    {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            char info[1024] = {};
            glGetProgramInfoLog(program, sizeof(info) - 1, nullptr, info);
            OutputLog("error: a fixed-function program did not link:\r\n");
            WriteLogText(info);
            WriteLogText("\r\n");
            glDeleteProgram(program);
        }
        else
        {
            result = std::make_unique<GLFixedProgram>();
            result->program = program;
            auto& l = result->loc;
            // A uniform that the linked program doesn't use yields -1, which glUniform calls
            // silently ignore.
            auto U = [program](const char* name) { return glGetUniformLocation(program, name); };
            l.world = U("u_world");
            l.worldView = U("u_worldView");
            l.worldViewProj = U("u_worldViewProj");
            l.normalMatrix = U("u_normalMatrix");
            l.texMatrix = U("u_texMatrix");
            l.viewport = U("u_viewport");
            l.clipPlane = U("u_clipPlane");
            l.lightCount = U("u_lightCount");
            l.lightPos = U("u_lightPos");
            l.lightDir = U("u_lightDir");
            l.lightDiffuse = U("u_lightDiffuse");
            l.lightSpecular = U("u_lightSpecular");
            l.lightAmbient = U("u_lightAmbient");
            l.lightAtten = U("u_lightAtten");
            l.lightSpot = U("u_lightSpot");
            l.matDiffuse = U("u_matDiffuse");
            l.matAmbient = U("u_matAmbient");
            l.matSpecular = U("u_matSpecular");
            l.matEmissive = U("u_matEmissive");
            l.matPower = U("u_matPower");
            l.ambient = U("u_ambient");
            l.materialSource = U("u_materialSource");
            l.tfactor = U("u_tfactor");
            l.stageConstant = U("u_stageConstant");
            l.alphaRef = U("u_alphaRef");
            l.fogColor = U("u_fogColor");
            l.fogParams = U("u_fogParams");
            // glUniform1i writes to the current program, so this one must be bound first. It stays
            // bound on return, whereas a cache hit leaves the binding alone.
            glUseProgram(program);
            for (int i = 0; i < kFixedStages; ++i)
            {
                // Sampler i reads texture unit i; this is set once, as uniform values persist in
                // the program.
                const std::string name = "u_sampler" + std::to_string(i);
                const GLint loc = glGetUniformLocation(program, name.c_str());
                if (loc >= 0)
                    glUniform1i(loc, i);
            }
            // Versions start at 0 and the device's at 1, so the first draw uploads all.
        }
    }
    // A shader attached to a live program is only marked for deletion and goes away with that
    // program.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    // Taken before the move below, which empties result.
    GLFixedProgram* raw = result.get();
    m_programs.emplace(key, std::move(result)); // a failed key stays null: no retry each draw
    return raw;
}

} // namespace VornEngine
