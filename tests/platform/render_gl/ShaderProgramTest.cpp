// Effect programs on the GL device: the clip-space conversion, clip plane 0, the alpha test,
// samplers by stage, inputs by usage, instancing and the driver's log.
#include <gtest/gtest.h>

#include "tests/platform/render_gl/GLTestDevice.h"

#include <cstring>

using namespace VornEngine;
using VornTest::GLTestDevice;
using VornTest::PixelNear;

namespace
{
// Device clip space straight through: x, y in -1..1 (y up), depth 0..1.
const char* const kVertex = "in vec3 POSITION0;\n"
                            "in vec2 TEXCOORD0;\n"
                            "uniform mat4 transform;\n"
                            "out vec2 uv;\n"
                            "void main()\n"
                            "{\n"
                            "    gl_Position = vec4(POSITION0, 1.0) * transform;\n"
                            "    uv = TEXCOORD0;\n"
                            "}\n";
// Neither shader has a version line, and oColor is used without a declaration, so the device must
// add both before compiling. The sampler's name ties it to a texture stage: tex1 reads what
// SetTexture(1, ...) bound.
const char* const kFragment = "in vec2 uv;\n"
                              "uniform vec4 tint;\n"
                              "uniform sampler2D tex1;\n"
                              "void main() { oColor = tint * texture(tex1, uv); }\n";

// Five floats without padding; the texture coordinates start at byte 12, the offset the layout in
// SetUp gives.
struct Vertex
{
    float x, y, z, u, v;
};

// SetUp leaves a ready state: scene open, target cleared, program and layout bound, white texture
// on stage 1, white tint and identity transform. Tests change only what they are about.
class ShaderProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!dev.Valid())
            GTEST_SKIP() << "no GL 3.3 device";
        // Each element names its stream, offset, type, usage and usage index. Usage and index
        // select the shader input, so Position 0 feeds POSITION0 and TexCoord 0 feeds TEXCOORD0.
        const VertexElement elements[] = {
            {0, 0, VertexElementType::Float3, VertexElementUsage::Position, 0},
            {0, 12, VertexElementType::Float2, VertexElementUsage::TexCoord, 0}};
        ASSERT_EQ(RENDER_OK, dev->CreateVertexLayout(elements, 2, layout));
        std::string log;
        ASSERT_EQ(RENDER_OK, dev->CreateShaderProgram(kVertex, kFragment, program, &log)) << log;
        // Multiplying by a white texel changes nothing, so unless a test binds another texture the
        // output is the tint itself.
        white = dev.SolidTexture(0xFFFFFFFF);
        dev->BeginScene();
        dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        dev->SetRenderState(RenderState::CullMode, CULL_NONE);
        dev->SetTexture(1, white.Get());
        dev->SetVertexLayout(layout.Get());
        dev->SetShaderProgram(program.Get());
        // GL starts uniforms at zero, so a draw without these two constants would have a black
        // tint and collapse every vertex to one point.
        SetTint(1, 1, 1, 1);
        RenderMatrix identity;
        program->SetFloats(program->GetConstantIndex("transform"), identity.Data(), 16);
    }
    void TearDown() override
    {
        // This also runs after a skipped SetUp, when there is no device to call.
        if (dev.Valid())
            dev->EndScene();
    }
    void SetTint(float r, float g, float b, float a)
    {
        const float tint[4] = {r, g, b, a};
        // A failed assertion here returns from this helper only; the calling test records the
        // failure and carries on.
        ASSERT_EQ(RENDER_OK, program->SetFloats(program->GetConstantIndex("tint"), tint, 4));
    }
    // A quad over the whole viewport at depth z.
    void FullQuad(float z = 0.5f)
    {
        const Vertex v[4] = {
            {-1, 1, z, 0, 0}, {1, 1, z, 1, 0}, {-1, -1, z, 0, 1}, {1, -1, z, 1, 1}};
        ASSERT_EQ(RENDER_OK, dev->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof v[0]));
    }

    // Declared first and therefore destroyed last, after the layout, program and texture that were
    // created on it.
    GLTestDevice dev{32, 32};
    RefPtr<IRenderVertexLayout> layout;
    RefPtr<IRenderShaderProgram> program;
    RefPtr<IRenderTexture> white;
};
} // namespace

