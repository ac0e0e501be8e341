// The terrain effect's draw calls on the recording device: per cell the base, base-mask and
// common stages, then up to two detail layers a pass from stage 3, later passes blended; the
// shadow-map technique draws every cell once without textures.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/assets/WorldAssetManager.h"
#include "core/effects/EffectFile.h"
#include "core/effects/EffectLibrary.h"
#include "core/globals/EngineGlobals.h"
#include "platform/render/memory/MemoryResources.h"
#include "terrain/TerrainView.h"
#include "terrain/tile/CTerrain.h"
#include "tests/core/assets/AssetTestDevice.h"
#include "tests/terrain/TerrainFixtures.h"

using namespace VornEngine;

namespace
{
struct EffectCalls : testing::Test
{
    void SetUp() override
    {
        assets = std::make_unique<WorldAssetManager>();
        EngineGlobals::SetAssetManager(assets.get());
        library = &assets->GetEffectManager();
        library->MapHandlesToEffects(30);
        TerrainView::GetInstance() = TerrainView();
        TerrainView::GetInstance().SetCamera(
            Matrix4::LookAtLH(Vector3(128, 300, 128), Vector3(128, 0, 128.01f), Vector3(0, 0, 1)),
            Matrix4::PerspectiveFovLH(1.2f, 1.0f, 1.0f, 1000.0f), 512, 512, Vector3());
    }
    void TearDown() override
    {
        library->EndEffect();
        EngineGlobals::SetAssetManager(nullptr);
    }

    // A 2 x 2 cell tile whose last cell (1, 1) holds the given number of detail layers.
    std::unique_ptr<CTerrain> MakeTile(int layers)
    {
        auto tile = std::make_unique<CTerrain>(20000, 0, 0);
        TerrainTest::FillTile(*tile, 65, 256,
                              [](float x, float z) { return 0.05f * x + 0.1f * z; });
        std::vector<uint8_t> pixels(512 * 512 * 3, 128);
        tile->SetMainTexture(pixels.data(), 512, 512);
        const uint8_t detail[4 * 4 * 3] = {};
        for (int k = 0; k < layers; ++k)
        {
            const int index =
                tile->GetTextureSet().Add(std::make_unique<TerrainTexture>(detail, 4, 4, 4, 3));
            int w = 0, h = 0;
            tile->GetCellLayerMask(1, 1, index, w, h);
        }
        tile->SetHighResRadius(0);
        tile->Tessellate();
        return tile;
    }

    // Draws the tile under the terrain effect (its shadow technique when asked); the calls
    // that matter here.
    std::vector<std::string> Draw(CTerrain& tile, bool shadow)
    {
        CEffectFile* file = nullptr;
        EXPECT_TRUE(library->BeginEffect(CTerrain::kTerrainHandle, &file));
        EXPECT_NE(file, nullptr);
        if (!file)
            return {};
        file->SelectTechniqueByCategory(shadow ? CEffectFile::CATEGORY_GEN_SHADOW_MAP
                                               : CEffectFile::CATEGORY_PLAIN);
        scope.device->BeginScene();
        // Begun here, the effect stays bound after the tile's draw, so its values can be read.
        file->Begin(true);
        scope.recorder->ClearCallLog();
        src = scope.device->GetRenderState(RenderState::SrcBlend);
        dest = scope.device->GetRenderState(RenderState::DestBlend);
        tile.Render();
        effect = file;
        std::vector<std::string> out;
        for (const std::string& line : scope.recorder->GetCallLog())

            for (const char* p : {"SetTexture(", "DrawPrimitive(",
                                  "SetRenderState(AlphaBlendEnable", "SetRenderState(ZWriteEnable",
                                  "SetRenderState(SrcBlend", "SetRenderState(DestBlend"})
                if (line.rfind(p, 0) == 0)
                    out.push_back(line);
        // The booleans as the last pass left them, read while the effect's program is bound.
        if (auto* program = dynamic_cast<CMemoryShaderProgram*>(scope.device->GetShaderProgram()))
            for (const char* name : {"basePass", "firstLayer", "secondLayer"})
            {
                const std::vector<float> v = program->GetConstant(name);
                booleans[name] = v.empty() ? -1 : v[0];
            }
        file->End();
        scope.device->EndScene();
        library->EndEffect();
        return out;
    }
    VornTest::RecordingDeviceScope scope;
    std::unique_ptr<WorldAssetManager> assets;
    EffectLibrary* library = nullptr;
    CEffectFile* effect = nullptr;
    std::map<std::string, float> booleans;
    // The blend factors before the draw.
    uint32_t src = 0, dest = 0;
};

std::string DrawOf(const CTerrain& tile, int cell)
{
    const auto& run = tile.GetCellRuns().at(cell);
    return "DrawPrimitive(TriangleList, " + std::to_string(run.first * 3) + ", " +
           std::to_string(run.count) + ")";
}

int Stage(const std::string& line)
{
    return line.rfind("SetTexture(", 0) == 0 ? std::stoi(line.substr(11)) : -1;
}
} // namespace

