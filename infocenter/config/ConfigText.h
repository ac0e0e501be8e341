#pragma once

#include <string>

// Text forms the configuration store reads and writes; none depends on the process locale.
namespace VornInfoCenter
{

// 20 significant digits: plain decimal for 0 and magnitudes in [0.1, 1e20), else a signed
// three-digit exponent ("1.0000000000000000208e-002"); trailing fraction zeros are dropped but
// the point stays ("1.", "0.5"). Infinities and NaN give "inf", "-inf" and "nan".
std::string FormatConfigReal(double value);

// The real as a Lua expression that reads back the same double ("1/0" for an infinity).
std::string FormatConfigRealScript(double value);

} // namespace VornInfoCenter
