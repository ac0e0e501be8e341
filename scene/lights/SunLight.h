#pragma once

// The scene's sun: one directional light whose direction and colours follow a time of day
// over a day of fixed length, and the constant block of its light scattering that the sky and
// the effects read.

#include "platform/math/Vector.h"
#include "platform/render/RenderTypes.h"

#include <array>

namespace VornEngine
{

class CSunLight
{
public:
    // The scattering block, rows of four floats: Rayleigh, Mie, angular Rayleigh, angular Mie,
    // their sum, log2(e) x sum, 1 / sum, (1 - g^2, 1 + g, 2g, 1), (1, log2(e), 0.5, 0),
    // (0.27, 1.33, 2, 0) and the colour multiplier x (0.138, 0.113, 0.08, 1).
    using ScatteringBlock = std::array<Vector4, 11>;

    CSunLight();

    // Adds the seconds, recomputes and returns the new time.
    float AdvanceTimeOfDay(float seconds);
    void SetTimeOfDay(float seconds);
    float GetTimeOfDay() const { return m_timeOfDay; }
    // Minutes x 60 seconds, at least 1 second.
    void SetDayLength(float minutes);
    float GetDayLength() const { return m_dayLength; }
    // Time = (x + 1) / 2 x day length; the sun moves at the next recompute.
    void SetTimeOfDaySTD(float x);
    void SetMaximumAngle(float radians) { m_maxAngle = radians; }
    float GetMaximumAngle() const { return m_maxAngle; }
    void SetPosition(float x, float y, float z) { m_light.position = {x, y, z}; }

    float GetSunAngle() const { return m_angle; }
    const LightDesc& GetLight() const { return m_light; }
    Vector3 GetDirection() const
    {
        return {m_light.direction.x, m_light.direction.y, m_light.direction.z};
    }
    const ColorValue& GetAmbient() const { return m_light.ambient; }
    const ColorValue& GetDiffuse() const { return m_light.diffuse; }
    // The factor the scene's fog colour is multiplied by.
    ColorValue GetFogColorFactor() const;

    // Scattering inputs; each setter recomputes the block.
    void SetScatteringInputs(float g, float rayleigh, float mie);
    const ScatteringBlock& GetScattering() const { return m_scattering; }

private:
    void Recompute();
    void RecomputeScattering();

    LightDesc m_light;
    float m_maxAngle = 1.5f;
    float m_angle = 1.5f;
    float m_azimuth = 0.3f;
    float m_dayLength = 18000.0f;
    float m_timeOfDay = 13500.0f;

    float m_g = 0.98f, m_rayleigh = 0.06f, m_mie = 0.001f;
    float m_inputA = 0.27f, m_inputB = 1.33f, m_colourMultiplier = 0.2f;
    ScatteringBlock m_scattering;
};

} // namespace VornEngine
