/*
 * Converts IPv4 addresses between dotted text and a host-order integer that keeps the first part
 * in the top byte. ParseNetAddress cuts its text at the first ':' or blank and hands the front to
 * ParseIPv4. Both write their output only after their checks have passed, so a failed call leaves
 * the caller's value alone.
 */
#include "platform/net/KRTNetAddress.h"

#include <cstdio>
#include <cstdlib>

namespace VornEngine
{

std::string KRTNetAddress::GetIP() const
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u.%u.%u.%u", (binaryAddress >> 24) & 0xff,
                  (binaryAddress >> 16) & 0xff, (binaryAddress >> 8) & 0xff, binaryAddress & 0xff);
    return text;
}

std::string KRTNetAddress::ToString() const
{
    return GetIP() + ":" + std::to_string(port);
}

bool ParseIPv4(const std::string& text, uint32_t& address)
{
    if (text.empty())
    {
        address = 0;
        return true;
    }
    uint32_t result = 0;
    int parts = 0;
    size_t i = 0;
    while (parts < 4)
    {
        if (i >= text.size() || text[i] < '0' || text[i] > '9')
            return false;
        unsigned value = 0;
        size_t digits = 0;
        // Stopping after four digits keeps value at 9999 or less, so it cannot overflow before the
        // range check.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4)
        {
            value = value * 10 + static_cast<unsigned>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (value > 255)
            return false;
        result = (result << 8) | value;
        ++parts;
        if (parts < 4)
        {
            if (i >= text.size() || text[i] != '.')
                return false;
            ++i;
        }
    }
    if (i != text.size())
        return false;
    address = result;
    return true;
}

bool ParseNetAddress(const char* text, KRTNetAddress& address)
{
    if (text == nullptr)
        return false;
    size_t sep = 0;
    while (sep < 64 && text[sep] != '\0' && text[sep] != ':' && text[sep] != ' ')
        ++sep;
    if (sep >= 64 || text[sep] == '\0')
        return false;
    uint32_t ip = 0;
    if (!ParseIPv4(std::string(text, sep), ip))
        return false;
    const char* portText = text + sep + 1;
    char* end = nullptr;
    const long port = std::strtol(portText, &end, 10);
    // end still at portText means strtol found no number. The range test must come before the
    // narrowing to 16 bits, which would turn 65536 into 0.
    if (end == portText || port < 0 || port > 65535)
        return false;
    address.binaryAddress = ip;
    address.port = static_cast<uint16_t>(port);
    return true;
}

} // namespace VornEngine
