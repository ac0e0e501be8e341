// Audio banks from disk: the checks that run before the sound device parses a bank must stay
// inside the bytes, whatever they claim. The first byte picks the kind.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/audio/AudioBankCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    // A copy of exactly the bank's size, so that any read past it is caught.
    const std::vector<uint8_t> bank(data + 1, data + size);
    const uint8_t* bytes = bank.empty() ? nullptr : bank.data();
    switch (data[0] % 3)
    {
    case 0:
        VornEngine::CheckGlobalSettings(bytes, bank.size());
        break;
    case 1:
        VornEngine::CheckSoundBank(bytes, bank.size());
        break;
    default:
        // A streaming bank is checked from its leading part, against a larger file.
        VornEngine::CheckWaveBank(bytes, bank.size(), bank.size());
        VornEngine::CheckWaveBank(bytes, bank.size(), uint64_t(bank.size()) * 2);
        VornEngine::WaveBankPrefixSize(bytes, bank.size(), bank.size());
        break;
    }
    return 0;
}
