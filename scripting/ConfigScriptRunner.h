#pragma once

namespace VornScripting
{

// Makes the configuration store load its scripts through the KRT runtime: "(gl)" + path runs
// in the main state at once, so the file may use the whole script API. Call once at start-up,
// before the store's first LoadFromFile.
void InstallConfigScriptRunner();

} // namespace VornScripting