TEST_F(ShaderProgramTest, DrawsInTheDevicesClipSpaceWithConstantsAndStageSamplers)
{
    // The upper half only: device y up lands in the top rows.
    const Vertex v[4] = {
        {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0}, {-1, 0, 0.5f, 0, 1}, {1, 0, 0.5f, 1, 1}};
    dev->SetTexture(1, dev.SolidTexture(0xFF808080).Get());
    SetTint(1, 0.5f, 0, 1);
    ASSERT_EQ(RENDER_OK, dev->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, v, sizeof v[0]));
    const auto image = dev.Read();
    // The grey texel 128 times the tint (1, 0.5, 0) gives (128, 64, 0), which shows that both the
    // constant and the stage 1 sampler arrived. Row 28 is in the undrawn lower half.
    EXPECT_TRUE(PixelNear(dev.At(image, 16, 4), 128, 64, 0, 2));
    EXPECT_TRUE(PixelNear(dev.At(image, 16, 28), 0, 0, 0, 0));
    // Depth 0..1 of the device: a quad at 0.9 behind one at 0.2 is hidden.
    dev->SetRenderState(RenderState::ZEnable, 1);
    // Clears the depth as well as the colour, so the first quad drawn below has nothing to compare
    // against but 1.0.
    dev->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    SetTint(0, 1, 0, 1);
    FullQuad(0.2f);
    // The farther quad is drawn last, so it would win without a depth test. Green 128 remains
    // because the grey texture is still bound.
    SetTint(1, 0, 0, 1);
    FullQuad(0.9f);
    EXPECT_TRUE(PixelNear(dev.At(dev.Read(), 8, 8), 0, 128, 0, 2));
}

// Under a program the plane is applied to the clip-space position the vertex shader puts out. With
// a width of 32, pixel 4 has x = 4.5 / 16 - 1 = -0.72 and is cut, while pixel 28 has x = 0.78 and
// stays.
TEST_F(ShaderProgramTest, ClipPlaneZeroRemovesHalfOfTheQuad)
{
    const float keepRight[4] = {1, 0, 0, 0}; // x >= 0 in clip space
    dev->SetClipPlane(0, keepRight);
    dev->SetRenderState(RenderState::ClipPlaneEnable, CLIPPLANE0);
    FullQuad();
    const auto image = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(image, 4, 16), 0, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(image, 28, 16), 255, 255, 255, 0));
    // Off again: the whole quad.
    dev->SetRenderState(RenderState::ClipPlaneEnable, 0);
    // A new tint tells the second draw from the first: the right half would still be white if only
    // the left had been redrawn.
    SetTint(1, 0, 0, 1);
    FullQuad();
    const auto again = dev.Read();
    EXPECT_TRUE(PixelNear(dev.At(again, 4, 16), 255, 0, 0, 0));
    EXPECT_TRUE(PixelNear(dev.At(again, 28, 16), 255, 0, 0, 0));
}

TEST_F(ShaderProgramTest, TheDevicesAlphaTestAppliesToTheOutput)
{
    dev->SetRenderState(RenderState::AlphaTestEnable, 1);
    dev->SetRenderState(RenderState::AlphaFunc, CMP_GREATER);
    dev->SetRenderState(RenderState::AlphaRef, 128);
    // The white texture has alpha 1, so the tint's alpha is the output's: 0.25 is about 64 and
    // fails against 128, and 0.75 is about 191 and passes.
    SetTint(1, 1, 1, 0.25f);
    FullQuad();
    EXPECT_TRUE(PixelNear(dev.At(dev.Read(), 16, 16), 0, 0, 0, 0));
    SetTint(1, 1, 1, 0.75f);
    FullQuad();
    EXPECT_TRUE(PixelNear(dev.At(dev.Read(), 16, 16), 255, 255, 255, 0));
}

