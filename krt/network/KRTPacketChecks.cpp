#include "krt/network/KRTPacketChecks.h"

#include <cstring>

#include "krt/messages/ActivationBody.h"
#include "krt/network/CKRTBitStream.h"

namespace VornEngine
{

bool ParseLoginRequest(const unsigned char* body, size_t length, std::string& name,
                       std::string& password)
{
    CKRTBitReader reader(body, length);
    std::string text;
    if (!reader.ReadText(text, kMaxLoginText))
        return false;
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        return false;
    name = text.substr(0, colon);
    password = text.substr(colon + 1);
    return !name.empty();
}

bool ParseLoginReply(const unsigned char* body, size_t length, KRTId& id)
{
    CKRTBitReader reader(body, length);
    std::string text;
    if (!reader.ReadText(text, KRTNetMessage::kIdSize * 2))
        return false;
    id = SplitKRTId(text.c_str());
    return id.hasAddress && !id.address.empty();
}

bool IsSafeRemoteFileName(std::string_view file)
{
    if (file.empty() || file[0] == '/' || file[0] == '\\')
        return false;
    // The usual name has no ':', NUL or "..": three fast scans tell.
    if (std::memchr(file.data(), ':', file.size()) != nullptr ||
        std::memchr(file.data(), '\0', file.size()) != nullptr)
        return false;
    if (file.find("..") == std::string_view::npos)
        return true;
    // No path part that is exactly "..".
    size_t partLength = 0, dots = 0;
    for (const char c : file)
    {
        if (c == ':' || c == '\0')
            return false;
        if (c == '/' || c == '\\')
        {
            if (partLength == 2 && dots == 2)
                return false;
            partLength = dots = 0;
            continue;
        }
        ++partLength;
        if (c == '.')
            ++dots;
    }
    return !(partLength == 2 && dots == 2);
}

bool CheckRemoteActivation(const unsigned char* body, size_t length, std::string& reason)
{
    uint32_t id = 0;
    std::string_view file;
    if (!ReadActivationTarget(body, length, id, file))
    {
        reason = "malformed activation body";
        return false;
    }
    if (id != KRT_MSG_ACTIVATE)
    {
        reason = "activation id is not a remote activation";
        return false;
    }
    if (!IsSafeRemoteFileName(file))
    {
        reason = "file name is not a safe relative path";
        return false;
    }
    return true;
}

} // namespace VornEngine
