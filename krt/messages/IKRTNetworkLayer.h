#pragma once

#include <cstddef>

#include "krt/messages/KRTNetMessage.h"

namespace VornEngine
{

// What the runtime needs of the network layer. The layer is also the runtime's local queue:
// a message without a destination never leaves the process. The UDP layer implements this
// and is installed with CKRTRuntime::SetNetworkLayer; until then CKRTLocalNetworkLayer serves.
class IKRTNetworkLayer
{
public:
    virtual ~IKRTNetworkLayer() = default;

    // Takes ownership. An empty destination queues the message locally.
    virtual int SendMessage(KRTNetMessagePtr message, int channel, int priority,
                            int reliability) = 0;
    // Pumps the peers, then answers the oldest queued message, or null.
    virtual KRTNetMessagePtr GetNextMessage() = 0;
    virtual bool Enable(bool on, const char* name, const char* password) = 0;
    virtual bool IsNetworkLayerRunning() const = 0;
    virtual void LoadConfig(const char* path) = 0;
    // How many queued messages were dropped (the queues are bounded) since the last call.
    virtual size_t TakeDroppedMessages() { return 0; }
};

} // namespace VornEngine
