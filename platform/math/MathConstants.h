/*
 * Angle constants in radians and constexpr conversions between degrees and radians: ToRadian(180)
 * gives about 3.1416.
 */
#pragma once

namespace VornEngine
{

constexpr float kPi = 3.141592654f;
constexpr float kTwoPi = 6.283185307f;
constexpr float kHalfPi = 1.570796327f;

constexpr float ToRadian(float degree)
{
    return degree * (kPi / 180.0f);
}
constexpr float ToDegree(float radian)
{
    return radian * (180.0f / kPi);
}

} // namespace VornEngine
