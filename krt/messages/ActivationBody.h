#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VornEngine
{

// Activation body of messages 100 and 101, little-endian and byte-aligned:
//   u32 id (100 or 101); u16 n1, n1 bytes: file path and NUL; u16 n2, n2 bytes: code and NUL
//   (a single NUL when there is no code); for 101 only, one bit: 1 activate, 0 load only.
struct ActivationBody
{
    uint32_t id = 100;
    std::string file;
    std::string code;
    bool hasActivateBit = false;
    bool activate = true;
};

// Codes of this many characters or more travel as an empty code.
constexpr size_t kMaxSCodeLength = 4096;

std::vector<unsigned char> WriteActivationBody(const ActivationBody& body);
// The same bytes straight into a message's body.
void WriteActivationBody(const ActivationBody& body, struct KRTNetMessage& message);

// Reads with bounds checks: false for a body that ends early, a length that overruns the
// data, or a text without its NUL. The activate bit is optional.
bool ReadActivationBody(const unsigned char* data, size_t length, ActivationBody& out);

// The id and the file name, read with the same checks and left in place in the data.
bool ReadActivationTarget(const unsigned char* data, size_t length, uint32_t& id,
                          std::string_view& file);

} // namespace VornEngine
