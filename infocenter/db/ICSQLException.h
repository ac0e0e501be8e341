#pragma once

#include <string>

namespace VornInfoCenter
{

// An SQL error inside the database layer. Thrown by value and caught by reference by the
// database classes, which log the message; it never leaves the layer's public operations
// except through sql_prepare and sql_step.
class CICSQLException
{
public:
    CICSQLException(int code, const char* message);

    int code;
    // At most 1,023 characters.
    std::string message;
};

} // namespace VornInfoCenter
