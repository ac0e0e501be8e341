/*
 * Appends formatted numbers to the text in memory, each call returning the object so that calls
 * can be chained.
 */
#include "models/bvh/BvhText.h"

#include "platform/text/NumberText.h"

namespace VornEngine
{

BvhText& BvhText::Int(int64_t value)
{
    m_text += std::to_string(value);
    return *this;
}

BvhText& BvhText::Fixed(float value, int precision, int width)
{
    const std::string number = FormatFixed(double(value), precision);
    // 1.5 at precision 2 and width 6 becomes two blanks and 1.50; a number longer than width stays
    // whole.
    if (int(number.size()) < width)
        m_text.append(size_t(width) - number.size(), ' ');
    m_text += number;
    return *this;
}

BvhText& BvhText::Triple(float a, float b, float c)
{
    Fixed(a).Add(" ");
    Fixed(b).Add(" ");
    return Fixed(c).Add(" ");
}

} // namespace VornEngine
