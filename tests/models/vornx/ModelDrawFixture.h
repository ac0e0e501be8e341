#pragma once

// A recording device, an asset manager with its shared buffers and a scene state inside a
// scene, for the model drawing tests.

#include "core/assets/WorldAssetManager.h"
#include "core/globals/EngineGlobals.h"
#include "models/vornx/VornXModel.h"
#include "scene/SceneState.h"
#include "tests/core/assets/AssetTestDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace VornTest
{

using namespace VornEngine;

struct DrawFixture : testing::Test
{
    void SetUp() override
    {
        EngineGlobals::SetAssetManager(&assets);
        state.device = scope.device.Get();
        state.flags = SceneState::FLAG_LIGHTING;
        scope.device->BeginScene();
        scope.recorder->ClearCallLog();
    }
    void TearDown() override
    {
        scope.device->EndScene();
        EngineGlobals::SetAssetManager(nullptr);
    }

    template <class Vertex = ModelStaticVertex> std::vector<Vertex> Drawn(size_t draw) const
    {
        const auto& d = scope.recorder->GetDrawnVertices().at(draw);
        std::vector<Vertex> v(d.Count());
        std::memcpy(v.data(), d.bytes.data(), v.size() * sizeof(Vertex));
        return v;
    }

    VornTest::RecordingDeviceScope scope;
    WorldAssetManager assets;
    SceneState state;
};

} // namespace VornTest
