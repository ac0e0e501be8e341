/*
 * Answers each host call the way the interface reports absence or failure: version 0, load
 * refused, window null, so callers need no separate case for a missing control.
 */
#include "media/flash/FlashHost.h"

namespace VornEngine
{
namespace
{

class CNullFlashHost final : public IFlashHost
{
public:
    uint32_t GetInstalledVersion() override { return 0; }
    bool LoadInstalledControl() override { return false; }
    void UnloadControl() override {}
    std::unique_ptr<IFlashWindow> CreateFlashWindow(int, int, int, int, bool) override
    {
        return nullptr;
    }
};

} // namespace

std::unique_ptr<IFlashHost> CreateNullFlashHost()
{
    return std::make_unique<CNullFlashHost>();
}

} // namespace VornEngine
