#pragma once

// Text of one BVH or marker file, built in memory and written in one go. Numbers are
// formatted as printf's "%f", "%.1f" and "%d" would in the C locale.

#include <cstdint>
#include <string>

namespace VornEngine
{

class BvhText
{
public:
    BvhText& Add(const char* text)
    {
        m_text += text;
        return *this;
    }
    BvhText& Add(const std::string& text)
    {
        m_text += text;
        return *this;
    }
    BvhText& Tabs(int count)
    {
        m_text.append(size_t(count > 0 ? count : 0), '\t');
        return *this;
    }
    BvhText& Int(int64_t value);
    // "%.*f", left-padded with blanks to width characters.
    BvhText& Fixed(float value, int precision = 6, int width = 0);
    // "%f %f %f " of three values.
    BvhText& Triple(float a, float b, float c);

    const std::string& Text() const { return m_text; }
    void Clear() { m_text.clear(); }

private:
    std::string m_text;
};

} // namespace VornEngine
