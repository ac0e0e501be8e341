/*
 * Turns a time of day into the sun's angle, direction and colours, and separately packs the
 * scattering inputs into a constant block. Recompute covers the first part and RecomputeScattering
 * the second; neither needs the other. SetMaximumAngle and SetTimeOfDaySTD only store their value,
 * so the light follows at the next call that recomputes.
 */
#include "scene/lights/SunLight.h"

#include "platform/math/Matrix4.h"

#include <algorithm>
#include <cmath>

namespace VornEngine
{

CSunLight::CSunLight()
{
    m_light.type = LightType::Directional;
    m_light.diffuse = {1, 1, 1, 1};
    m_light.specular = ColorValue();
    m_light.ambient = ColorValue();
    m_light.position = {0, -1, 1};
    m_light.range = 150;
    RecomputeScattering();
    Recompute();
    SetTimeOfDay(13500.0f);
}

float CSunLight::AdvanceTimeOfDay(float seconds)
{
    m_timeOfDay += seconds;
    Recompute();
    return m_timeOfDay;
}

void CSunLight::SetTimeOfDay(float seconds)
{
    m_timeOfDay = seconds;
    Recompute();
}

void CSunLight::SetDayLength(float minutes)
{
    // The floor of one second keeps Recompute from dividing by zero.
    m_dayLength = std::max(minutes * 60.0f, 1.0f);
    Recompute();
}

void CSunLight::SetTimeOfDaySTD(float x)
{
    m_timeOfDay = (x + 1.0f) / 2.0f * m_dayLength;
}

// The sun swings from -m_maxAngle to +m_maxAngle on even days and back on odd ones, so the angle
// does not jump at a day's end. With the defaults, time 13500 gives f = 2.25 and angle 0.75; time
// 22500 is day 1 with f = 0.75 and again angle 0.75.
void CSunLight::Recompute()
{
    const double days = std::trunc(double(m_timeOfDay) / m_dayLength);
    const float f = float((m_timeOfDay - m_dayLength * days) / m_dayLength * 2.0 * m_maxAngle);
    const bool even = std::fmod(std::fabs(days), 2.0) == 0.0;
    const float angle = even ? f - m_maxAngle : m_maxAngle - f;
    // The clamp absorbs rounding and holds small negative times at the starting angle.
    m_angle = std::max(-m_maxAngle, std::min(m_maxAngle, angle));
    const Matrix4 r = Matrix4::RotationZ(m_angle) * Matrix4::RotationY(m_azimuth);
    const Vector3 d = Vector3::TransformNormal(Vector3(0, -1, 0), r);
    m_light.direction = {d.x, d.y, d.z};
    // Overhead, at angle 0, ambient is 0.65 and diffuse 1.2; alpha is not touched.
    const float c = std::cos(m_angle);
    m_light.ambient.r = m_light.ambient.g = m_light.ambient.b = 0.5f * c + 0.15f;
    m_light.diffuse.r = m_light.diffuse.g = m_light.diffuse.b = c + 0.2f;
}

ColorValue CSunLight::GetFogColorFactor() const
{
    const ColorValue& a = m_light.ambient;
    return {a.r + a.r * 0.9f * 0.8f, a.g + a.g * 0.8f, a.b + a.b * 1.1f * 0.8f, a.a + a.a * 0.8f};
}

void CSunLight::SetScatteringInputs(float g, float rayleigh, float mie)
{
    m_g = g;
    m_rayleigh = rayleigh;
    m_mie = mie;
    RecomputeScattering();
}

void CSunLight::RecomputeScattering()
{
    const float log2e = 1.442695041f;
    const Vector4 rayleigh = Vector4(0.00069715298f, 0.00117891f, 0.0024446f, 1) * m_rayleigh;
    const Vector4 mie = Vector4(0.00133379f, 0.00173466f, 0.00249762f, 1) * m_mie;
    const Vector4 angularRayleigh =
        Vector4(4.16082e-05f, 7.03612e-05f, 0.000145901f, 1) * m_rayleigh;
    const Vector4 angularMie = Vector4(0.0057406f, 0.00739969f, 0.0105143f, 1) * m_mie;
    const Vector4 sum = rayleigh + mie;
    // A zero sum gives 0 instead of an infinite inverse.
    auto inverse = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
    m_scattering = {
        rayleigh,
        mie,
        angularRayleigh,
        angularMie,
        sum,
        sum * log2e,
        Vector4(inverse(sum.x), inverse(sum.y), inverse(sum.z), 0),
        Vector4(1 - m_g * m_g, 1 + m_g, 2 * m_g, 1),
        Vector4(1, log2e, 0.5f, 0),
        Vector4(m_inputA, m_inputB, 2, 0),
        Vector4(0.138f, 0.113f, 0.08f, 1) * m_colourMultiplier,
    };
}

} // namespace VornEngine