// One quad is drawn twice by a single call. Stream 0 holds its corners, stream 1 one row per copy
// with an offset in xy and red and green in zw.
TEST_F(ShaderProgramTest, InstanceRowsStepOncePerInstance)
{
    const char* vs = "in vec3 POSITION0;\n"
                     "in vec4 TEXCOORD1;\n"
                     "out vec4 colour;\n"
                     "void main() { gl_Position = vec4(POSITION0.xy * 0.25 + TEXCOORD1.xy, 0.5, "
                     "1.0); colour = vec4(TEXCOORD1.zw, 0.0, 1.0); }\n";
    const char* fs = "in vec4 colour;\nvoid main() { oColor = colour; }\n";
    RefPtr<IRenderShaderProgram> instanced;
    ASSERT_EQ(RENDER_OK, dev->CreateShaderProgram(vs, fs, instanced));
    // The second element comes from stream 1 and has usage index 1, which is what links it to
    // TEXCOORD1 in the shader.
    const VertexElement elements[] = {
        {0, 0, VertexElementType::Float3, VertexElementUsage::Position, 0},
        {1, 0, VertexElementType::Float4, VertexElementUsage::TexCoord, 1}};
    RefPtr<IRenderVertexLayout> twoStreams;
    ASSERT_EQ(RENDER_OK, dev->CreateVertexLayout(elements, 2, twoStreams));
    const float quad[4][3] = {{-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, -1, 0}};
    const float rows[2][4] = {{-0.5f, 0.5f, 1, 0}, {0.5f, -0.5f, 0, 1}}; // offset, colour
    const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
    RefPtr<IRenderVertexBuffer> vb, ib0;
    RefPtr<IRenderIndexBuffer> ib;
    void* p = nullptr;
    ASSERT_EQ(RENDER_OK, dev->CreateVertexBuffer(sizeof quad, 0, 0, ResourcePool::Managed, vb));
    // A lock with offset 0 and size 0 covers the whole buffer, which the copy then fills
    // completely.
    vb->Lock(0, 0, &p, 0), std::memcpy(p, quad, sizeof quad), vb->Unlock();
    ASSERT_EQ(RENDER_OK, dev->CreateVertexBuffer(sizeof rows, 0, 0, ResourcePool::Managed, ib0));
    ib0->Lock(0, 0, &p, 0), std::memcpy(p, rows, sizeof rows), ib0->Unlock();
    ASSERT_EQ(RENDER_OK, dev->CreateIndexBuffer(sizeof indices, 0, ResourcePool::Managed, ib));
    ib->Lock(0, 0, &p, 0), std::memcpy(p, indices, sizeof indices), ib->Unlock();
    dev->SetShaderProgram(instanced.Get());
    dev->SetVertexLayout(twoStreams.Get());
    // The strides are the row sizes of the two arrays: 3 floats are 12 bytes and 4 floats are 16.
    dev->SetStreamSource(0, vb.Get(), 0, 12);
    dev->SetStreamSource(1, ib0.Get(), 0, 16);
    // The count on the indexed stream is the number of instances, 2. The 1 on the instance stream
    // makes it move on one row after each instance, so both rows are used.
    dev->SetStreamSourceFreq(0, STREAMFREQ_INDEXEDDATA | 2);
    dev->SetStreamSourceFreq(1, STREAMFREQ_INSTANCEDATA | 1);
    dev->SetIndices(ib.Get());
    ASSERT_EQ(RENDER_OK, dev->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 0, 4, 0, 2));
    // The frequencies are device state and outlast the draw; back at 1, later draws are no longer
    // instanced.
    dev->SetStreamSourceFreq(0, 1);
    dev->SetStreamSourceFreq(1, 1);
    const auto image = dev.Read();
    // Instance 0 is centred on (-0.5, 0.5) and reaches 0.25 to each side, which is pixels 4 to 11
    // in both directions; instance 1 covers 20 to 27. The upper right quarter stays empty, so (24,
    // 8) keeps the clear colour.
    EXPECT_TRUE(PixelNear(dev.At(image, 8, 8), 255, 0, 0, 0));   // upper left: instance 0
    EXPECT_TRUE(PixelNear(dev.At(image, 24, 24), 0, 255, 0, 0)); // lower right: instance 1
    EXPECT_TRUE(PixelNear(dev.At(image, 24, 8), 0, 0, 0, 0));
}

TEST_F(ShaderProgramTest, AFailingProgramGivesTheDriversLogAndTheFixedFunctionStaysUsable)
{
    RefPtr<IRenderShaderProgram> broken;
    std::string log;
    // The vertex half is the one that compiles in SetUp, so the failure can only come from the
    // undeclared name in the fragment half, and the log has to say so.
    EXPECT_EQ(RENDER_FAIL,
              dev->CreateShaderProgram(kVertex, "void main() { oColor = nope; }\n", broken, &log));
    EXPECT_FALSE(broken);
    EXPECT_NE(std::string::npos, log.find("fragment program")) << log;
    EXPECT_NE(std::string::npos, log.find("1")) << log; // the line of the error
    // These two look at the fixture's working program. The device's own clip-plane uniform and the
    // sampler are not offered as constants, so a caller cannot overwrite them by index.
    EXPECT_EQ(-1, program->GetConstantIndex("vorn_clipPlane0"));
    EXPECT_EQ(-1, program->GetConstantIndex("tex1"));
    // Back to the fixed function.
    dev->SetShaderProgram(nullptr);
    dev->SetTexture(0, nullptr);
    VornTest::ScreenQuad(dev.Get(), 0, 0, 32, 32, 0xFF0000FF);
    EXPECT_TRUE(PixelNear(dev.At(dev.Read(), 16, 16), 0, 0, 255, 0));
}
