#pragma once

// The key of an asset entity in its store: an integer id or a name. Id keys sort before name
// keys; ids compare as unsigned numbers, names byte by byte.

#include <cstdint>
#include <string>

namespace VornEngine
{

struct AssetKey
{
    enum Form : int32_t
    {
        FormId = 0,
        FormName = 1,
        FormNone = 2,
    };

    Form form = FormNone;
    uint32_t id = 0;
    std::string name;

    AssetKey() = default;
    explicit AssetKey(std::string keyName) : form(FormName), name(std::move(keyName)) {}
    explicit AssetKey(const char* keyName) : form(FormName), name(keyName ? keyName : "") {}
    static AssetKey FromId(uint32_t keyId)
    {
        AssetKey k;
        k.form = FormId;
        k.id = keyId;
        return k;
    }

    // The id in decimal, the name, or "" for a key of form none.
    std::string ToString() const;

    // Three-way: negative when a sorts first, 0 when equal, positive after.
    static int Compare(const AssetKey& a, const AssetKey& b);
    bool operator<(const AssetKey& o) const { return Compare(*this, o) < 0; }
    bool operator==(const AssetKey& o) const { return Compare(*this, o) == 0; }
};

} // namespace VornEngine
