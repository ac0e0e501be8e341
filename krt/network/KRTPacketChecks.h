#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "krt/messages/KRTNetMessage.h"

// Checks of what arrives from peers, kept apart from the layer so that the fuzzer reaches
// them. Every length is checked against the packet; nothing here trusts a peer's text.

namespace VornEngine
{

// The longest login text, "name:password" without its NUL.
constexpr size_t kMaxLoginText = 299;

// The body of a login request (106): "name:password" and a NUL. False for a body without a
// NUL, without ':' or longer than the limit.
bool ParseLoginRequest(const unsigned char* body, size_t length, std::string& name,
                       std::string& password);

// The body of a login reply (107, 108, 109): "name@centername" and a NUL.
bool ParseLoginReply(const unsigned char* body, size_t length, KRTId& id);

// A file name a peer may name: relative, no "..", no ':' and no NUL.
bool IsSafeRemoteFileName(std::string_view file);

// For a packet type that carries an activation (100, or 104 whose body starts with one):
// true when the body reads whole and names a safe file; reason says why not.
bool CheckRemoteActivation(const unsigned char* body, size_t length, std::string& reason);

} // namespace VornEngine
