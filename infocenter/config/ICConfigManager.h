#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "infocenter/config/ConfigResult.h"
#include "infocenter/config/ICConfigItem.h"

namespace VornInfoCenter
{

class IConfigScriptRunner;

// The engine's store of named settings: each name holds an ordered list of typed values
// (integer, real, text). Saved as a script of Config calls and loaded by running it. Every
// operation is serialised; a thread that takes Lock has the store to itself, and other
// threads get E_ACCESSDENIED until it calls UnLock.
class CICConfigManager
{
public:
    static constexpr const char* kDefaultFile = "script/config.lua";

    static CICConfigManager* GetInstance();

    HRESULT GetSize(const char* name, int* count);
    HRESULT GetIntValue(const char* name, int* value, int index = 0);
    HRESULT GetDoubleValue(const char* name, double* value, int index = 0);
    HRESULT GetTextValue(const char* name, std::string& value, int index = 0);

    // A missing name is created with one item of the value's type (the index is ignored). An
    // existing item keeps its type and takes the value converted to it.
    HRESULT SetIntValue(const char* name, int value, int index = 0);
    HRESULT SetDoubleValue(const char* name, double value, int index = 0);
    HRESULT SetTextValue(const char* name, const char* value, int index = 0);

    HRESULT AppendIntValue(const char* name, int value);
    HRESULT AppendDoubleValue(const char* name, double value);
    HRESULT AppendTextValue(const char* name, const char* value);

    // A null path means "script/config.lua". Saving writes a temporary file beside the target
    // and renames it over the target.
    HRESULT SaveToFile(const char* path = nullptr, bool overwrite = true);
    // Runs the saved script; with overwrite off, values already in the store keep theirs.
    HRESULT LoadFromFile(const char* path = nullptr, bool overwrite = true);

    void Lock();
    bool TryLock();
    void UnLock();

    // The runner LoadFromFile uses; null restores the built-in one. Not owned.
    void SetScriptRunner(IConfigScriptRunner* runner);

    // Empties the store (tests and tools).
    void Clear();

private:
    CICConfigManager();
    ~CICConfigManager();

    using ItemList = std::vector<CICConfigItem>;

    bool IsDeniedToCaller() const;
    ItemList* Find(const char* name);
    // The item at the index of the name; null for a null or missing name or a bad index.
    const CICConfigItem* ItemAt(const char* name, int index);
    template <typename Apply>
    HRESULT SetValue(const char* name, int index, const CICConfigItem* created, Apply apply);
    HRESULT Append(const char* name, const CICConfigItem* item);
    std::string SaveText() const;

    std::recursive_mutex m_guard;
    std::mutex m_userLock;
    std::atomic<bool> m_locked{false};
    std::atomic<std::thread::id> m_lockHolder{};
    bool m_overwrite = true;
    std::map<std::string, ItemList> m_items;
    IConfigScriptRunner* m_runner = nullptr;
    std::unique_ptr<IConfigScriptRunner> m_builtInRunner;
};

} // namespace VornInfoCenter
