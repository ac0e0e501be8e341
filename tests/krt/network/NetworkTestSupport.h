/*
 * Runs network layers in the test's own thread: MakeLayer creates an enabled layer, Message and
 * Activation build what a test sends, and PumpUntil moves what the layers deliver into their
 * inboxes until a condition holds. Messages stay in an inbox after a match, so later checks can
 * search the same history.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "krt/messages/ActivationBody.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "platform/net/IKRTNetPeer.h"
#include "tests/support/TestPaths.h"

namespace NetTest
{
using VornEngine::CKRTNetworkLayer;
using VornEngine::KRTNetMessage;
using VornEngine::KRTNetMessagePtr;

// A layer on loopback with ports the system chooses, its databases in a folder of its own.
inline std::unique_ptr<CKRTNetworkLayer> MakeLayer(const std::string& folder, const char* name,
                                                   const char* password)
{
    auto layer =
        std::make_unique<CKRTNetworkLayer>(folder + "/NameSpaceBinding.db", folder + "/Account.db");
    layer->SetNerveCenterAddress({0x7f000001, 0});
    layer->SetNerveReceptorAddress({0x7f000001, 0});
    layer->Enable(true, name, password);
    return layer;
}

// What each layer answered from GetNextMessage so far.
struct Inbox
{
    // Borrowed: the layer must outlive the pumping that uses this inbox.
    CKRTNetworkLayer* layer;
    std::vector<KRTNetMessagePtr> messages;

    // Gives the oldest message of the type, or null. The inbox keeps ownership; the pointer
    // survives growth of the vector because it points at the message, not at its slot.
    const KRTNetMessage* Find(int type) const
    {
        for (const auto& m : messages)
            if (m->type == type)
                return m.get();
        return nullptr;
    }
};

// Pumps every layer (and extra peers' work) until done() or the time is up.
inline bool PumpUntil(std::vector<Inbox*> inboxes, const std::function<bool()>& done,
                      const std::function<void()>& extra = nullptr, int milliseconds = 5000)
{
    // The steady clock keeps the limit right when the system time is changed.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < end)
    {
        // Empties each layer's queue before moving on; a null message ends its turn.
        for (Inbox* inbox : inboxes)
            while (KRTNetMessagePtr m = inbox->layer->GetNextMessage())
                inbox->messages.push_back(std::move(m));
        if (extra)
            extra();
        // Tested after the pumping and the extra work, so their effects count in the same round.
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline KRTNetMessagePtr Message(int type, const char* destination, const std::string& body)
{
    auto m = std::make_unique<KRTNetMessage>();
    m->type = type;
    m->SetDestination(destination, false, nullptr);
    // The size is passed along, so a body may contain zero bytes.
    m->SetBody(body.data(), static_cast<uint32_t>(body.size()));
    return m;
}

inline std::string Activation(const std::string& file, const std::string& code)
{
    VornEngine::ActivationBody body;
    body.id = 100;
    body.file = file;
    body.code = code;
    const std::vector<unsigned char> bytes = VornEngine::WriteActivationBody(body);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string Body(const KRTNetMessage& m)
{
    return std::string(reinterpret_cast<const char*>(m.body.get()), m.bodyLength);
}

inline std::string Log()
{
    return VornTest::ReadFile("log.txt");
}
inline std::string NetLogText()
{
    return VornTest::ReadFile("Net.txt");
}

} // namespace NetTest
