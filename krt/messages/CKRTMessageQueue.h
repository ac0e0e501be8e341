#pragma once

#include <deque>

#include "krt/messages/IKRTNetworkLayer.h"
#include "krt/messages/KRTNetMessage.h"

namespace VornEngine
{

// FIFO of owned messages, trimmed to its limit (oldest first) when a message is taken. The
// trimmed messages are counted until TakeDropped.
class CKRTMessageQueue
{
public:
    static constexpr size_t kLimit = 1024;

    void Push(KRTNetMessagePtr message);
    KRTNetMessagePtr Pop();
    size_t Size() const { return m_messages.size(); }
    bool Empty() const { return m_messages.empty(); }
    void Clear() { m_messages.clear(); }
    // How many messages the trim dropped since the last call.
    size_t TakeDropped();

private:
    std::deque<KRTNetMessagePtr> m_messages;
    size_t m_dropped = 0;
};

// The network layer of a process without networking: only the local queue. Messages with a
// destination are dropped with a warning.
class CKRTLocalNetworkLayer : public IKRTNetworkLayer
{
public:
    int SendMessage(KRTNetMessagePtr message, int channel, int priority, int reliability) override;
    KRTNetMessagePtr GetNextMessage() override;
    bool Enable(bool on, const char* name, const char* password) override;
    bool IsNetworkLayerRunning() const override { return false; }
    void LoadConfig(const char*) override {}
    size_t TakeDroppedMessages() override { return m_local.TakeDropped(); }

    CKRTMessageQueue& LocalQueue() { return m_local; }

private:
    CKRTMessageQueue m_local;
};

} // namespace VornEngine
