#pragma once

#include <string>

namespace VornEngine
{

// A shared library loaded at run time. Symbols resolve when it loads; its own symbols stay
// private to it, and it sees the symbols the executable exports.
class CDynamicLibrary
{
public:
    CDynamicLibrary() = default;
    ~CDynamicLibrary() { Unload(); }
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    // False when the file cannot be loaded; GetLastError then says why.
    bool Load(const std::string& path);
    void Unload();
    bool IsLoaded() const { return m_handle != nullptr; }
    // Null when the library is not loaded or does not export the name.
    void* GetSymbol(const char* name) const;
    const std::string& GetLastError() const { return m_lastError; }

    template <typename F> F GetFunction(const char* name) const
    {
        return reinterpret_cast<F>(GetSymbol(name));
    }

private:
    void* m_handle = nullptr;
    std::string m_lastError;
};

} // namespace VornEngine
