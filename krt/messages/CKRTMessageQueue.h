#pragma once

#include <deque>

#include "krt/messages/IKRTNetworkLayer.h"
#include "krt/messages/KRTNetMessage.h"

namespace VornEngine
{

// FIFO of owned messages, trimmed to its limit (oldest first) when a message is taken.
class CKRTMessageQueue
{
public:
    static constexpr size_t kLimit = 1024;

    void Push(KRTNetMessagePtr message);
    KRTNetMessagePtr Pop();
    size_t Size() const { return m_messages.size(); }
    bool Empty() const { return m_messages.empty(); }
    void Clear() { m_messages.clear(); }

private:
    std::deque<KRTNetMessagePtr> m_messages;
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

    CKRTMessageQueue& LocalQueue() { return m_local; }

private:
    CKRTMessageQueue m_local;
};

} // namespace VornEngine
