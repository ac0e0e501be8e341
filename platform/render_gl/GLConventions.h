#pragma once

// The one place where the device's conventions meet GL's. Callers of the render-device
// interface keep the original conventions; only this file knows how GL differs:
// - Clip depth runs 0..w; GL's runs -w..w: z' = 2z - w in every vertex shader.
// - Every surface (back buffer, render targets, textures) keeps its top row first in memory,
//   as the original device does. Drawing therefore negates clip y, so the top of the picture
//   lands in row 0; Present flips once when it copies the back buffer to the window.
// - The negated y mirrors winding: clockwise faces on screen are GL's counter-clockwise
//   ones, so CULL_CCW culls GL's back faces.
// - Pre-transformed vertices address pixel centres at integer coordinates; GL's centres are
//   at .5, so they move half a pixel right and down, less one sub-pixel step: an edge on a
//   pixel centre then keeps the left and top pixels and drops the right and bottom ones
//   whatever GL's own tie rule is (the original's rule is top-left, and the negated y would
//   turn GL's upside down).
// Internal to the GL backend.

#include "platform/render/RenderTypes.h"

#include <epoxy/gl.h>

namespace VornEngine
{

// GLSL that turns the device's clip position into GL's.
extern const char* const kGLClipFromDevice;

// What pre-transformed positions move by (half a pixel less 1/256).
constexpr float kGLPixelCentreOffset = 0.5f - 1.0f / 256.0f;

// GL normalised coordinates of a pre-transformed vertex at pixel (x, y) in the viewport.
void PretransformedToGL(float x, float y, const RenderViewport& viewport, float& ndcX, float& ndcY);

struct GLCull
{
    bool enable = false;
    GLenum face = GL_BACK;
};
// Front faces are GL_CCW throughout.
GLCull ConvertCullMode(uint32_t cullMode);

// The device's viewport and scissor rectangle in GL window coordinates (y from row 0).
void ApplyViewport(const RenderViewport& viewport);
void ApplyScissor(const RenderRect& rect);

// Copies the back buffer (top row first) to the bound draw framebuffer the right way up.
void BlitFlipped(uint32_t width, uint32_t height, uint32_t destWidth, uint32_t destHeight);

GLenum ConvertCompare(uint32_t func);
GLenum ConvertBlend(uint32_t blend);
GLenum ConvertBlendOp(uint32_t op);
GLenum ConvertStencilOp(uint32_t op);
GLenum ConvertAddress(uint32_t address);
// Minification filter of the min and mip filters; the level count says whether mips exist.
GLenum ConvertMinFilter(uint32_t minFilter, uint32_t mipFilter, bool hasMips);
GLenum ConvertMagFilter(uint32_t magFilter);
GLenum ConvertPrimitive(PrimitiveType type);

} // namespace VornEngine
