#pragma once

#include <string>

namespace VornEngine
{

struct KRTNetMessage;

// What the runtime and the AI simulator call in the environment simulator. Installed by the
// characters subsystem; without one these calls do nothing.
class IKRTSimulatorLink
{
public:
    virtual ~IKRTSimulatorLink() = default;
    virtual void ReceiveMessage(const KRTNetMessage& message) = 0;
    virtual void RemoveUser(const std::string& name) = 0;
    virtual void ReceptorUserLost(const std::string& name) = 0;
    virtual void SetStandalone() = 0;
    virtual void NetworkStep() = 0;
};

} // namespace VornEngine
