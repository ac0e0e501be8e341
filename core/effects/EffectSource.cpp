/*
 * Turns the text of an effect container into an EffectSource and assembles the GLSL of single
 * programs from it. ParseEffectSource runs a Parser that walks the lines once, top to bottom;
 * techniques, passes and code blocks each consume lines through their own "end" and hand control
 * back to the caller. Included text goes through a second Parser that adds to the same
 * EffectSource. Names are looked up as they are met, so a shared block must stand above the
 * programs that use it. BuildEffectProgram relies on those checks having passed.
 */
#include "core/effects/EffectSource.h"

#include "platform/render/RenderStateTable.h"
#include "platform/text/NumberText.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace VornEngine
{

namespace
{
struct TypeInfo
{
    const char* name;
    const char* glsl;
    EffectParameterClass parameterClass;
    EffectParameterType type;
    // Limits the default values a parameter accepts: float4x4 has 16, so an array of 2 takes up to
    // 32, while 0 makes a texture refuse defaults.
    uint32_t components;
};

// textureShadow shares its type with texture2D and differs in the GLSL sampler alone. A struct
// counts one vec4 row per array element, so a struct Rows[3] becomes vec4 Rows[3].
const TypeInfo kTypes[] = {
    {"bool", "bool", EffectParameterClass::Scalar, EffectParameterType::Bool, 1},
    {"int", "int", EffectParameterClass::Scalar, EffectParameterType::Int, 1},
    {"float", "float", EffectParameterClass::Scalar, EffectParameterType::Float, 1},
    {"float2", "vec2", EffectParameterClass::Vector, EffectParameterType::Float, 2},
    {"float3", "vec3", EffectParameterClass::Vector, EffectParameterType::Float, 3},
    {"float4", "vec4", EffectParameterClass::Vector, EffectParameterType::Float, 4},
    {"float3x3", "mat3", EffectParameterClass::MatrixRows, EffectParameterType::Float, 9},
    {"float4x4", "mat4", EffectParameterClass::MatrixRows, EffectParameterType::Float, 16},
    {"texture", "sampler2D", EffectParameterClass::Object, EffectParameterType::Texture, 0},
    {"texture1D", "sampler1D", EffectParameterClass::Object, EffectParameterType::Texture1D, 0},
    {"texture2D", "sampler2D", EffectParameterClass::Object, EffectParameterType::Texture2D, 0},
    {"texture3D", "sampler3D", EffectParameterClass::Object, EffectParameterType::Texture3D, 0},
    {"textureCube", "samplerCube", EffectParameterClass::Object, EffectParameterType::TextureCube,
     0},
    {"textureShadow", "sampler2DShadow", EffectParameterClass::Object,
     EffectParameterType::Texture2D, 0},
    {"struct", "vec4", EffectParameterClass::Struct, EffectParameterType::Struct, 4},
};

struct NamedValue
{
    const char* name;
    uint32_t value;
};

// One list serves all states, and a lookup does not know which state it is for. A name can
// therefore have one value here, whatever its case; NONE is left out because its value depends on
// the state.
const NamedValue kValues[] = {
    {"FALSE", 0},
    {"TRUE", 1},
    // cull modes
    {"CW", CULL_CW},
    {"CCW", CULL_CCW},
    // blend factors
    {"ZERO", BLEND_ZERO},
    {"ONE", BLEND_ONE},
    {"SRCCOLOR", BLEND_SRCCOLOR},
    {"INVSRCCOLOR", BLEND_INVSRCCOLOR},
    {"SRCALPHA", BLEND_SRCALPHA},
    {"INVSRCALPHA", BLEND_INVSRCALPHA},
    {"DESTALPHA", BLEND_DESTALPHA},
    {"INVDESTALPHA", BLEND_INVDESTALPHA},
    {"DESTCOLOR", BLEND_DESTCOLOR},
    {"INVDESTCOLOR", BLEND_INVDESTCOLOR},
    {"SRCALPHASAT", BLEND_SRCALPHASAT},
    // compare functions
    {"NEVER", CMP_NEVER},
    {"LESS", CMP_LESS},
    {"EQUAL", CMP_EQUAL},
    {"LESSEQUAL", CMP_LESSEQUAL},
    {"GREATER", CMP_GREATER},
    {"NOTEQUAL", CMP_NOTEQUAL},
    {"GREATEREQUAL", CMP_GREATEREQUAL},
    {"ALWAYS", CMP_ALWAYS},
    // blend operations
    {"ADD", BLENDOP_ADD},
    {"SUBTRACT", BLENDOP_SUBTRACT},
    {"REVSUBTRACT", BLENDOP_REVSUBTRACT},
    {"MIN", BLENDOP_MIN},
    {"MAX", BLENDOP_MAX},
    // fill modes
    {"SOLID", FILL_SOLID},
    {"WIREFRAME", FILL_WIREFRAME},
    // texture addressing
    {"WRAP", ADDRESS_WRAP},
    {"MIRROR", ADDRESS_MIRROR},
    {"CLAMP", ADDRESS_CLAMP},
    {"BORDER", ADDRESS_BORDER},
    // filters
    {"POINT", FILTER_POINT},
    {"LINEAR", FILTER_LINEAR},
    {"ANISOTROPIC", FILTER_ANISOTROPIC},
};

std::string Trim(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string> Words(const std::string& s)
{
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Parameter names pass this before they become GLSL uniforms. The cast keeps bytes above 127 from
// reaching isalpha as negative numbers, which is undefined behaviour.
bool IsIdentifier(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

bool ParseNumber(const std::string& word, float& out)
{
    const char* end = nullptr;
    return !word.empty() && ParseFloat(word.c_str(), out, &end) && *end == 0;
}

// The forms are tried in order: name, hexadecimal, plain digits, float. The order decides the
// stored bits: 1 matches the digits and gives the integer 1, while 1.0 falls through to the float
// branch. On failure out stays as it was.
bool ParseStateValue(const std::string& word, uint32_t& out)
{
    for (const NamedValue& v : kValues)
        if (EqualNoCase(word, v.name))
            return out = v.value, true;
    if (EqualNoCase(word, "NONE"))
        return false; // resolved by the state: CULL_NONE or FILTER_NONE
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
    {
        char* end = nullptr;
        const unsigned long v = std::strtoul(word.c_str() + 2, &end, 16);
        return *end == 0 ? (out = static_cast<uint32_t>(v), true) : false;
    }
    // With fewer than 10 digits the largest value is 999999999, which fits 32 bits, so stoul
    // cannot throw.
    if (word.find_first_not_of("0123456789") == std::string::npos && !word.empty() &&
        word.size() < 10)
        return out = static_cast<uint32_t>(std::stoul(word)), true;
    // Float states (FogStart, DepthBias...) take their bits.
    float f = 0;
    if (ParseNumber(word, f))
        return out = FloatToStateBits(f), true;
    return false;
}

bool FindRenderState(const std::string& name, uint32_t& out)
{
    for (uint32_t s = 0; s < RENDER_STATE_COUNT; ++s)
        if (const char* n = GetRenderStateName(static_cast<RenderState>(s)))
            if (EqualNoCase(name, n))
                return out = s, true;
    return false;
}

bool FindSamplerState(const std::string& name, uint32_t& out)
{
    for (uint32_t s = 0; s < SAMPLER_STATE_COUNT; ++s)
        if (const char* n = GetSamplerStateName(static_cast<SamplerState>(s)))
            if (EqualNoCase(name, n))
                return out = s, true;
    return false;
}

class Parser
{
public:
    // Splits the text up front so that the read position doubles as the line number and can be set
    // back. The output, error and reader must outlive the parser, which keeps references and a
    // pointer.
    Parser(const std::string& text, EffectSource& out, std::string& error,
           const EffectIncludeReader* include, int file)
        : m_out(out), m_error(error), m_include(include), m_file(file)
    {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            m_lines.push_back(line);
    }

    bool Run()
    {
        while (Next())
        {
            const std::vector<std::string> w = Words(m_line);
            if (w[0] == "parameter")
            {
                if (!Parameter())
                    return false;
            }
            else if (w[0] == "shared" && w.size() == 2 && IsIdentifier(w[1]))
            {
                EffectSharedBlock block;
                block.file = m_file;
                if (!Code(block.code, block.line))
                    return false;
                m_out.shared[w[1]] = std::move(block);
            }
            else if (w[0] == "include" && w.size() == 2 && m_file == 0)
            {
                // Includes do not nest: in an included text m_file is 1, so include, like
                // technique, ends as an unknown block.
                std::string text, error;
                if (!m_include || !*m_include || !(*m_include)(w[1], text))
                    return Fail("cannot include \"" + w[1] + "\"");
                if (!Parser(text, m_out, error, nullptr, 1).Run())
                    return Fail("in \"" + w[1] + "\", " + error);
            }
            else if (w[0] == "technique" && w.size() == 2 && IsIdentifier(w[1]) && m_file == 0)
            {
                if (!Technique(w[1]))
                    return false;
            }
            else
                return Fail("unknown block \"" + m_line + "\"");
        }
        return true;
    }

private:
    // The next line that is neither empty nor a comment, trimmed, in m_line.
    bool Next()
    {
        while (m_at < m_lines.size())
        {
            m_line = Trim(m_lines[m_at++]);
            if (!m_line.empty() && m_line.compare(0, 2, "//") != 0)
                return true;
        }
        m_line.clear();
        return false;
    }
    int LineNumber() const { return static_cast<int>(m_at); }
    bool Fail(const std::string& what)
    {
        m_error = "line " + std::to_string(LineNumber()) + ": " + what;
        return false;
    }

    // Lines up to one that is "end" alone.
    bool Code(std::string& code, int& line)
    {
        const int start = LineNumber();
        line = start + 1;
        while (m_at < m_lines.size())
        {
            // Lines go in untrimmed, blank ones and comments included, since dropping one would
            // shift the numbers that the line directives promise. A line holding just the word
            // end, however indented, closes the block, so the GLSL itself cannot contain one.
            const std::string& raw = m_lines[m_at++];
            if (Trim(raw) == "end")
                return true;
            code += raw;
            code += '\n';
        }
        // Back to the header, so that the message names the line that opened the block and not the
        // end of the text.
        m_at = static_cast<size_t>(start);
        return Fail("code block without its end");
    }

    // The line is cut from the right. For "parameter float4 Tint : COLOR = 1 0 0 1" the values go
    // first, then the semantic COLOR, which leaves the two words float4 and Tint. A semantic
    // written after the equals sign would be read as a value.
    bool Parameter()
    {
        // parameter <type> <name>[<n>] [: <semantic>] [= values]
        std::string text = m_line.substr(9);
        std::string values;
        const size_t equal = text.find('=');
        if (equal != std::string::npos)
        {
            values = text.substr(equal + 1);
            text.resize(equal);
        }
        std::string semantic;
        const size_t colon = text.find(':');
        if (colon != std::string::npos)
        {
            semantic = Trim(text.substr(colon + 1));
            text.resize(colon);
            if (!IsIdentifier(semantic))
                return Fail("bad semantic \"" + semantic + "\"");
        }
        const std::vector<std::string> w = Words(text);
        if (w.size() != 2)
            return Fail("a parameter needs a type and a name");
        const TypeInfo* type = nullptr;
        for (const TypeInfo& t : kTypes)
            if (w[0] == t.name)
                type = &t;
        if (!type)
            return Fail("unknown type \"" + w[0] + "\"");
        EffectParameterDecl p;
        p.name = w[1];
        const size_t bracket = p.name.find('[');
        if (bracket != std::string::npos)
        {
            const std::string count = p.name.substr(bracket + 1);
            p.name.resize(bracket);
            // For Bones[64] count is "64]": the first non-digit has to be the closing bracket at
            // index 2. The length limit allows four digits, so 9999 is the largest size.
            if (count.size() < 2 || count.back() != ']' ||
                count.find_first_not_of("0123456789") != count.size() - 1 || count.size() > 5)
                return Fail("bad array size in \"" + w[1] + "\"");
            p.arraySize = static_cast<uint32_t>(std::stoul(count.substr(0, count.size() - 1)));
            // An arraySize of 0 already means "not an array", so a written [0] has no way to be
            // stored.
            if (p.arraySize == 0)
                return Fail("bad array size in \"" + w[1] + "\"");
        }
        if (!IsIdentifier(p.name) || p.name.compare(0, 5, "vorn_") == 0)
            return Fail("bad parameter name \"" + p.name + "\"");
        if (type->parameterClass == EffectParameterClass::Object && p.arraySize)
            return Fail("a texture parameter cannot be an array");
        p.semantic = semantic;
        p.glslType = type->glsl;
        p.parameterClass = type->parameterClass;
        p.type = type->type;
        p.components = type->components;
        p.line = LineNumber();
        for (const std::string& v : Words(values))
        {
            float f = 0;
            if (v == "true" || v == "false")
                f = v == "true" ? 1.0f : 0.0f;
            else if (!ParseNumber(v, f))
                return Fail("bad value \"" + v + "\"");
            p.defaults.push_back(f);
        }
        // This is an upper limit only: fewer values are accepted, and defaults then holds just
        // those written.
        if (p.defaults.size() > size_t(p.components) * p.Elements())
            return Fail("too many values for \"" + p.name + "\"");
        // The list already holds the parameters of files included above, so a name is unique
        // across both; a repeat would declare the GLSL uniform twice.
        for (const EffectParameterDecl& other : m_out.parameters)
            if (other.name == p.name)
                return Fail("parameter \"" + p.name + "\" declared twice");
        m_out.parameters.push_back(std::move(p));
        return true;
    }

    // Gathers the passes in a local and adds the technique to the source only at its end line, so
    // a failed one never shows up there.
    bool Technique(const std::string& name)
    {
        EffectTechniqueDecl t;
        t.name = name;
        t.line = LineNumber();
        while (Next())
        {
            const std::vector<std::string> w = Words(m_line);
            if (m_line == "end")
            {
                if (t.passes.empty())
                    return Fail("technique \"" + name + "\" has no pass");
                m_out.techniques.push_back(std::move(t));
                return true;
            }
            if (w[0] != "pass" || w.size() != 2 || !IsIdentifier(w[1]))
                return Fail("unknown block \"" + m_line + "\" in technique \"" + name + "\"");
            EffectPassDecl pass;
            pass.name = w[1];
            pass.line = LineNumber();
            if (!Pass(pass))
                return false;
            t.passes.push_back(std::move(pass));
        }
        return Fail("technique \"" + name + "\" without its end");
    }

    bool Pass(EffectPassDecl& pass)
    {
        while (Next())
        {
            if (m_line == "end")
            {
                if (pass.vertex.code.empty() || pass.fragment.code.empty())
                    return Fail("pass \"" + pass.name + "\" needs a vertex and a fragment program");
                return true;
            }
            const std::vector<std::string> w = Words(m_line);
            if (w[0] == "vertex" || w[0] == "fragment")
            {
                EffectProgramDecl& program = w[0] == "vertex" ? pass.vertex : pass.fragment;
                // The words after the keyword are block names. BuildEffectProgram emits them in
                // this order, so a block must follow those it depends on.
                program.uses.assign(w.begin() + 1, w.end());
                // Checked now so that the map lookup in BuildEffectProgram finds each block of a
                // parsed source; blocks further down the file are still unknown here.
                for (const std::string& use : program.uses)
                    if (!m_out.shared.count(use))
                        return Fail("unknown shared block \"" + use + "\"");
                if (!Code(program.code, program.line))
                    return false;
                continue;
            }
            if (!State(pass))
                return false;
        }
        return Fail("pass \"" + pass.name + "\" without its end");
    }

    bool State(EffectPassDecl& pass)
    {
        const size_t equal = m_line.find('=');
        if (equal == std::string::npos)
            return Fail("unknown state line \"" + m_line + "\"");
        std::string name = Trim(m_line.substr(0, equal));
        const std::string value = Trim(m_line.substr(equal + 1));
        EffectStateDecl s;
        const size_t dot = name.find('.');
        if (dot != std::string::npos)
        {
            const std::string stage = name.substr(0, dot);
            // "Sampler" has 7 letters, so the stage digits start at index 7. The tests ahead of
            // stoul require one or two digits, which keeps it from throwing here and below.
            if (stage.size() < 8 || !EqualNoCase(stage.substr(0, 7), "Sampler") ||
                stage.find_first_not_of("0123456789", 7) != std::string::npos || stage.size() > 9 ||
                std::stoul(stage.substr(7)) >= MAX_TEXTURE_STAGES)
                return Fail("unknown sampler \"" + stage + "\"");
            s.sampler = true;
            s.stage = static_cast<uint32_t>(std::stoul(stage.substr(7)));
            name = name.substr(dot + 1);
            if (!FindSamplerState(name, s.state))
                return Fail("unknown sampler state \"" + name + "\"");
        }
        else if (!FindRenderState(name, s.state))
            return Fail("unknown state \"" + name + "\"");
        // Handled before the value table because NONE depends on the state: CULL_NONE for
        // CullMode, 0 for the rest.
        if (EqualNoCase(value, "NONE"))
            s.value = !s.sampler && s.state == static_cast<uint32_t>(RenderState::CullMode)
                          ? uint32_t(CULL_NONE)
                          : 0u;
        else if (!ParseStateValue(value, s.value))
            return Fail("bad value \"" + value + "\" for \"" + name + "\"");
        pass.states.push_back(s);
        return true;
    }

    EffectSource& m_out;
    std::string& m_error;
    const EffectIncludeReader* m_include;
    int m_file;
    std::vector<std::string> m_lines;
    // Index of the next unread line, which equals the 1-based number of the line last read.
    size_t m_at = 0;
    std::string m_line;
};
} // namespace

bool EqualNoCase(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Resets both outputs, so nothing carries over from an earlier call. An empty text succeeds with
// no techniques; after a failure out holds what was read up to the fault. File number 0 marks the
// effect's own text and allows include and technique.
bool ParseEffectSource(const std::string& text, EffectSource& out, std::string& error,
                       const EffectIncludeReader& include)
{
    out = EffectSource();
    error.clear();
    return Parser(text, out, error, &include, 0).Run();
}

// Uniforms come first, since GLSL needs a declaration above its use and shared blocks may read
// them. They are written for the whole effect, not just for the parameters this program uses.
std::string BuildEffectProgram(const EffectSource& source, const EffectProgramDecl& program)
{
    std::string s;
    for (const EffectParameterDecl& p : source.parameters)
    {
        s += "uniform " + p.glslType + " " + p.name;
        if (p.arraySize)
            s += "[" + std::to_string(p.arraySize) + "]";
        s += ";\n";
    }
    for (const std::string& use : program.uses)
    {
        const EffectSharedBlock& block = source.shared.at(use);
        // In GLSL 330 the directive gives the number of the line that follows it, so the stored
        // first code line is used as is. The second number tells which text an error message
        // refers to.
        s += "#line " + std::to_string(block.line) + " " + std::to_string(block.file) + "\n" +
             block.code;
    }
    // Needed again after the shared blocks, whose numbering would otherwise run on into the
    // program's own code.
    s += "#line " + std::to_string(program.line) + " 0\n" + program.code;
    return s;
}

} // namespace VornEngine
