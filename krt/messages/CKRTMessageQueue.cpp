/*
 * Holds messages for the runtime in arrival order and provides the network layer used when there
 * is no networking. That layer queues messages without a destination and discards the rest, so
 * GetNextMessage returns only local ones.
 */
#include "krt/messages/CKRTMessageQueue.h"

#include "krt/runtime/KRTScriptFile.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

void CKRTMessageQueue::Push(KRTNetMessagePtr message)
{
    if (message)
        m_messages.push_back(std::move(message));
}

KRTNetMessagePtr CKRTMessageQueue::Pop()
{
    // Push never trims, so the queue may outgrow its limit between calls. With 1030 messages
    // waiting, this drops 6 and the seventh oldest is returned.
    while (m_messages.size() > kLimit)
    {
        m_messages.pop_front();
        ++m_dropped;
    }
    if (m_messages.empty())
        return nullptr;
    KRTNetMessagePtr message = std::move(m_messages.front());
    m_messages.pop_front();
    return message;
}

size_t CKRTMessageQueue::TakeDropped()
{
    const size_t dropped = m_dropped;
    m_dropped = 0;
    return dropped;
}

int CKRTLocalNetworkLayer::SendMessage(KRTNetMessagePtr message, int, int, int)
{
    if (!message)
        return 0;
    if (message->destination[0] == '\0')
    {
        message->remote = false;
        m_local.Push(std::move(message));
        return 0;
    }
    LogWithText("warning: the network is not available; the message to ", message->destination,
                " is dropped.\r\n");
    return 0;
}

KRTNetMessagePtr CKRTLocalNetworkLayer::GetNextMessage()
{
    return m_local.Pop();
}

bool CKRTLocalNetworkLayer::Enable(bool on, const char*, const char*)
{
    if (on)
        OutputLog("warning: this build has no network layer; the network stays off.\r\n");
    // Switching off succeeds; switching on reports failure.
    return !on;
}

} // namespace VornEngine
