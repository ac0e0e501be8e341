#pragma once

#include <stdexcept>
#include <string>

namespace VornEngine
{

// A terrain loading error; its text is "TERRAIN ERROR: " followed by the message.
class TerrainException : public std::runtime_error
{
public:
    explicit TerrainException(const std::string& message)
        : std::runtime_error("TERRAIN ERROR: " + message)
    {
    }
};

} // namespace VornEngine
