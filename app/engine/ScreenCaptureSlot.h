#pragma once

namespace VornEngine
{

// Puts screen shots and movie capture into the engine object's capture slot.
void RegisterScreenCaptureSlot();

} // namespace VornEngine
