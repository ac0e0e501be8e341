/*
 * Turns a key into text and orders two keys, looking at the form first and then only at the field
 * that form uses.
 */
#include "core/assets/AssetKey.h"

namespace VornEngine
{

std::string AssetKey::ToString() const
{
    switch (form)
    {
    case FormId:
        return std::to_string(id);
    case FormName:
        return name;
    default:
        return std::string();
    }
}

int AssetKey::Compare(const AssetKey& a, const AssetKey& b)
{
    if (a.form != b.form)
        return a.form < b.form ? -1 : 1;
    if (a.form == FormId)
        return a.id < b.id ? -1 : (a.id > b.id ? 1 : 0);
    if (a.form == FormName)
    {
        int c = a.name.compare(b.name);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Two keys of form none are equal, whatever their id and name hold.
    return 0;
}

} // namespace VornEngine
