#pragma once

#include <string>

namespace VornInfoCenter
{

// One typed value of the configuration store.
class CICConfigItem
{
public:
    enum Type
    {
        kInt = 0,
        kDouble = 1,
        kText = 2
    };

    explicit CICConfigItem(int value) : m_type(kInt), m_int(value) {}
    explicit CICConfigItem(double value) : m_type(kDouble), m_double(value) {}
    explicit CICConfigItem(const char* value) : m_type(kText), m_text(value != nullptr ? value : "")
    {
    }

    int GetType() const { return m_type; }
    int GetInt() const { return m_int; }
    double GetDouble() const { return m_double; }
    const std::string& GetText() const { return m_text; }

    void SetInt(int value) { m_int = value; }
    void SetDouble(double value) { m_double = value; }
    // Replaces the text of a text item; nothing for other types.
    void SetValue(const char* text)
    {
        if (m_type == kText)
            m_text = text != nullptr ? text : "";
    }

private:
    Type m_type;
    int m_int = 0;
    double m_double = 0.0;
    std::string m_text;
};

} // namespace VornInfoCenter
