/*
 * Keeps the look of each face component in eight bytes: style in bytes 0 and 1, a 16-bit colour in
 * 2 and 3, then scale, rotation and the two offsets in one byte each, centred on 127. The typed
 * getters decode these bytes; GetProperty and SetProperty reach the same values by number and
 * check the numbers first.
 */
#include "models/vornx/CartoonFace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace VornEngine
{
namespace
{

constexpr float kRotationStep = 0.02472441f;
constexpr double kRotationBytesPerRadian = 40.425358;
constexpr int kNeutral = 127;

// A script's number as a whole number: NaN is 0 and huge values stop at a bound that every
// later cast holds.
int64_t ToWhole(double value)
{
    // The bound is a power of two, so a double holds it exactly and it fits int64_t. NaN needs its
    // own test because clamp would let it through.
    constexpr double kBound = 4611686018427387904.0; // 2^62
    if (std::isnan(value))
        return 0;
    return static_cast<int64_t>(std::clamp(value, -kBound, kBound));
}

bool InRange(int component)
{
    return component >= 0 && component < CartoonFace::ComponentCount;
}

} // namespace

// Starts each component with style 0, all colour bits set, and scale, rotation and offsets that
// read as 0.
CartoonFace::CartoonFace()
{
    for (int c = 0; c < ComponentCount; ++c)
    {
        uint8_t* p = Component(c);
        p[0] = p[1] = 0;
        p[2] = p[3] = 0xFF;
        std::memset(p + 4, kNeutral, 4);
    }
}

uint16_t CartoonFace::GetStyle(int component) const
{
    const uint8_t* p = Component(component);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint16_t CartoonFace::GetColor16(int component) const
{
    const uint8_t* p = Component(component);
    return static_cast<uint16_t>(p[2] | (p[3] << 8));
}

uint32_t CartoonFace::GetColor(int component) const
{
    uint32_t packed = GetColor16(component);
    uint32_t color = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        uint32_t nibble = (packed >> (channel * 4)) & 0xF;
        // Each 4-bit channel becomes the high half of a byte with the low half filled: 0x8421
        // reads as 0x8F4F2F1F. Writing that back gives 0x8421 again.
        color |= ((nibble << 4) | 0xF) << (channel * 8);
    }
    return color;
}

float CartoonFace::GetScale(int component) const
{
    return (Component(component)[4] - kNeutral) / 127.0f;
}

float CartoonFace::GetRotation(int component) const
{
    return (Component(component)[5] - kNeutral) * kRotationStep;
}

int CartoonFace::GetOffsetX(int component) const
{
    return Component(component)[6] - kNeutral;
}

int CartoonFace::GetOffsetY(int component) const
{
    return Component(component)[7] - kNeutral;
}

double CartoonFace::GetProperty(int component, int property) const
{
    if (!InRange(component))
        return 0;
    switch (property)
    {
    case PROP_STYLE:
        return GetStyle(component);
    case PROP_COLOR:
        return GetColor(component);
    case PROP_SCALE:
        return GetScale(component);
    case PROP_ROTATION:
        return GetRotation(component);
    case PROP_OFFSET_X:
        return GetOffsetX(component);
    case PROP_OFFSET_Y:
        return GetOffsetY(component);
    default:
        return 0;
    }
}

bool CartoonFace::SetProperty(int component, int property, double value)
{
    if (!InRange(component) || property < PROP_STYLE || property > PROP_OFFSET_Y)
        return false;
    uint8_t* p = Component(component);
    switch (property)
    {
    case PROP_STYLE:
    {
        // Style keeps the low 16 bits, so 65537 is stored as 1.
        uint16_t style = static_cast<uint16_t>(ToWhole(value));
        p[0] = static_cast<uint8_t>(style);
        p[1] = static_cast<uint8_t>(style >> 8);
        break;
    }
    case PROP_COLOR:
    {
        uint32_t color = static_cast<uint32_t>(ToWhole(value));
        uint16_t packed = 0;
        // Keeps the high four bits of each channel, so 0x80402010 packs to 0x8421.
        for (int channel = 0; channel < 4; ++channel)
            packed |= static_cast<uint16_t>(((color >> (channel * 8 + 4)) & 0xF) << (channel * 4));
        p[2] = static_cast<uint8_t>(packed);
        p[3] = static_cast<uint8_t>(packed >> 8);
        break;
    }
    case PROP_SCALE:
        // Scale 1 is stored as 254 and 0.5 as 190, the fraction being cut, which reads back as 63
        // / 127.
        p[4] = static_cast<uint8_t>(ToWhole(value * 127 + kNeutral));
        break;
    case PROP_ROTATION:
        p[5] = static_cast<uint8_t>(ToWhole(value * kRotationBytesPerRadian + kNeutral));
        break;
    default:
        // The sum wraps to one byte, so -5 becomes 251 + 127 = 378, stored as 122, and reads back
        // as -5. Offsets from -127 to 128 survive the trip.
        p[property + 2] = static_cast<uint8_t>((ToWhole(value) & 0xFF) + kNeutral);
        break;
    }
    m_modified = true;
    return true;
}

void CartoonFace::SetBytes(const uint8_t bytes[RecordSize])
{
    // Copies a whole record as it stands; unlike SetProperty, this leaves m_modified alone.
    std::memcpy(m_bytes, bytes, RecordSize);
}

} // namespace VornEngine
