// A terrain tile drawn on the GL backend: cell colours through the terrain effect and the
// fixed function, a detail layer under a half mask, the clip plane, and a device reset.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "core/globals/MatrixStack.h"
#include "core/render/RenderDeviceWrapper.h"
#include "platform/render_gl/GLRenderBackend.h"
#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"
#include "tests/support/GLOffscreenDevice.h"

using namespace VornEngine;

namespace
{
constexpr uint32_t kSize = 64;
constexpr int kCells = 4;

// Cell colours (red, green, blue) that differ in every channel from cell to cell.
void CellColour(int column, int row, uint8_t rgb[3])
{
    const int k = column + row * kCells;
    rgb[0] = static_cast<uint8_t>(20 + 13 * k);
    rgb[1] = static_cast<uint8_t>(230 - 11 * k);
    rgb[2] = static_cast<uint8_t>(60 + 7 * ((k * 5) % 16));
}

// Terrain pixels are stored blue, green, red.
void StoreColour(const uint8_t rgb[3], uint8_t* out)
{
    out[0] = rgb[2];
    out[1] = rgb[1];
    out[2] = rgb[0];
}

class TerrainDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gl.Create(kSize))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        device = gl.device;
        // The terrain asks the asset manager's effect library for the current effect.
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        library = &assets->GetEffectManager();
        library->MapHandlesToEffects(30);
        library->EnableFog(false);

        // A ramp seen from straight above through an orthographic camera that fills the
        // picture with the tile.
        tile = std::make_unique<CTerrain>(20000, 0.0f, 0.0f);
        std::vector<float> samples(65 * 65);
        for (int r = 0; r < 65; ++r)
            for (int c = 0; c < 65; ++c)
                samples[r * 65 + c] = c * 0.5f;
        tile->SetElevationData(samples.data(), 65, 65, 256, 1);
        std::vector<uint8_t> pixels(kCells * 256 * kCells * 256 * 3);
        for (int y = 0; y < kCells * 256; ++y)
            for (int x = 0; x < kCells * 256; ++x)
            {
                uint8_t rgb[3];
                CellColour(x / 256, y / 256, rgb);
                StoreColour(rgb, &pixels[(size_t(y) * kCells * 256 + x) * 3]);
            }
        tile->SetMainTexture(pixels.data(), kCells * 256, kCells * 256);
        const std::vector<uint8_t> white(4 * 4 * 3, 255);
        tile->SetCommonTexture(std::make_unique<TerrainTexture>(white.data(), 4, 4, 4, 3));
        view = Matrix4::LookAtLH({128, 500, 128}, {128, 0, 128}, {0, 0, 1});
        projection = Matrix4::OrthoLH(256, 256, 1, 1000);
        EngineGlobals::GetWorldMatrixStack()->SetTop(Matrix4::Identity());
        EngineGlobals::GetViewMatrixStack()->SetTop(view);
        EngineGlobals::GetProjectionMatrixStack()->SetTop(projection);
        TerrainView::GetInstance().SetCamera(view, projection, kSize, kSize, Vector3());
        tile->SetHighResRadius(0);
        tile->Tessellate();
    }
    void TearDown() override
    {
        if (!device)
            return;
        tile.reset();
        library->EndEffect();
        EngineGlobals::SetAssetManager(nullptr);
        assets.reset();
        VornTest::GLOffscreenDevice::ReleaseWrapper();
    }

    // One frame of the tile through the terrain effect (its shadow-map technique when asked)
    // or the fixed function; the back buffer as B, G, R, A bytes.
    std::vector<uint8_t> Draw(bool effect, bool shadow = false)
    {
        device->BeginScene();
        device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1, 0);
        device->SetRenderState(RenderState::CullMode, CULL_NONE);
        if (effect)
        {
            CEffectFile* file = nullptr;
            EXPECT_TRUE(library->BeginEffect(CTerrain::kTerrainHandle, &file));
            EXPECT_NE(file, nullptr) << "the terrain effect builds";
            if (file && shadow)
            {
                EXPECT_TRUE(file->SelectTechniqueByCategory(CEffectFile::CATEGORY_GEN_SHADOW_MAP));
            }
            library->UpdateD3DPipelineTransform(true, true, true);
            tile->Render();
            library->EndEffect();
        }
        else
        {
            library->EndEffect();
            device->SetRenderState(RenderState::Lighting, 0);
            library->UpdateD3DPipelineTransform(true, true, true);
            tile->Render();
        }
        device->EndScene();
        return gl.Read();
    }
    // A detail layer of one colour over cell (1, 2) under a mask of 128 everywhere.
    bool AddHalfMaskedLayer(const uint8_t colour[3])
    {
        std::vector<uint8_t> detail(4 * 4 * 3);
        for (size_t k = 0; k < detail.size(); k += 3)
            StoreColour(colour, &detail[k]);
        const int index =
            tile->GetTextureSet().Add(std::make_unique<TerrainTexture>(detail.data(), 4, 4, 4, 3));
        int w = 0, h = 0;
        uint8_t* mask = tile->GetCellLayerMask(1, 2, index, w, h);
        if (mask == nullptr)
            return false;
        std::fill(mask, mask + w * h, uint8_t(128));
        return true;
    }
    // The pixel of world (x, z) on the tile.
    static void PixelOf(float x, float z, int& px, int& py)
    {
        px = static_cast<int>(x / 256 * kSize);
        py = static_cast<int>((1 - z / 256) * kSize);
    }
    static const uint8_t* At(const std::vector<uint8_t>& image, float x, float z)
    {
        int px, py;
        PixelOf(x, z, px, py);
        return &image[(size_t(py) * kSize + px) * 4];
    }
    void ExpectCellColours(const std::vector<uint8_t>& image, int tolerance,
                           const std::string& what)
    {
        for (int row = 0; row < kCells; ++row)
        {
            for (int column = 0; column < kCells; ++column)
            {
                uint8_t rgb[3];
                CellColour(column, row, rgb);
                const uint8_t* p = At(image, (column + 0.5f) * 64, (row + 0.5f) * 64);
                for (int c = 0; c < 3; ++c)
                    EXPECT_NEAR(p[2 - c], rgb[c], tolerance)
                        << what << " cell (" << column << "," << row << ") channel " << c;
            }
        }
    }

    VornTest::GLOffscreenDevice gl;
    RefPtr<IRenderDevice> device;
    std::unique_ptr<WorldAssetManager> assets;
    EffectLibrary* library = nullptr;
    std::unique_ptr<CTerrain> tile;
    Matrix4 view, projection;
};
} // namespace

