/*
 * Builds the GLSL vertex and fragment source for one FixedFunctionKey by appending text, and
 * hashes keys for table lookup. The vertex text transforms, optionally lights, and passes on two
 * colours, a fog value and one coordinate per stage; the fragment text runs the texture stages,
 * then specular, alpha test and fog. The halves meet by name through v_diffuse, v_specular, v_fog
 * and the v_tex outputs, so both must be built from the same key. The text depends on the key
 * alone, and code that sets uniforms has to use the names spelled here.
 */
#include "platform/render_gl/FixedFunctionShader.h"

#include "platform/render/RenderTypes.h"
#include "platform/render_gl/GLConventions.h"

#include <string>

namespace VornEngine
{

// Covers the same bytes that operator== compares, pad included, so equal keys hash alike. This
// relies on the key's constructor zeroing the whole object: a byte left unset would split one
// state into several keys.
size_t FixedFunctionKey::Hash() const
{
    // FNV-1a over the bytes of the key.
    const auto* p = reinterpret_cast<const unsigned char*>(this);
    size_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(*this); ++i)
        h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

namespace
{
std::string Num(int n)
{
    return std::to_string(n);
}

const char* kVertexUniforms = R"(
uniform mat4 u_world;
uniform mat4 u_worldView;
uniform mat4 u_worldViewProj;
uniform mat3 u_normalMatrix;
uniform mat4 u_texMatrix[8];
uniform vec4 u_viewport;
uniform vec4 u_clipPlane[6];
uniform int u_lightCount;
uniform vec4 u_lightPos[8];
uniform vec4 u_lightDir[8];
uniform vec4 u_lightDiffuse[8];
uniform vec4 u_lightSpecular[8];
uniform vec4 u_lightAmbient[8];
uniform vec4 u_lightAtten[8];
uniform vec4 u_lightSpot[8];
uniform vec4 u_matDiffuse;
uniform vec4 u_matAmbient;
uniform vec4 u_matSpecular;
uniform vec4 u_matEmissive;
uniform float u_matPower;
uniform vec4 u_ambient;
uniform ivec4 u_materialSource;
)";

// Lighting in camera space, as the original pipeline does it.
const char* kLightingFunction = R"(
vec4 SourceColor(int source, vec4 material, vec4 c0, vec4 c1)
{
    if (source == 1) return c0;
    if (source == 2) return c1;
    return material;
}

void Light(vec3 P, vec3 N, vec4 c0, vec4 c1, out vec4 diffuseOut, out vec4 specularOut)
{
    vec4 md = SourceColor(u_materialSource.x, u_matDiffuse, c0, c1);
    vec4 ms = SourceColor(u_materialSource.y, u_matSpecular, c0, c1);
    vec4 ma = SourceColor(u_materialSource.z, u_matAmbient, c0, c1);
    vec4 me = SourceColor(u_materialSource.w, u_matEmissive, c0, c1);
    vec3 ambient = u_ambient.rgb;
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    vec3 toEye = LOCAL_VIEWER ? normalize(-P) : vec3(0.0, 0.0, -1.0);
    for (int i = 0; i < 8; ++i)
    {
        if (i >= u_lightCount) break;
        vec3 L;
        float atten = 1.0;
        float type = u_lightPos[i].w;
        if (type > 2.5)
            L = -u_lightDir[i].xyz;
        else
        {
            vec3 d = u_lightPos[i].xyz - P;
            float dist = length(d);
            if (dist > u_lightDir[i].w) continue;
            L = d / max(dist, 1e-6);
            float denom = u_lightAtten[i].x + u_lightAtten[i].y * dist +
                          u_lightAtten[i].z * dist * dist;
            atten = denom > 0.0 ? 1.0 / denom : 1.0;
            if (type > 1.5)
            {
                float rho = dot(-L, u_lightDir[i].xyz);
                if (rho <= u_lightSpot[i].y) atten = 0.0;
                else if (rho < u_lightSpot[i].x)
                    atten *= pow((rho - u_lightSpot[i].y) / max(u_lightSpot[i].x - u_lightSpot[i].y, 1e-6),
                                 u_lightAtten[i].w);
            }
        }
        ambient += atten * u_lightAmbient[i].rgb;
        float nl = dot(N, L);
        if (nl > 0.0)
        {
            diffuse += atten * nl * u_lightDiffuse[i].rgb;
            if (SPECULAR)
            {
                float nh = max(dot(N, normalize(L + toEye)), 0.0);
                specular += atten * pow(nh, max(u_matPower, 1e-6)) * u_lightSpecular[i].rgb;
            }
        }
    }
    diffuseOut = vec4(me.rgb + ambient * ma.rgb + diffuse * md.rgb, md.a);
    specularOut = vec4(specular * ms.rgb, ms.a);
    diffuseOut = clamp(diffuseOut, 0.0, 1.0);
    specularOut = clamp(specularOut, 0.0, 1.0);
}
)";

