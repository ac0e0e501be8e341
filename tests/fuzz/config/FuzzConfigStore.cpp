// Whatever names and values the configuration store holds, saving it, loading the file into an
// empty store and saving again must give the same bytes and the same values.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "infocenter/config/ICConfigManager.h"

using namespace VornInfoCenter;

namespace
{
// A cursor over the input that yields zeros once the bytes run out, so every input decodes to
// something and callers need no error path.
struct Reader
{
    const uint8_t* data;
    size_t size;

    bool Empty() const { return size == 0; }
    uint8_t Byte()
    {
        if (size == 0)
            return 0;
        --size;
        return *data++;
    }
    // Text up to a 0 byte or the end (no 0 bytes inside).
    std::string Text()
    {
        std::string text;
        while (size > 0 && *data != 0)
            text += static_cast<char>(Byte());
        // Steps over the terminating 0 byte; at the end of the input it does nothing.
        Byte();
        return text;
    }
    template <typename T> T Value()
    {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (uint8_t& b : bytes)
            b = Byte();
        // Copying raw bytes avoids an unaligned read and lets any bit pattern through, so a double
        // may be NaN or infinite.
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }
};

std::string SaveAndRead(const char* path)
{
    if (CICConfigManager::GetInstance()->SaveToFile(path, true) != S_OK)
        std::abort();
    std::string text;
    if (std::FILE* file = std::fopen(path, "rb"))
    {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CICConfigManager* store = CICConfigManager::GetInstance();
    // The store is a singleton that outlives each input; without this, a result would depend on
    // the inputs before it.
    store->Clear();
    Reader in{data, size};
    std::vector<std::string> names;
    // Each round uses up at least the kind byte, so the loop ends even before the cap of 16.
    while (!in.Empty() && names.size() < 16)
    {
        const uint8_t kind = in.Byte();
        std::string name = in.Text();
        // Odd kinds may reuse an earlier name, so the store meets duplicates, also with another
        // type. With three names so far, kind 7 takes names[1] (7 % 3) and appends a double. The
        // text just read is consumed all the same.
        if (kind % 2 == 1 && !names.empty())
            name = names[kind % names.size()];
        names.push_back(name);
        switch (kind % 3)
        {
        case 0:
            store->AppendIntValue(name.c_str(), in.Value<int32_t>());
            break;
        case 1:
            store->AppendDoubleValue(name.c_str(), in.Value<double>());
            break;
        default:
            store->AppendTextValue(name.c_str(), in.Text().c_str());
            break;
        }
    }
    const std::string first = SaveAndRead("fuzz_config_1.lua");
    // Emptied so that the second save can hold only what the file brought back.
    store->Clear();
    store->LoadFromFile("fuzz_config_1.lua", true);
    const std::string second = SaveAndRead("fuzz_config_2.lua");
    // Comparing whole files also catches a changed order of entries or a number that prints
    // differently after loading.
    if (first != second)
        std::abort();
    return 0;
}
