#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace VornEngine
{

// The integer members met so far in one template value, and in the values around it, for
// arrays sized by a member.
struct XMemberScope
{
    const XMemberScope* outer = nullptr;
    std::vector<std::pair<const std::string*, uint64_t>> values;

    bool Find(const std::string& name, uint64_t& value) const
    {
        for (const XMemberScope* scope = this; scope; scope = scope->outer)
        {
            for (auto it = scope->values.rbegin(); it != scope->values.rend(); ++it)
            {
                if (*it->first == name)
                {
                    value = it->second;
                    return true;
                }
            }
        }
        return false;
    }
};

} // namespace VornEngine
