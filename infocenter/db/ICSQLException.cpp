/*
 * Builds the database layer's error object, where null text gives an empty message.
 */
#include "infocenter/db/ICSQLException.h"

namespace VornInfoCenter
{

CICSQLException::CICSQLException(int code, const char* text) : code(code)
{
    if (text != nullptr)
        message = text;
    if (message.size() > 1023)
        message.resize(1023);
}

} // namespace VornInfoCenter
