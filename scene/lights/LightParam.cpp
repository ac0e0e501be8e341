/*
 * Gives light records their defaults, derives attenuation from range and converts a record to and
 * from one line of nine values. Score and direction are not part of the text, and reading leaves
 * both as they were.
 */
#include "scene/lights/LightParam.h"

#include "platform/text/NumberText.h"

namespace VornEngine
{

CLightParam::CLightParam()
{
    light.type = LightType::Point;
    light.diffuse = {1, 1, 0, 1};
    light.direction = {0, 0, 0};
    light.range = 7;
    light.attenuation0 = 0.3f;
    light.attenuation1 = 0.1f;
    light.attenuation2 = 1;
}

void CLightParam::SetRange(float range)
{
    light.range = range;
    // Range 10 gives 0.1, 0.05 and 0.05. The constants for 1 and below equal the formulas at range
    // 1, so there is no jump, and a zero range never divides.
    if (range > 1)
    {
        light.attenuation0 = 1 / range;
        light.attenuation1 = 0.5f / range;
        light.attenuation2 = 5 / (range * range);
    }
    else
    {
        light.attenuation0 = 1;
        light.attenuation1 = 0.5f;
        light.attenuation2 = 5;
    }
}

std::string CLightParam::ToString() const
{
    return FormatText("%d %f (%f %f %f %f) %f %f %f", static_cast<int>(light.type), light.range,
                      light.diffuse.r, light.diffuse.g, light.diffuse.b, light.diffuse.a,
                      light.attenuation0, light.attenuation1, light.attenuation2);
}

bool CLightParam::FromString(const char* text)
{
    if (!text)
        return false;
    int type = 0;
    // Scanning into a copy keeps the record intact when the text fails part-way.
    LightDesc read = light;
    if (ScanText(text, "%d %f (%f %f %f %f) %f %f %f", &type, &read.range, &read.diffuse.r,
                 &read.diffuse.g, &read.diffuse.b, &read.diffuse.a, &read.attenuation0,
                 &read.attenuation1, &read.attenuation2) != 9)
        return false;
    read.type = static_cast<LightType>(type);
    read.ambient = ColorValue();
    read.position = Float3();
    light = read;
    return true;
}

} // namespace VornEngine
