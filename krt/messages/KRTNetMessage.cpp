#include "krt/messages/KRTNetMessage.h"

#include <cstring>

namespace VornEngine
{
namespace
{
void WriteId(char* id, const char* name, bool at, const char* address)
{
    int length = 0;
    if (name != nullptr)
        while (length < 62 && name[length] != '\0')
        {
            id[length] = name[length];
            ++length;
        }
    if (at)
        id[length++] = '@';
    if (address != nullptr)
        for (int i = 0; length < KRTNetMessage::kIdSize - 1 && address[i] != '\0'; ++i)
            id[length++] = address[i];
    id[length] = '\0';
}
} // namespace

void KRTNetMessage::SetSource(const char* name, bool at, const char* address)
{
    WriteId(source, name, at, address);
}

void KRTNetMessage::SetDestination(const char* name, bool at, const char* address)
{
    WriteId(destination, name, at, address);
}

void KRTNetMessage::SetBody(const void* data, uint32_t length)
{
    if (data == nullptr || length == 0)
    {
        body.reset();
        bodyLength = 0;
        return;
    }
    body.reset(new unsigned char[length]);
    std::memcpy(body.get(), data, length);
    bodyLength = length;
}

std::string KRTNetMessage::BodyText() const
{
    if (!body)
        return std::string();
    const char* text = reinterpret_cast<const char*>(body.get());
    return std::string(text, strnlen(text, bodyLength));
}

KRTId SplitKRTId(const char* id)
{
    KRTId result;
    if (id == nullptr)
        return result;
    size_t length = strnlen(id, 63);
    const char* at = static_cast<const char*>(std::memchr(id, '@', length));
    if (at == nullptr)
    {
        result.name.assign(id, length);
        return result;
    }
    result.name.assign(id, at - id);
    result.hasAddress = true;
    size_t start = at - id + 1;
    size_t end = length < 62 ? length : 62;
    if (end > start)
        result.address.assign(id + start, end - start);
    return result;
}

} // namespace VornEngine
