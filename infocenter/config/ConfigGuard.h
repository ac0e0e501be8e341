#pragma once

#include <mutex>

// Inside CICConfigManager's operations: takes the guard for the rest of the scope and refuses
// every thread but the holder of the user lock.
#define CONFIG_GUARD()                                                                             \
    std::lock_guard<std::recursive_mutex> guard(m_guard);                                          \
    if (IsDeniedToCaller())                                                                        \
    return E_ACCESSDENIED
