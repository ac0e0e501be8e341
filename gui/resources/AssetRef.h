#pragma once

// One counted reference on an asset entity, taken on copy and dropped on destruction.

#include <utility>

namespace VornEngine
{

template <class T> class AssetRef
{
public:
    AssetRef() = default;
    explicit AssetRef(T* asset) { Reset(asset); }
    AssetRef(const AssetRef& other) { Reset(other.m_asset); }
    AssetRef& operator=(const AssetRef& other)
    {
        Reset(other.m_asset);
        return *this;
    }
    AssetRef(AssetRef&& other) noexcept : m_asset(std::exchange(other.m_asset, nullptr)) {}
    AssetRef& operator=(AssetRef&& other) noexcept
    {
        if (this != &other)
        {
            Reset(nullptr);
            m_asset = std::exchange(other.m_asset, nullptr);
        }
        return *this;
    }
    ~AssetRef() { Reset(nullptr); }

    // Takes a reference on asset and drops the one held before.
    void Reset(T* asset)
    {
        if (asset)
            asset->AddRef();
        T* old = std::exchange(m_asset, asset);
        if (old)
            old->Release();
    }
    T* Get() const { return m_asset; }
    explicit operator bool() const { return m_asset != nullptr; }

private:
    T* m_asset = nullptr;
};

} // namespace VornEngine