TEST_F(TerrainDraw, CellColoursThroughTheEffectAndTheFixedFunction)
{
    const std::vector<uint8_t> shaded = Draw(true);
    ExpectCellColours(shaded, 8, "effect");
    const std::vector<uint8_t> fixed = Draw(false);
    ExpectCellColours(fixed, 8, "fixed function");
    for (size_t k = 0; k < shaded.size(); k += 4 * 7)
        for (int c = 0; c < 3; ++c)
            ASSERT_NEAR(shaded[k + c], fixed[k + c], 16) << "pixel " << k / 4;
}

TEST_F(TerrainDraw, ADetailLayerUnderAHalfMaskGivesTheMix)
{
    const uint8_t detailColour[3] = {250, 10, 120};
    ASSERT_TRUE(AddHalfMaskedLayer(detailColour));
    tile->InvalidateDeviceObjects();
    uint8_t base[3];
    CellColour(1, 2, base);
    for (bool effect : {true, false})
    {
        const std::vector<uint8_t> image = Draw(effect);
        const uint8_t* p = At(image, 1.5f * 64, 2.5f * 64);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(p[2 - c], (base[c] * 127 + detailColour[c] * 128) / 255, 8)
                << (effect ? "effect" : "fixed function") << " channel " << c;
        // The next cell has no layer.
        uint8_t plain[3];
        CellColour(2, 2, plain);
        EXPECT_NEAR(At(image, 2.5f * 64, 2.5f * 64)[1], plain[1], 8);
    }
}

