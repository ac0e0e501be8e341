/*
 * Decides whether bytes from a peer have the expected form before the network layer acts on them.
 * The login parsers also return the parts of the text, while CheckRemoteActivation reads the
 * target of an activation and hands its file name to IsSafeRemoteFileName. On false the layer
 * refuses the packet.
 */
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
    // The first colon splits, so "bob:a:b" gives the name "bob" and the password "a:b". An empty
    // password passes, an empty name does not.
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
    // One pass: no ':' or NUL anywhere, and no path part that is exactly "..". Letters and
    // most punctuation lie above ':' and cost one comparison.
    size_t partStart = 0;
    for (size_t i = 0; i < file.size(); ++i)
    {
        const char c = file[i];
        // The backslash lies above ':' in ASCII, so it needs its own test to count as a separator.
        if (static_cast<unsigned char>(c) > ':' && c != '\\')
            continue;
        if (c == ':' || c == '\0')
            return false;
        if (c != '/' && c != '\\')
            continue;
        if (i - partStart == 2 && file[partStart] == '.' && file[partStart + 1] == '.')
            return false;
        partStart = i + 1;
    }
    // The loop tests a part at the separator that ends it, so the final part is left for here:
    // "a/.." gives partStart 2 and last 2.
    const size_t last = file.size() - partStart;
    return !(last == 2 && file[partStart] == '.' && file[partStart + 1] == '.');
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
