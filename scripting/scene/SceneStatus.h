#pragma once

namespace VornScripting
{

// "disable" and "enable" switch the registered scene off and on, "pause" and "resume" pause
// it; the texts are compared exactly and any other text does nothing.
void SetGameStatus(const char* status);

} // namespace VornScripting