std::string TexCoordInput(const FixedFunctionKey& key, int set)
{
    // A set number past the last slot counts as absent, which keeps the read inside texCoordDims
    // and avoids naming an undeclared input.
    const int dims = set < kFixedTexCoords ? key.texCoordDims[set] : 0;
    const std::string a = "a_tex" + Num(set);
    // Short coordinate sets get a 1 after their last component, so a 2D set's translation
    // sits in the matrix's third row as the original pipeline has it.
    switch (dims)
    {
    case 1:
        return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 2:
        // For (0.25, 0.5) the matrix gets (0.25, 0.5, 1, 0): its third GLSL column is added once
        // and its fourth drops out.
        return "vec4(" + a + ".xy, 1.0, 0.0)";
    case 3:
        return "vec4(" + a + ".xyz, 1.0)";
    case 4:
        return a;
    default:
        return "vec4(0.0, 0.0, 0.0, 1.0)";
    }
}
} // namespace

std::string BuildFixedVertexShader(const FixedFunctionKey& key)
{
    // GLSL wants #version first, and ClipFromDevice defined before main() calls it.
    std::string s = "#version 330 core\n";
    s += kGLClipFromDevice;
    // The literal locations here and below repeat ATTR_POSITION, ATTR_NORMAL, ATTR_COLOR0 and
    // ATTR_COLOR1, so a change to that enum has to be made here too.
    s += "layout(location = 0) in vec4 a_position;\n";
    if (key.hasNormal)
        s += "layout(location = 2) in vec3 a_normal;\n";
    if (key.hasColor0)
        s += "layout(location = 3) in vec4 a_color0;\n";
    if (key.hasColor1)
        s += "layout(location = 4) in vec4 a_color1;\n";
    // Each set present is declared vec4 whatever its size. GL fills missing components from (0, 0,
    // 0, 1), and TexCoordInput replaces that fill with its own.
    for (int t = 0; t < kFixedTexCoords; ++t)
        if (key.texCoordDims[t])
            s +=
                "layout(location = " + Num(ATTR_TEXCOORD0 + t) + ") in vec4 a_tex" + Num(t) + ";\n";
    s += "out vec4 v_diffuse;\nout vec4 v_specular;\nout float v_fog;\n";
    for (int i = 0; i < key.stageCount; ++i)
        s += "out vec4 v_tex" + Num(i) + ";\n";
    s += kVertexUniforms;
    // kLightingFunction uses these two names, so the defines must precede it.
    s += std::string("#define SPECULAR ") + (key.specular ? "true" : "false") + "\n";
    s += std::string("#define LOCAL_VIEWER ") + (key.localViewer ? "true" : "false") + "\n";
    // Pre-transformed vertices have no camera-space position or normal for Light() to work on, so
    // the lighting flag is ignored for them.
    const bool lit = key.lighting && !key.pretransformed;
    if (lit)
        s += kLightingFunction;
    s += "void main()\n{\n";
    // Absent colours become opaque white for c0 and zero, alpha included, for c1, so the text
    // below can use both without asking.
    s += key.hasColor0 ? "    vec4 c0 = a_color0;\n" : "    vec4 c0 = vec4(1.0);\n";
    s += key.hasColor1 ? "    vec4 c1 = a_color1;\n" : "    vec4 c1 = vec4(0.0);\n";
    // The default normal points back at the viewer, as the camera looks along +z here.
    // Pre-transformed vertices keep these values of P and N.
    s += "    vec3 P = vec3(0.0);\n    vec3 N = vec3(0.0, 0.0, -1.0);\n";
    if (key.pretransformed)
    {
        static_assert(kGLPixelCentreOffset == 0.49609375f, "the literal below must match");
        s += "    const float kCentre = 0.49609375;\n";
        // a_position.w holds the reciprocal of w, so 0.5 gives w = 2. Multiplying by w cancels
        // GL's divide and leaves the position at ndc, while the outputs still interpolate with
        // perspective. Depth 0..1 becomes -1..1. There is no y negation because pixel y already
        // grows from row 0 downwards.
        s += "    vec2 ndc = (a_position.xy + kCentre - u_viewport.xy) / u_viewport.zw * 2.0 - "
             "1.0;\n"
             "    float w = a_position.w != 0.0 ? 1.0 / a_position.w : 1.0;\n"
             "    gl_Position = vec4(ndc * w, (2.0 * a_position.z - 1.0) * w, w);\n"
             "    v_diffuse = c0;\n    v_specular = c1;\n";
        s += key.fog == static_cast<uint8_t>(FogKind::SpecularAlpha)
                 ? "    v_fog = c1.a;\n"
                 : "    v_fog = a_position.z;\n";
    }
    else
    {
        s += "    vec4 pos = vec4(a_position.xyz, 1.0);\n"
             "    P = (u_worldView * pos).xyz;\n"
             "    gl_Position = ClipFromDevice(u_worldViewProj * pos);\n";
        if (key.hasNormal)
        {
            s += "    N = u_normalMatrix * a_normal;\n";
            // Light() takes N as unit length in its dot products, so lit programs normalise it
            // whatever the key asks.
            if (key.normalizeNormals || lit)
                s += "    N = normalize(N);\n";
        }
        // Planes are tested in world space, one per mask bit: mask 5 writes distances 0 and 2. GL
        // leaves the distance of an enabled but unwritten plane undefined, so the planes enabled
        // in GL must match the mask.
        if (key.clipPlaneMask)
        {
            s += "    vec4 worldPos = u_world * pos;\n";
            for (int i = 0; i < kFixedClipPlanes; ++i)
                if (key.clipPlaneMask & (1 << i))
                    s += "    gl_ClipDistance[" + Num(i) + "] = dot(u_clipPlane[" + Num(i) +
                         "], worldPos);\n";
        }
        if (lit)
            s += "    Light(P, N, c0, c1, v_diffuse, v_specular);\n";
        else
            s += "    v_diffuse = c0;\n    v_specular = c1;\n";
        // Range fog uses the true distance and the other form the depth: P = (3, 0, 4) gives 5 or
        // 4.
        s += key.rangeFog ? "    v_fog = length(P);\n" : "    v_fog = P.z;\n";
    }
    for (int i = 0; i < key.stageCount; ++i)
    {
        const FixedStageKey& st = key.stages[i];
        std::string tc;
        // Generated coordinates come from camera-space N and P. The eye is the origin there, so
        // normalize(P) is the view ray that reflect needs.
        switch (st.texGen)
        {
        case 1:
            tc = "vec4(N, 1.0)";
            break;
        case 2:
            tc = "vec4(P, 1.0)";
            break;
        case 3:
            tc = "vec4(reflect(normalize(P), N), 1.0)";
            break;
        default:
            tc = TexCoordInput(key, st.texCoordIndex);
            break;
        }
        // Here the count only says whether the matrix applies. All four components are passed on,
        // and the fragment shader uses the count to pick a divisor.
        if (st.transformCount)
            tc = "u_texMatrix[" + Num(i) + "] * " + tc;
        s += "    v_tex" + Num(i) + " = " + tc + ";\n";
    }
    s += "}\n";
    return s;
}

