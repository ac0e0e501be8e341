/*
 * Defines 32-bit result codes whose sign separates failure from success, and two tests that look
 * at the sign alone.
 */
#pragma once

#include <cstdint>

// Result codes of engine, device and database calls: negative codes are failures.
namespace VornEngine
{

using HRESULT = int32_t;

constexpr HRESULT S_OK = 0;
// Counts as success in Succeeded; a caller that must tell it from S_OK has to compare the code
// itself.
constexpr HRESULT S_FALSE = 1;
// The literal exceeds the int32_t maximum; the cast makes it negative, as Failed requires.
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

constexpr bool Succeeded(HRESULT code)
{
    return code >= 0;
}
constexpr bool Failed(HRESULT code)
{
    return code < 0;
}

} // namespace VornEngine
