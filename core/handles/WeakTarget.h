#pragma once

#include <memory>

namespace VornScripting
{

// Base of engine objects that script handles point at. A handle holds the target's shared
// token, never the object; when the object is destroyed the token is cleared, so every handle
// on it turns invalid instead of dangling. Copying an object gives the copy a token of its own.
class CWeakTarget
{
public:
    struct Token
    {
        CWeakTarget* target;
    };

    CWeakTarget() : m_token(std::make_shared<Token>(Token{this})) {}
    CWeakTarget(const CWeakTarget&) : CWeakTarget() {}
    CWeakTarget& operator=(const CWeakTarget&) { return *this; }
    virtual ~CWeakTarget() { m_token->target = nullptr; }

    const std::shared_ptr<Token>& GetWeakToken() const { return m_token; }

private:
    std::shared_ptr<Token> m_token;
};

// A copyable, non-owning handle on a T that derives from CWeakTarget. Get() is null once the
// object is gone (or for a default handle).
template <class T> class CScriptHandle
{
public:
    CScriptHandle() = default;
    explicit CScriptHandle(T* object)
    {
        if (object != nullptr)
            m_token = static_cast<const CWeakTarget*>(object)->GetWeakToken();
    }

    T* Get() const
    {
        if (!m_token || m_token->target == nullptr)
            return nullptr;
        return static_cast<T*>(m_token->target);
    }
    bool IsValid() const { return Get() != nullptr; }
    bool SameTarget(const CScriptHandle& other) const { return Get() == other.Get(); }
    void Reset() { m_token.reset(); }

private:
    std::shared_ptr<CWeakTarget::Token> m_token;
};

// A handle that owns its object together with all its copies: closing through one copy frees
// the object and every copy turns invalid (file objects, zip writers).
template <class T> class CSharedOwner
{
public:
    CSharedOwner() = default;
    explicit CSharedOwner(std::unique_ptr<T> object)
        : m_box(std::make_shared<std::unique_ptr<T>>(std::move(object)))
    {
    }

    T* Get() const { return m_box ? m_box->get() : nullptr; }
    bool IsValid() const { return Get() != nullptr; }
    // Frees the object for every copy.
    void Close()
    {
        if (m_box)
            m_box->reset();
    }
    bool SameTarget(const CSharedOwner& other) const { return Get() == other.Get(); }

private:
    std::shared_ptr<std::unique_ptr<T>> m_box;
};

} // namespace VornScripting
