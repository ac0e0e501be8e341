/*
 * Maps the render device's state values, coordinates and rectangles to GL's. The Convert functions
 * touch no GL state and return a valid GL value for any input, while ApplyViewport, ApplyScissor
 * and BlitFlipped issue GL calls and need a current context. Since row 0 holds the top of the
 * picture, rectangles pass their y through unchanged and only BlitFlipped turns the image over.
 */
#include "platform/render_gl/GLConventions.h"

namespace VornEngine
{

// With z = 1 and w = 4, device depth 0.25, the new z is -2, which GL divides to -0.5.
const char* const kGLClipFromDevice =
    "vec4 ClipFromDevice(vec4 p) { return vec4(p.x, -p.y, 2.0 * p.z - p.w, p.w); }\n";

void PretransformedToGL(float x, float y, const RenderViewport& viewport, float& ndcX, float& ndcY)
{
    // An empty viewport counts as one pixel, which avoids dividing by zero.
    const float w = viewport.width ? static_cast<float>(viewport.width) : 1.0f;
    const float h = viewport.height ? static_cast<float>(viewport.height) : 1.0f;
    // In a viewport 2 wide at 0, x = 0 gives -0.50390625, just short of GL's pixel centre at -0.5.
    // The vertex shader text repeats this formula, so change both together.
    ndcX = (x + kGLPixelCentreOffset - static_cast<float>(viewport.x)) / w * 2.0f - 1.0f;
    ndcY = (y + kGLPixelCentreOffset - static_cast<float>(viewport.y)) / h * 2.0f - 1.0f;
}

GLCull ConvertCullMode(uint32_t cullMode)
{
    GLCull c;
    c.enable = cullMode == CULL_CW || cullMode == CULL_CCW;
    // When culling is off the face is still GL_BACK, but only enable matters then.
    c.face = cullMode == CULL_CW ? GL_FRONT : GL_BACK;
    return c;
}

void ApplyViewport(const RenderViewport& viewport)
{
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y),
               static_cast<GLsizei>(viewport.width), static_cast<GLsizei>(viewport.height));
    // GL maps depth -1..1 onto this range: with 0 to 0.5, device depth 0.5 reaches GL as 0 and is
    // stored as 0.25.
    glDepthRange(viewport.minZ, viewport.maxZ);
}

void ApplyScissor(const RenderRect& rect)
{
    // An inverted rectangle becomes empty. GL rejects a negative size and would keep the previous
    // scissor.
    const GLsizei w = rect.right > rect.left ? rect.right - rect.left : 0;
    const GLsizei h = rect.bottom > rect.top ? rect.bottom - rect.top : 0;
    glScissor(rect.left, rect.top, w, h);
}

void BlitFlipped(uint32_t width, uint32_t height, uint32_t destWidth, uint32_t destHeight)
{
    // The destination runs from destHeight to 0, so source row 0 lands at the top of the window.
    // Equal sizes copy texels exactly; otherwise linear filtering scales. GL applies the scissor
    // test to blits, so an enabled one would crop the copy.
    glBlitFramebuffer(0, 0, static_cast<GLint>(width), static_cast<GLint>(height), 0,
                      static_cast<GLint>(destHeight), static_cast<GLint>(destWidth), 0,
                      GL_COLOR_BUFFER_BIT,
                      width == destWidth && height == destHeight ? GL_NEAREST : GL_LINEAR);
}

GLenum ConvertCompare(uint32_t func)
{
    switch (func)
    {
    case CMP_NEVER:
        return GL_NEVER;
    case CMP_LESS:
        return GL_LESS;
    case CMP_EQUAL:
        return GL_EQUAL;
    case CMP_LESSEQUAL:
        return GL_LEQUAL;
    case CMP_GREATER:
        return GL_GREATER;
    case CMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case CMP_GREATEREQUAL:
        return GL_GEQUAL;
    default:
        return GL_ALWAYS;
    }
}

GLenum ConvertBlend(uint32_t blend)
{
    switch (blend)
    {
    case BLEND_ZERO:
        return GL_ZERO;
    case BLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case BLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case BLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case BLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case BLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case BLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case BLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case BLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case BLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    case BLEND_BLENDFACTOR:
        // GL reads this factor from glBlendColor.
        return GL_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum ConvertBlendOp(uint32_t op)
{
    switch (op)
    {
    case BLENDOP_SUBTRACT:
        return GL_FUNC_SUBTRACT;
    case BLENDOP_REVSUBTRACT:
        return GL_FUNC_REVERSE_SUBTRACT;
    case BLENDOP_MIN:
        return GL_MIN;
    case BLENDOP_MAX:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

GLenum ConvertStencilOp(uint32_t op)
{
    switch (op)
    {
    case STENCILOP_ZERO:
        return GL_ZERO;
    case STENCILOP_REPLACE:
        return GL_REPLACE;
    // The SAT forms stop at the limits and the plain ones below wrap: in 8 bits, incrementing 255
    // gives 255 or 0.
    case STENCILOP_INCRSAT:
        return GL_INCR;
    case STENCILOP_DECRSAT:
        return GL_DECR;
    case STENCILOP_INVERT:
        return GL_INVERT;
    case STENCILOP_INCR:
        return GL_INCR_WRAP;
    case STENCILOP_DECR:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

GLenum ConvertAddress(uint32_t address)
{
    switch (address)
    {
    case ADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case ADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    case ADDRESS_BORDER:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLenum ConvertMinFilter(uint32_t minFilter, uint32_t mipFilter, bool hasMips)
{
    // Filter values above FILTER_LINEAR count as linear too, here and in ConvertMagFilter.
    const bool linear = minFilter >= FILTER_LINEAR;
    // A mipmap filter on a texture lacking its mip levels makes it incomplete in GL, so such
    // textures get a plain filter whatever mipFilter says.
    if (!hasMips || mipFilter == FILTER_NONE)
        return linear ? GL_LINEAR : GL_NEAREST;
    if (mipFilter >= FILTER_LINEAR)
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
}

GLenum ConvertMagFilter(uint32_t magFilter)
{
    return magFilter >= FILTER_LINEAR ? GL_LINEAR : GL_NEAREST;
}

GLenum ConvertPrimitive(PrimitiveType type)
{
    switch (type)
    {
    case PrimitiveType::PointList:
        return GL_POINTS;
    case PrimitiveType::LineList:
        return GL_LINES;
    case PrimitiveType::LineStrip:
        return GL_LINE_STRIP;
    case PrimitiveType::TriangleStrip:
        return GL_TRIANGLE_STRIP;
    case PrimitiveType::TriangleFan:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

} // namespace VornEngine
