/*
 * Gathers pointers to light records, which it does not own, and picks the strongest for a given
 * sphere. SelectLights writes each score into the shared record, so a score belongs to the latest
 * query only. ClearLights empties the gathered list but leaves the previous selection until
 * SelectLights runs again.
 */
#include "scene/lights/LightManager.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

CLightManager& CLightManager::GetInstance()
{
    static CLightManager manager;
    return manager;
}

bool CLightManager::AddLight(CLightParam* light)
{
    if (!light)
        return false;
    if (std::find(m_lights.begin(), m_lights.end(), light) == m_lights.end())
        m_lights.push_back(light);
    return true;
}

int32_t CLightManager::Score(const CLightParam& param, const Vector3& centre, float radius)
{
    const LightDesc& l = param.light;
    if (l.type == LightType::Directional)
        return 100;
    if (l.type != LightType::Point)
        return 1;
    const Vector3 d = Vector3(l.position.x, l.position.y, l.position.z) - centre;
    const float d2 = d.LengthSq();
    const float f = radius + l.range;
    const float f2 = f * f;
    // With radius 1, range 7 and distance 4, f2 is 64 and d2 16, which scores 4800; at distance 8
    // the score is 0.
    if (d2 > f2)
        return 0;
    // A query of radius 0 scores against the light's own reach.
    const float divisor = radius != 0 ? radius * radius : f2;
    if (divisor == 0)
        return 0;
    const double score = std::trunc(double(f2 - d2) / divisor * 100.0);
    return score > 2147483647.0 ? 2147483647 : static_cast<int32_t>(score);
}

void CLightManager::SelectLights(const Vector3& centre, float radius, int maxCount)
{
    m_selected.clear();
    if (maxCount <= 0)
        return;
    for (CLightParam* light : m_lights)
        light->score = Score(*light, centre, radius);
    std::vector<CLightParam*> sorted = m_lights;
    // A stable sort keeps lights of equal score in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const CLightParam* a, const CLightParam* b)
                     { return a->score > b->score; });
    for (CLightParam* light : sorted)
    {
        if (light->score <= 0 || static_cast<int>(m_selected.size()) >= maxCount)
            break;
        m_selected.push_back(light);
    }
}

} // namespace VornEngine
