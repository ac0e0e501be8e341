/*
 * Turns program arguments or a raw text into a map of named parameters. FromArguments restores the
 * quotes that ParsePairs needs, SetCommandLine merges the parsed pairs into the map, and the
 * getters read from it. The stored text is replaced by each SetCommandLine while the map keeps
 * earlier entries, so the two can differ.
 */
#include "core/startup/CommandLine.h"

namespace VornEngine
{
namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
} // namespace

std::vector<std::pair<std::string, std::string>> CCommandLine::ParsePairs(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // p is where the next name may start. For a="1" b="2" the first round finds the equals sign at
    // 1 and the quotes at 2 and 4, stores a with 1 and moves p to 5; the blank there is trimmed
    // from the next name.
    size_t p = 0;
    while (p < text.size())
    {
        const size_t equal = text.find('=', p);
        if (equal == std::string::npos)
            break;
        const size_t open = text.find('"', p + 1);
        const size_t close = open == std::string::npos ? open : text.find('"', open + 1);
        if (close != std::string::npos && equal > p)
        {
            size_t begin = p;
            while (begin < equal && IsBlank(text[begin]))
                ++begin;
            size_t end = equal;
            while (end > begin && IsBlank(text[end - 1]))
                --end;
            if (end > begin)
            {
                pairs.emplace_back(text.substr(begin, end - begin),
                                   text.substr(open + 1, close - open - 1));
                p = close + 1;
                continue;
            }
            // A pair with an empty name is skipped whole, its quoted value included.
            if (open > equal)
            {
                p = close + 1;
                continue;
            }
        }
        // No usable pair was found here; stepping past the equals sign guarantees progress, so the
        // loop ends.
        p = equal + 1;
    }
    return pairs;
}

std::string CCommandLine::FromArguments(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] == nullptr)
            continue;
        const std::string argument = argv[i];
        if (!text.empty())
            text += ' ';
        const size_t equal = argument.find('=');
        if (equal == std::string::npos || equal == 0 ||
            argument.find('"', equal + 1) != std::string::npos)
        {
            text += argument;
            continue;
        }
        // Splits at the first equals sign: a=b=c becomes a="b=c", and a= becomes a="".
        text += argument.substr(0, equal + 1) + '"' + argument.substr(equal + 1) + '"';
    }
    return text;
}

void CCommandLine::SetCommandLine(const char* text)
{
    m_text = text != nullptr ? text : "";
    for (auto& pair : ParsePairs(m_text))
        m_params[std::move(pair.first)] = std::move(pair.second);
}

const char* CCommandLine::GetParam(const char* name, const char* defaultValue)
{
    if (name == nullptr)
        return nullptr;
    auto found = m_params.find(name);
    if (found != m_params.end())
        return found->second.c_str();
    if (defaultValue == nullptr)
        return nullptr;
    // Storing the default makes HasParam true from now on, and a later call with another default
    // still gets this one. Map nodes do not move, so the pointer survives other insertions.
    return m_params.emplace(name, defaultValue).first->second.c_str();
}

bool CCommandLine::HasParam(const char* name) const
{
    return name != nullptr && m_params.count(name) != 0;
}

} // namespace VornEngine