namespace
{
// Turns an argument code into GLSL: the low four bits pick the source and two flags wrap it. A
// texture argument at stage 2 with both flags and alpha false grows from tex2 to vec4(tex2.a),
// then to (vec4(1.0) - vec4(tex2.a)).rgb.
std::string Arg(uint8_t arg, bool alpha, int stage, const FixedStageKey& st)
{
    std::string v;
    switch (arg & 0x0F)
    {
    case TA_DIFFUSE:
        v = "diffuse";
        break;
    case TA_CURRENT:
        v = "current";
        break;
    case TA_TEXTURE:
        // An untextured stage declares no tex variable, so naming it would not compile.
        v = st.textureKind ? "tex" + Num(stage) : "vec4(1.0)";
        break;
    case TA_TFACTOR:
        v = "u_tfactor";
        break;
    case TA_SPECULAR:
        v = "specular";
        break;
    case TA_TEMP:
        v = "temp";
        break;
    case TA_CONSTANT:
        v = "u_stageConstant[" + Num(stage) + "]";
        break;
    default:
        v = "current";
        break;
    }
    if (arg & TA_ALPHAREPLICATE)
        v = "vec4(" + v + ".a)";
    if (arg & TA_COMPLEMENT)
        v = "(vec4(1.0) - " + v + ")";
    return v + (alpha ? ".a" : ".rgb");
}

// The expression of one stage operation on rgb (alpha false) or on a.
std::string Operation(uint8_t op, uint8_t a0, uint8_t a1, uint8_t a2, bool alpha, int stage,
                      const FixedStageKey& st)
{
    // x is argument 1 and y argument 2. Results may leave 0..1, as 0.75 + 0.5 does;
    // BuildFixedFragmentShader clamps the whole expression, so no case does it.
    const std::string x = Arg(a1, alpha, stage, st), y = Arg(a2, alpha, stage, st);
    const std::string sel = alpha ? ".a" : ".rgb";
    switch (op)
    {
    case TOP_SELECTARG1:
        return x;
    case TOP_SELECTARG2:
        return y;
    case TOP_MODULATE:
        return x + " * " + y;
    case TOP_MODULATE2X:
        return x + " * " + y + " * 2.0";
    case TOP_MODULATE4X:
        return x + " * " + y + " * 4.0";
    case TOP_ADD:
        return x + " + " + y;
    case TOP_ADDSIGNED:
        return x + " + " + y + " - 0.5";
    case TOP_ADDSIGNED2X:
        return "(" + x + " + " + y + " - 0.5) * 2.0";
    case TOP_SUBTRACT:
        return x + " - " + y;
    // Taking off the product keeps inputs within 0..1 from passing 1: 0.5 and 0.5 give 0.75.
    case TOP_ADDSMOOTH:
        return x + " + " + y + " - " + x + " * " + y;
    // In the blend cases y comes first in mix, so a factor of 1 yields argument 1 and 0 yields
    // argument 2.
    case TOP_BLENDDIFFUSEALPHA:
        return "mix(" + y + ", " + x + ", diffuse.a)";
    case TOP_BLENDTEXTUREALPHA:
        return "mix(" + y + ", " + x + ", " +
               (st.textureKind ? "tex" + Num(stage) + ".a" : std::string("1.0")) + ")";
    case TOP_BLENDFACTORALPHA:
        return "mix(" + y + ", " + x + ", u_tfactor.a)";
    case TOP_BLENDCURRENTALPHA:
        return "mix(" + y + ", " + x + ", current.a)";
    case TOP_DOTPRODUCT3:
    {
        // The dot product needs three components, so rgb is fetched even for the alpha half.
        // Inputs are centred on 0.5: two of (0.5, 0.5, 1) give 4 * 0.25 = 1.
        const std::string x3 = Arg(a1, false, stage, st), y3 = Arg(a2, false, stage, st);
        const std::string d = "4.0 * dot(" + x3 + " - 0.5, " + y3 + " - 0.5)";
        return alpha ? d : "vec3(" + d + ")";
    }
    case TOP_MULTIPLYADD:
        return Arg(a0, alpha, stage, st) + " + " + x + " * " + y;
    case TOP_LERP:
        return "mix(" + y + ", " + x + ", " + Arg(a0, alpha, stage, st) + ")";
    // Codes without a case act as modulate, so the program still compiles.
    default:
        return x + " * " + y;
    }
}
} // namespace