TEST_F(TerrainDraw, ThreeLayersInTwoPassesBlendInTurn)
{
    // Three layers under half masks in cell (1, 2): two in the first pass, one blended in a
    // second; each covers half of what lies under it, as the fixed function's blends do.
    const uint8_t colours[3][3] = {{250, 10, 120}, {20, 240, 30}, {60, 90, 250}};
    for (const auto& colour : colours)
        ASSERT_TRUE(AddHalfMaskedLayer(colour));
    tile->InvalidateDeviceObjects();
    uint8_t base[3];
    CellColour(1, 2, base);
    const float m = 128.0f / 255.0f;
    for (bool effect : {true, false})
    {
        const std::vector<uint8_t> image = Draw(effect);
        const uint8_t* p = At(image, 1.5f * 64, 2.5f * 64);
        for (int c = 0; c < 3; ++c)
        {
            float expected = base[c];
            for (const auto& colour : colours)
                expected = expected * (1 - m) + colour[c] * m;
            EXPECT_NEAR(p[2 - c], expected, 8)
                << (effect ? "effect" : "fixed function") << " channel " << c;
        }
    }
}

TEST_F(TerrainDraw, TheShadowTechniqueWritesDepthWithoutTextures)
{
    // Orthographic from y = 500 (near 1, far 1000) over the ramp h = x / 8: the depth in red,
    // the same in every cell, nearer (darker) where the ramp rises; red, green and blue
    // together give it back finer than red alone.
    const std::vector<uint8_t> image = Draw(true, true);
    for (float x : {32.0f, 96.0f, 160.0f, 224.0f})
        for (float z : {32.0f, 160.0f})
        {
            const uint8_t* p = At(image, x, z);
            const float depth = (500 - x / 8 - 1) / 999;
            EXPECT_NEAR(p[2], depth * 255, 3) << "x " << x << " z " << z;
            const float r = p[2] / 255.0f, g = p[1] / 255.0f, b = p[0] / 255.0f;
            const float green = g + (b - (b >= 0.5f ? 1 : 0)) / 255;
            const float decoded = r + (green - (g >= 0.5f ? 1 : 0)) / 255;
            // The reference depth is the ramp's at the point, the pixel's half a pixel off.
            EXPECT_NEAR(decoded, depth, 1e-3f) << "x " << x << " z " << z;
            EXPECT_NEAR(decoded, r, 0.5f / 255 + 1e-5f) << "red is the depth rounded";
        }
    EXPECT_LT(At(image, 224, 96)[2], At(image, 32, 96)[2]);
}

TEST_F(TerrainDraw, TheClipPlaneRemovesWhatLiesBelowIt)
{
    // Keep height >= 8 (x >= 64 on the ramp): the world plane y - 8 >= 0 in clip space.
    Matrix4 inverse;
    ASSERT_TRUE(Matrix4::Inverse(view * projection, inverse));
    const float world[4] = {0, 1, 0, -8};
    float clip[4];
    for (int i = 0; i < 4; ++i)
        clip[i] = inverse.m[i][0] * world[0] + inverse.m[i][1] * world[1] +
                  inverse.m[i][2] * world[2] + inverse.m[i][3] * world[3];
    library->SetClipPlane(0, clip, true);
    library->EnableClipPlane(true);
    const std::vector<uint8_t> image = Draw(true);
    library->EnableClipPlane(false);
    for (float z : {40.0f, 130.0f, 220.0f})
    {
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(At(image, 40, z)[c], 0) << "below the plane, z " << z;
        EXPECT_GT(At(image, 200, z)[1] + At(image, 200, z)[2], 40) << "above it, z " << z;
    }
}

TEST_F(TerrainDraw, TheSamePictureAfterALostDeviceIsReset)
{
    const std::vector<uint8_t> before = Draw(true);
    RenderDeviceWrapper::GetInstance().InvalidateDeviceObjects();
    tile->InvalidateDeviceObjects();
    EXPECT_EQ(tile->GetVertexBuffer(), nullptr);
    const PresentParameters params = device->GetPresentParameters();
    ASSERT_EQ(RENDER_OK, device->Reset(params));
    RenderDeviceWrapper::GetInstance().RestoreDeviceObjects();
    EngineGlobals::GetWorldMatrixStack()->SetTop(Matrix4::Identity());
    const std::vector<uint8_t> after = Draw(true);
    EXPECT_NE(tile->GetVertexBuffer(), nullptr);
    EXPECT_EQ(before, after);
}
