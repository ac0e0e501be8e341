/*
 * Holds the process-wide slot table, created with empty slots on first use.
 */
#include "app/engine/EngineSubsystems.h"

namespace VornEngine
{

EngineSubsystems& EngineSubsystems::Get()
{
    static EngineSubsystems subsystems;
    return subsystems;
}

} // namespace VornEngine
