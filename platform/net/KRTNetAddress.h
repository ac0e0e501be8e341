#pragma once

#include <cstdint>
#include <string>

namespace VornEngine
{

// An IPv4 address and port. The IP is kept in host order (10.0.0.5 is 0x0A000005); 0 means
// any address. The unassigned address (all bits set) stands for "no such user".
struct KRTNetAddress
{
    uint32_t binaryAddress = 0xffffffffu;
    uint16_t port = 0xffff;

    static KRTNetAddress Unassigned() { return KRTNetAddress(); }
    bool IsUnassigned() const { return binaryAddress == 0xffffffffu && port == 0xffff; }
    bool operator==(const KRTNetAddress& o) const
    {
        return binaryAddress == o.binaryAddress && port == o.port;
    }
    bool operator!=(const KRTNetAddress& o) const { return !(*this == o); }
    bool operator<(const KRTNetAddress& o) const
    {
        return binaryAddress != o.binaryAddress ? binaryAddress < o.binaryAddress : port < o.port;
    }

    // Dotted IP text.
    std::string GetIP() const;
    // "ip:port".
    std::string ToString() const;
};

// Dotted IPv4 text to a host-order address; "" gives 0. False for anything else.
bool ParseIPv4(const std::string& text, uint32_t& address);

// "ip:port" or "ip port" (at most 64 characters scanned; the IP part may be empty, giving 0).
// False, and no change, when no separator is found.
bool ParseNetAddress(const char* text, KRTNetAddress& address);

} // namespace VornEngine