std::string BuildFixedFragmentShader(const FixedFunctionKey& key)
{
    std::string s = "#version 330 core\n";
    s += "in vec4 v_diffuse;\nin vec4 v_specular;\nin float v_fog;\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        // The input is declared for untextured stages too, matching the vertex outputs; a sampler
        // appears only where a texture kind needs one.
        s += "in vec4 v_tex" + Num(i) + ";\n";
        const uint8_t kind = key.stages[i].textureKind;
        if (kind == 1)
            s += "uniform sampler2D u_sampler" + Num(i) + ";\n";
        else if (kind == 2)
            s += "uniform samplerCube u_sampler" + Num(i) + ";\n";
    }
    s += "uniform vec4 u_tfactor;\nuniform vec4 u_stageConstant[8];\nuniform float u_alphaRef;\n"
         "uniform vec4 u_fogColor;\nuniform vec3 u_fogParams;\n"
         "layout(location = 0) out vec4 o_color;\n";
    // The first stage finds diffuse in current and zero in temp. With no stages, diffuse goes
    // straight on to the steps after the loop.
    s += "void main()\n{\n"
         "    vec4 diffuse = v_diffuse;\n    vec4 specular = v_specular;\n"
         "    vec4 current = diffuse;\n    vec4 temp = vec4(0.0);\n";
    for (int i = 0; i < key.stageCount; ++i)
    {
        const FixedStageKey& st = key.stages[i];
        const std::string n = Num(i);
        if (st.textureKind == 1)
        {
            std::string uv = "v_tex" + n + ".xy";
            // The divisor is the last transformed component: count 3 turns (2, 4, 4) into (0.5,
            // 1). A count of 1 leaves nothing to divide by.
            if (st.projected && st.transformCount >= 2)
            {
                const char* last = st.transformCount == 2   ? "y"
                                   : st.transformCount == 3 ? "z"
                                                            : "w";
                uv = "(v_tex" + n + ".xy / v_tex" + n + "." + last + ")";
            }
            s += "    vec4 tex" + n + " = texture(u_sampler" + n + ", " + uv + ");\n";
        }
        else if (st.textureKind == 2)
            s += "    vec4 tex" + n + " = texture(u_sampler" + n + ", v_tex" + n + ".xyz);\n";
        const std::string rgb =
            Operation(st.colorOp, st.colorArg0, st.colorArg1, st.colorArg2, false, i, st);
        // A disabled alpha operation carries current.a through, even when the stage writes temp.
        const std::string a =
            st.alphaOp == TOP_DISABLE
                ? std::string("current.a")
                : Operation(st.alphaOp, st.alphaArg0, st.alphaArg1, st.alphaArg2, true, i, st);
        const char* target = st.resultTemp ? "temp" : "current";
        // Both halves go into locals before the target is written, so the alpha expression still
        // sees the old registers. The braces let each stage reuse the names.
        s += "    {\n        vec3 rgb = clamp(" + rgb + ", 0.0, 1.0);\n";
        s += "        float a = clamp(" + a + ", 0.0, 1.0);\n";
        s += std::string("        ") + target + " = vec4(rgb, a);\n    }\n";
    }
    if (key.specular && (key.lighting || key.hasColor1) && !key.pretransformed)
        s += "    current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
    const uint8_t alphaFunc = key.alphaFunc;
    if (alphaFunc && alphaFunc != CMP_ALWAYS)
    {
        // Indexed by CMP value, so the order must follow that enum, and alphaFunc must not exceed
        // CMP_ALWAYS.
        static const char* const kCompare[] = {"", "false", "<", "==", "<=", ">", "!=", ">="};
        // Rounding to whole steps makes == and != meaningful: 0.5 becomes 128. u_alphaRef must be
        // on the same 0..255 scale.
        s += "    float alpha255 = floor(current.a * 255.0 + 0.5);\n";
        if (alphaFunc == CMP_NEVER)
            s += "    discard;\n";
        else
            s += std::string("    if (!(alpha255 ") + kCompare[alphaFunc] +
                 " u_alphaRef)) discard;\n";
    }
    // f is the share of the unfogged colour that remains. u_fogParams holds start, end and
    // density: start 10, end 50 and distance 20 give 30 / 40 = 0.75.
    switch (static_cast<FogKind>(key.fog))
    {
    case FogKind::Linear:
        s += "    float f = (u_fogParams.y - v_fog) / (u_fogParams.y - u_fogParams.x);\n";
        break;
    case FogKind::Exp:
        s += "    float f = exp(-v_fog * u_fogParams.z);\n";
        break;
    case FogKind::Exp2:
        s += "    float f = exp(-(v_fog * u_fogParams.z) * (v_fog * u_fogParams.z));\n";
        break;
    case FogKind::SpecularAlpha:
        s += "    float f = v_fog;\n";
        break;
    default:
        s += "    float f = 1.0;\n";
        break;
    }
    // Fog changes rgb only, so the alpha written for blending is the one the stages produced.
    s += "    f = clamp(f, 0.0, 1.0);\n"
         "    current.rgb = mix(u_fogColor.rgb, current.rgb, f);\n"
         "    o_color = current;\n}\n";
    return s;
}

} // namespace VornEngine
