#pragma once

#include <string>

// Plug-in file names: plug-ins load only from the engine's "plugin/" folder.
namespace VornEngine
{

// The canonical form ('/' separators, no script flag such as "(gl)", no leading "./") with
// a ".dll" ending read as ".so".
std::string PluginCanonicalName(const std::string& fileName);
// True for a relative name inside "plugin/" without ".." parts; the name as given.
bool IsPluginPathAllowed(const std::string& fileName);
// The path the library is loaded from: the working directory and the canonical name.
std::string PluginLibraryPath(const std::string& canonicalName);

} // namespace VornEngine
