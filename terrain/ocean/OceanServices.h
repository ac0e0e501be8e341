#pragma once

// What the ocean needs from the scene above it. The scene registers its implementation when
// it starts; while the slot is empty the ocean skips those steps.

namespace VornEngine
{

class IOceanScene
{
public:
    virtual ~IOceanScene() = default;
    // The scene's pending reflection refresh: the next frames redraw the ocean reflection.
    virtual void SetReflectionRefresh(float value) = 0;
};

namespace OceanServices
{
void SetScene(IOceanScene* scene);
IOceanScene* GetScene();
} // namespace OceanServices

} // namespace VornEngine
