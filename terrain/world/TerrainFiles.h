#pragma once

#include <string>

namespace VornEngine
{

// Writes a whole terrain file through a temporary file beside it and a rename, so a failed
// save leaves the old file as it was. Refuses names over 259 characters and the paths the
// file layer refuses; logs why.
bool WriteTerrainFile(const std::string& name, const void* data, size_t size);
inline bool WriteTerrainFile(const std::string& name, const std::string& text)
{
    return WriteTerrainFile(name, text.data(), text.size());
}

} // namespace VornEngine
