#include "infocenter/config/ICConfigManager.h"

#include <cmath>
#include <limits>

#include "core/globals/EngineGlobals.h"
#include "infocenter/config/ConfigGuard.h"
#include "infocenter/config/ConfigText.h"
#include "infocenter/config/IConfigScriptRunner.h"

namespace VornInfoCenter
{

namespace
{
int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

CICConfigManager::CICConfigManager() : m_builtInRunner(CreateBuiltInConfigRunner())
{
    m_runner = m_builtInRunner.get();
}

CICConfigManager::~CICConfigManager() = default;

CICConfigManager* CICConfigManager::GetInstance()
{
    static CICConfigManager instance;
    return &instance;
}

} // namespace VornInfoCenter

VornInfoCenter::CICConfigManager* VornEngine::EngineGlobals::GetConfigManager()
{
    return VornInfoCenter::CICConfigManager::GetInstance();
}

namespace VornInfoCenter
{

bool CICConfigManager::IsDeniedToCaller() const
{
    return m_locked.load() && m_lockHolder.load() != std::this_thread::get_id();
}

CICConfigManager::ItemList* CICConfigManager::Find(const char* name)
{
    auto it = m_items.find(name);
    return it != m_items.end() ? &it->second : nullptr;
}

const CICConfigItem* CICConfigManager::ItemAt(const char* name, int index)
{
    const ItemList* items = name != nullptr ? Find(name) : nullptr;
    if (items == nullptr || index < 0 || index >= static_cast<int>(items->size()))
        return nullptr;
    return &(*items)[static_cast<size_t>(index)];
}

HRESULT CICConfigManager::GetSize(const char* name, int* count)
{
    CONFIG_GUARD();
    if (name == nullptr || count == nullptr)
        return E_INVALIDARG;
    const ItemList* items = Find(name);
    *count = items != nullptr ? static_cast<int>(items->size()) : 0;
    return S_OK;
}

HRESULT CICConfigManager::GetIntValue(const char* name, int* value, int index)
{
    if (value == nullptr)
        return GetDoubleValue(name, nullptr, index);
    // Every 32-bit integer is exact as a double, so integer items come back unchanged.
    double number = 0.0;
    const HRESULT result = GetDoubleValue(name, &number, index);
    if (result == S_OK)
        *value = TruncateToInt(number);
    return result;
}

HRESULT CICConfigManager::GetDoubleValue(const char* name, double* value, int index)
{
    CONFIG_GUARD();
    const CICConfigItem* item = value != nullptr ? ItemAt(name, index) : nullptr;
    if (item == nullptr)
        return E_INVALIDARG;
    if (item->GetType() == CICConfigItem::kInt)
        *value = item->GetInt();
    else if (item->GetType() == CICConfigItem::kDouble)
        *value = item->GetDouble();
    else
        return E_FAIL;
    return S_OK;
}

HRESULT CICConfigManager::GetTextValue(const char* name, std::string& value, int index)
{
    CONFIG_GUARD();
    const CICConfigItem* item = ItemAt(name, index);
    if (item == nullptr)
        return E_INVALIDARG;
    if (item->GetType() == CICConfigItem::kInt)
        value = std::to_string(item->GetInt());
    else if (item->GetType() == CICConfigItem::kDouble)
        value = FormatConfigReal(item->GetDouble());
    else
        value = item->GetText();
    return S_OK;
}

template <typename Apply>
HRESULT CICConfigManager::SetValue(const char* name, int index, const CICConfigItem* created,
                                   Apply apply)
{
    CONFIG_GUARD();
    if (name == nullptr || created == nullptr)
        return E_INVALIDARG;
    ItemList* items = Find(name);
    if (items == nullptr)
    {
        m_items[name].push_back(*created);
        return S_OK;
    }
    if (!m_overwrite)
        return E_FAIL;
    if (index < 0 || index >= static_cast<int>(items->size()))
        return E_INVALIDARG;
    return apply((*items)[static_cast<size_t>(index)]);
}

HRESULT CICConfigManager::SetIntValue(const char* name, int value, int index)
{
    const CICConfigItem created(value);
    return SetValue(name, index, &created,
                    [value](CICConfigItem& item)
                    {
                        if (item.GetType() == CICConfigItem::kInt)
                            item.SetInt(value);
                        else if (item.GetType() == CICConfigItem::kDouble)
                            item.SetDouble(value);
                        else
                            item.SetValue(std::to_string(value).c_str());
                        return S_OK;
                    });
}

HRESULT CICConfigManager::SetDoubleValue(const char* name, double value, int index)
{
    const CICConfigItem created(value);
    return SetValue(name, index, &created,
                    [value](CICConfigItem& item)
                    {
                        if (item.GetType() == CICConfigItem::kInt)
                            item.SetInt(TruncateToInt(value));
                        else if (item.GetType() == CICConfigItem::kDouble)
                            item.SetDouble(value);
                        else
                            item.SetValue(FormatConfigReal(value).c_str());
                        return S_OK;
                    });
}

HRESULT CICConfigManager::SetTextValue(const char* name, const char* value, int index)
{
    const CICConfigItem created(value);
    return SetValue(name, index, value != nullptr ? &created : nullptr,
                    [value](CICConfigItem& item)
                    {
                        if (item.GetType() != CICConfigItem::kText)
                            return E_FAIL;
                        item.SetValue(value);
                        return S_OK;
                    });
}

HRESULT CICConfigManager::Append(const char* name, const CICConfigItem* item)
{
    CONFIG_GUARD();
    if (name == nullptr || item == nullptr)
        return E_INVALIDARG;
    m_items[name].push_back(*item);
    return S_OK;
}

HRESULT CICConfigManager::AppendIntValue(const char* name, int value)
{
    const CICConfigItem item(value);
    return Append(name, &item);
}

HRESULT CICConfigManager::AppendDoubleValue(const char* name, double value)
{
    const CICConfigItem item(value);
    return Append(name, &item);
}

HRESULT CICConfigManager::AppendTextValue(const char* name, const char* value)
{
    if (value == nullptr)
        return Append(name, nullptr);
    const CICConfigItem item(value);
    return Append(name, &item);
}

void CICConfigManager::Lock()
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_locked.load() && m_lockHolder.load() == self)
        return;
    // Waits without the guard, so the holder's calls and its UnLock go through meanwhile.
    m_userLock.lock();
    std::lock_guard<std::recursive_mutex> guard(m_guard);
    m_lockHolder.store(self);
    m_locked.store(true);
}

bool CICConfigManager::TryLock()
{
    const std::thread::id self = std::this_thread::get_id();
    if (m_locked.load() && m_lockHolder.load() == self)
        return true;
    if (!m_userLock.try_lock())
        return false;
    std::lock_guard<std::recursive_mutex> guard(m_guard);
    m_lockHolder.store(self);
    m_locked.store(true);
    return true;
}

void CICConfigManager::UnLock()
{
    std::lock_guard<std::recursive_mutex> guard(m_guard);
    if (!m_locked.load() || m_lockHolder.load() != std::this_thread::get_id())
        return;
    m_locked.store(false);
    m_lockHolder.store(std::thread::id());
    m_userLock.unlock();
}

void CICConfigManager::SetScriptRunner(IConfigScriptRunner* runner)
{
    std::lock_guard<std::recursive_mutex> guard(m_guard);
    m_runner = runner != nullptr ? runner : m_builtInRunner.get();
}

void CICConfigManager::Clear()
{
    std::lock_guard<std::recursive_mutex> guard(m_guard);
    m_items.clear();
}

} // namespace VornInfoCenter
