#pragma once

namespace VornEngine
{

// Puts the process-wide ocean into the engine object's ocean slot and makes it the engine
// settings' ocean target.
void RegisterEngineOcean();

} // namespace VornEngine
