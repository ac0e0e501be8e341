#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VornEngine
{

// The engine's command line: the whole text as given, and the parameters found in it as
// pairs of a name, an equals sign and a quoted value (name="value").
class CCommandLine
{
public:
    // Keeps the text (null empties it) and adds every pair found; a name seen again takes the
    // new value. Earlier parameters stay.
    void SetCommandLine(const char* text);
    const std::string& GetCommandLine() const { return m_text; }

    // The value of a parameter. When the name is missing and a default is given, the default
    // is stored under the name and returned; without a default the answer is null. The text
    // stays valid until the parameter is set again.
    const char* GetParam(const char* name, const char* defaultValue = nullptr);
    bool HasParam(const char* name) const;
    const std::map<std::string, std::string>& GetParams() const { return m_params; }

    // The command line of a process started with the given arguments. A shell takes the quotes
    // off name="value", so an argument holding '=' whose value is not quoted gets them back;
    // arguments are joined with single blanks.
    static std::string FromArguments(int argc, const char* const* argv);

    // The pairs of a text, in the order found.
    static std::vector<std::pair<std::string, std::string>> ParsePairs(const std::string& text);

private:
    std::string m_text;
    std::map<std::string, std::string> m_params;
};

} // namespace VornEngine
