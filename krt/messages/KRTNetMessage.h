#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace VornEngine
{

// Message and packet types. Body layouts: the activation body (100, 101 and an activation
// carried by 104) is written by WriteActivationBody; login texts are NUL-terminated.
enum KRTMessageType : int
{
    KRT_MSG_CONNECTION_ACCEPTED = 13, // library: our connection was accepted
    KRT_MSG_CONNECTION_FAILED = 14,   // library: connection attempt failed
    KRT_MSG_NEW_INCOMING = 16,        // library
    KRT_MSG_DISCONNECTED = 18,        // library
    KRT_MSG_CONNECTION_LOST = 19,     // library
    KRT_MSG_ACTIVATE = 100,           // remote activation: activation body
    KRT_MSG_LOCAL_ACTIVATE = 101,     // local activation, never leaves the machine: body + bit
    KRT_MSG_CHAT = 103,               // environment-simulator data
    KRT_MSG_BROADCAST = 104,          // to every user of a center: first byte tells the kind
    KRT_MSG_CONNECT_REQUEST = 105,    // destination "@" + world name
    KRT_MSG_LOGIN_REQUEST = 106,      // "name:password\0"
    KRT_MSG_LOGIN_ACCEPTED = 107,     // "name@centername\0"
    KRT_MSG_LOGIN_DENIED = 108,       // "name@centername\0"
    KRT_MSG_ALREADY_LOGIN = 109,      // "name@centername\0"
    KRT_MSG_RECEPTOR_CONNECTED = 110, // local only, center side: user name\0
    KRT_MSG_CENTER_LOST = 111,        // local only, receptor side: "@center\0"
    KRT_MSG_USER_LOST = 112,          // local only, center side: user name\0
    KRT_MSG_CLOSE_CONNECTION = 113,   // close the connection to the destination user
};

// First byte of a broadcast body that carries environment-simulator data.
constexpr unsigned char kBroadcastSimulatorData = 202;

// Bodies of this size or more never go on the wire.
constexpr uint32_t kMaxWireBody = 64000;

// The bytes of a message body, used like an owning pointer: get() is null without a body.
// Bodies of up to kInlineSize bytes are held inside the message itself, so that the usual
// small message costs no allocation of its own; larger ones are on the heap.
class KRTMessageBody
{
public:
    static constexpr uint32_t kInlineSize = 256;

    KRTMessageBody() {}
    KRTMessageBody(KRTMessageBody&& other) noexcept { *this = std::move(other); }
    KRTMessageBody& operator=(KRTMessageBody&& other) noexcept;

    // Room for length bytes, for the caller to fill; 0 leaves no body.
    unsigned char* Allocate(uint32_t length);
    void reset();

    unsigned char* get() { return m_heap ? m_heap.get() : (m_size != 0 ? m_inline : nullptr); }
    const unsigned char* get() const
    {
        return m_heap ? m_heap.get() : (m_size != 0 ? m_inline : nullptr);
    }
    unsigned char& operator[](size_t i) { return get()[i]; }
    const unsigned char& operator[](size_t i) const { return get()[i]; }
    explicit operator bool() const { return m_size != 0; }

private:
    std::unique_ptr<unsigned char[]> m_heap;
    uint32_t m_size = 0;
    unsigned char m_inline[kInlineSize];
};

inline bool operator==(const KRTMessageBody& body, std::nullptr_t)
{
    return !body;
}
inline bool operator!=(const KRTMessageBody& body, std::nullptr_t)
{
    return !!body;
}
inline bool operator==(std::nullptr_t, const KRTMessageBody& body)
{
    return !body;
}
inline bool operator!=(std::nullptr_t, const KRTMessageBody& body)
{
    return !!body;
}

// The record that the runtime and the network layer pass around. Ids have the form
// name@address, at most 63 characters.
struct KRTNetMessage
{
    static constexpr int kIdSize = 64;

    int type = KRT_MSG_CHAT;
    char destination[kIdSize] = {};
    char source[kIdSize] = {};
    uint32_t bodyLength = 0;
    KRTMessageBody body;
    // Set by the network layer on every message that came over the wire; only messages that
    // the local queue produced keep it false.
    bool remote = false;

    // At most 62 characters of the name, then '@' when asked, then the address while the id
    // is shorter than 63 characters.
    void SetSource(const char* name, bool at, const char* address);
    void SetDestination(const char* name, bool at, const char* address);
    void SetBody(const void* data, uint32_t length);

    // The body up to its first NUL ("" without a body).
    std::string BodyText() const;

    // Messages come and go at the network's rate: freed ones are kept for reuse by the
    // thread that frees them.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size) noexcept;
};

using KRTNetMessagePtr = std::unique_ptr<KRTNetMessage>;

// Splits an id at its first '@' (at most 63 characters scanned).
struct KRTId
{
    std::string name;
    bool hasAddress = false;
    std::string address;
};
KRTId SplitKRTId(const char* id);

} // namespace VornEngine