TEST_F(EffectCalls, StagesPassesAndBlendingByLayerCount)
{
    for (int layers : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE("layers " + std::to_string(layers));
        std::unique_ptr<CTerrain> tile = MakeTile(layers);
        const std::vector<std::string> log = Draw(*tile, false);
        ASSERT_EQ(tile->GetCellRuns().size(), 4u);
        // Cells 0 to 2 have no layers: one draw each after stages 0, 7 and 1.
        size_t at = 0;
        for (int cell = 0; cell < 3; ++cell)
        {
            std::vector<int> stages;
            for (; at < log.size() && Stage(log[at]) >= 0; ++at)
                stages.push_back(Stage(log[at]));
            EXPECT_EQ(stages, (std::vector<int>{0, 7, 1})) << "cell " << cell;
            ASSERT_LT(at, log.size());
            EXPECT_EQ(log[at++], DrawOf(*tile, cell));
        }
        // Cell 3: the first pass binds the base stages and up to two layers from stage 3; each
        // later pass two more layers, blended without depth writes, put back after the cell.
        const std::vector<std::string> rest(log.begin() + at, log.end());
        const int passes = layers == 0 ? 1 : (layers + 1) / 2;
        std::vector<std::string> expected;
        auto bind = [&](std::vector<int> stages)
        {
            for (int s : stages)
                expected.push_back("SetTexture(" + std::to_string(s));
        };
        for (int pass = 0, left = layers; pass < passes; ++pass)
        {
            if (pass == 0)
                bind({0, 7, 1});
            const int count = std::min(left, 2);
            left -= count;
            bind(count == 2   ? std::vector<int>{3, 4, 5, 6}
                 : count == 1 ? std::vector<int>{3, 4}
                              : std::vector<int>{});
            if (pass == 1)
                expected.insert(expected.end(),
                                {"SetRenderState(AlphaBlendEnable, 1)",
                                 "SetRenderState(SrcBlend, 5)", "SetRenderState(DestBlend, 6)",
                                 "SetRenderState(ZWriteEnable, 0)"});
            expected.push_back(DrawOf(*tile, 3));
        }
        if (passes > 1)
            expected.insert(expected.end(),
                            {"SetRenderState(AlphaBlendEnable, 0)",
                             "SetRenderState(ZWriteEnable, 1)",
                             "SetRenderState(SrcBlend, " + std::to_string(src) + ")",
                             "SetRenderState(DestBlend, " + std::to_string(dest) + ")"});
        std::vector<std::string> actual;
        for (const std::string& line : rest)
            actual.push_back(Stage(line) >= 0 ? "SetTexture(" + std::to_string(Stage(line)) : line);
        EXPECT_EQ(actual, expected);
        // The booleans of the last pass: the base only in a first pass, the layers it holds.
        const int last = layers - 2 * (passes - 1);
        EXPECT_EQ(booleans["basePass"], passes == 1 ? 1 : 0);
        EXPECT_EQ(booleans["firstLayer"], last >= 1 ? 1 : 0);
        EXPECT_EQ(booleans["secondLayer"], last >= 2 ? 1 : 0);
    }
}

TEST_F(EffectCalls, TheShadowTechniqueDrawsEachCellOnceWithoutTextures)
{
    std::unique_ptr<CTerrain> tile = MakeTile(3);
    const std::vector<std::string> log = Draw(*tile, true);
    ASSERT_EQ(effect->GetCurrentTechniqueDesc().category, CEffectFile::CATEGORY_GEN_SHADOW_MAP);
    std::vector<std::string> expected;
    for (int cell = 0; cell < 4; ++cell)
        expected.push_back(DrawOf(*tile, cell));
    EXPECT_EQ(log, expected);
}
