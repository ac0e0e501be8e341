/*
 * Builds, stores and recycles message records. Ids are composed into fixed 64-byte arrays and
 * taken apart again by SplitKRTId, while bodies sit inline or on the heap depending on their
 * length. A deleted message goes onto a list that belongs to the deleting thread, and a later new
 * on that thread takes it back, so the list needs no lock.
 */
#include "krt/messages/KRTNetMessage.h"

#include <cstring>
#include <new>

namespace VornEngine
{
namespace
{
// Freed messages kept for reuse, per thread. Sanitizer builds allocate every message afresh,
// so that a message used after it is freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VORN_POOL_MESSAGES 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_POOL_MESSAGES 0
#endif
#endif
#ifndef VORN_POOL_MESSAGES
#define VORN_POOL_MESSAGES 1
#endif

#if VORN_POOL_MESSAGES

// Overlays the storage of a deleted message, so the list needs no memory of its own.
struct FreeMessage
{
    FreeMessage* next;
};

// Plain data, so that it stays usable while the thread's other objects are destroyed.
struct MessagePool
{
    static constexpr size_t kLimit = 256;
    FreeMessage* head = nullptr;
    size_t count = 0;
    bool closed = false;
};
thread_local MessagePool t_pool;

// Frees the kept messages when the thread ends; messages freed after that are not kept.
struct MessagePoolCloser
{
    ~MessagePoolCloser()
    {
        // Set before the loop, so that a message deleted later in the thread's shutdown goes to
        // the global heap and not onto a list that nobody empties.
        t_pool.closed = true;
        while (FreeMessage* block = t_pool.head)
        {
            t_pool.head = block->next;
            ::operator delete(block);
        }
        t_pool.count = 0;
    }
};
#endif

// Fits the id and its NUL into 64 bytes: a 5-character name and '@' leave 63 - 6 = 57 for the
// address, a 62-character name and '@' leave 0. Neither text may overlap id, because memcpy
// forbids it.
void WriteId(char* id, const char* name, bool at, const char* address)
{
    size_t length = 0;
    if (name != nullptr)
    {
        length = strnlen(name, 62);
        std::memcpy(id, name, length);
    }
    if (at)
        id[length++] = '@';
    if (address != nullptr)
    {
        const size_t rest = strnlen(address, KRTNetMessage::kIdSize - 1 - length);
        std::memcpy(id + length, address, rest);
        length += rest;
    }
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

KRTMessageBody& KRTMessageBody::operator=(KRTMessageBody&& other) noexcept
{
    if (this == &other)
        return *this;
    m_heap = std::move(other.m_heap);
    m_size = other.m_size;
    // Inline bytes can't change owner, so those in use are copied; a heap body needs only the
    // pointer move above.
    if (!m_heap && m_size != 0)
        std::memcpy(m_inline, other.m_inline, m_size);
    other.m_size = 0;
    return *this;
}

// Discards the old body and leaves the new bytes uninitialised. 256 bytes stay inline, 257 go to
// the heap.
unsigned char* KRTMessageBody::Allocate(uint32_t length)
{
    if (length > kInlineSize)
        m_heap.reset(new unsigned char[length]);
    else
        m_heap.reset();
    m_size = length;
    return get();
}

void KRTMessageBody::reset()
{
    m_heap.reset();
    m_size = 0;
}

// data must not point into the current body, which Allocate may free before the copy.
void KRTNetMessage::SetBody(const void* data, uint32_t length)
{
    if (data == nullptr || length == 0)
    {
        body.reset();
        bodyLength = 0;
        return;
    }
    std::memcpy(body.Allocate(length), data, length);
    bodyLength = length;
}

void* KRTNetMessage::operator new(size_t size)
{
#if VORN_POOL_MESSAGES
    // The size test keeps a derived class of another size from getting a block that doesn't fit
    // it.
    if (size == sizeof(KRTNetMessage) && t_pool.head != nullptr)
    {
        FreeMessage* block = t_pool.head;
        t_pool.head = block->next;
        --t_pool.count;
        return block;
    }
#endif
    return ::operator new(size);
}

void KRTNetMessage::operator delete(void* block, size_t size) noexcept
{
#if VORN_POOL_MESSAGES
    if (block != nullptr && size == sizeof(KRTNetMessage) && !t_pool.closed &&
        t_pool.count < MessagePool::kLimit)
    {
        // Constructed when the thread keeps its first message, which registers the clean-up for
        // the thread's end.
        static thread_local MessagePoolCloser closer;
        (void)closer;
        t_pool.head = new (block) FreeMessage{t_pool.head};
        ++t_pool.count;
        return;
    }
#else
    (void)size;
#endif
    ::operator delete(block);
}

std::string KRTNetMessage::BodyText() const
{
    if (!body)
        return std::string();
    const char* text = reinterpret_cast<const char*>(body.get());
    // The bound returns a body without a NUL whole instead of reading past it.
    return std::string(text, strnlen(text, bodyLength));
}

// "bob@home" gives "bob" and "home"; "bob@" has hasAddress set with an empty address, which tells
// it from plain "bob".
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
