#pragma once

// The lights of the frame: the scene frame adds the records of the lights it culled, and the
// effect library asks for the few that matter most to the object it draws.

#include "platform/math/Vector.h"
#include "scene/lights/LightParam.h"

#include <vector>

namespace VornEngine
{

class CLightManager
{
public:
    static CLightManager& GetInstance();

    CLightManager() { m_lights.reserve(10); }

    void ClearLights() { m_lights.clear(); }
    // False for null; a record already present is kept once.
    bool AddLight(CLightParam* light);
    // Scores every light for the sphere and keeps the best with a score above 0, at most
    // maxCount of them, highest first.
    void SelectLights(const Vector3& centre, float radius, int maxCount);
    int GetSelectedCount() const { return static_cast<int>(m_selected.size()); }
    const std::vector<CLightParam*>& GetSelectedLights() const { return m_selected; }
    const std::vector<CLightParam*>& GetLights() const { return m_lights; }

    // Point lights: trunc((f^2 - d^2) / r^2 x 100) with f = r + range, 0 beyond f; with r = 0
    // the divisor is f^2 (0 when that is 0). Directional lights 100, others 1.
    static int32_t Score(const CLightParam& light, const Vector3& centre, float radius);

private:
    std::vector<CLightParam*> m_lights;
    std::vector<CLightParam*> m_selected;
};

} // namespace VornEngine
