/*
 * Turns a failed call's 32-bit result code into a readable log line that names the source file and
 * line where it was seen. TraceHResult is the entry point: it makes the file name printable,
 * narrows the code to 32 bits and hands both to LogKnownCode, a switch over known COM and Direct3D
 * codes. That helper writes the line itself and answers whether it did, so a code it does not list
 * gets a general record from TraceHResult instead. Nothing is kept between calls.
 */
#include <cstdint>

#include "platform/log/OutputLog.h"

namespace VornEngine
{
namespace
{
// The texts are literal formats, each with the source file and the line.
#define VORN_TRACE_CASE(code, text)                                                                \
    case code:                                                                                     \
        OutputLogDiag(text, sourceFile, line);                                                     \
        return true;

// True means a line has been logged, so the caller must not log again. Each case returns from
// inside the macro, which is why no break is needed. A new text has to be a string literal with %s
// before %d, because the macro passes sourceFile and then line, and the compiler checks the format
// given to OutputLogDiag.
bool LogKnownCode(uint32_t code, const char* sourceFile, int line)
{
    switch (code)
    {
        // This code has its top bit clear, so the usual HRESULT failure test would count it as a
        // success; it is logged only when a caller passes it on regardless.
        VORN_TRACE_CASE(
            0x0876086Fu,
            "Succeeded, but autogeneration of mipmaps is not supported at %s, line %d\n")
        VORN_TRACE_CASE(0x8000000Au, "Pending Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80004001u, "Not implemented Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80004002u, "No object interface is available at %s, line %d\n")
        VORN_TRACE_CASE(0x80004003u, "Invalid pointer Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80004004u, "Abort Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80004005u, "An undetermined error occurred at %s, line %d\n")
        VORN_TRACE_CASE(0x8000FFFFu, "Catastrophic failure Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80070005u, "Access Denied Error at %s, line %d\n")
        VORN_TRACE_CASE(0x80070006u, "Invalid handle Error at %s, line %d\n")
        VORN_TRACE_CASE(0x8007000Eu, "Out of memory Error at %s, line %d\n")
        VORN_TRACE_CASE(
            0x80070057u,
            "An invalid parameter was passed to the returning function at %s, line %d\n")
        VORN_TRACE_CASE(0x8876017Cu, "Not Enough Video memory  at %s, line %d\n")
        VORN_TRACE_CASE(0x8876021Cu, "The previous blit operation that is transferring information "
                                     "to or from this surface is incomplete at %s, line %d\n")
        VORN_TRACE_CASE(0x88760818u,
                        "The pixel format of the texture surface is not valid at %s, line %d\n")
        VORN_TRACE_CASE(0x88760819u, "The device does not support a specified texture-blending "
                                     "operation for color values at %s, line %d\n")
        VORN_TRACE_CASE(0x8876081Au, "The device does not support a specified texture-blending "
                                     "argument for color values at %s, line %d\n")
        VORN_TRACE_CASE(0x8876081Bu, "The device does not support a specified texture-blending "
                                     "operation for the alpha channel at %s, line %d\n")
        VORN_TRACE_CASE(0x8876081Cu, "The application is requesting more texture-filtering "
                                     "operations than the device supports at %s, line %d\n")
        VORN_TRACE_CASE(0x8876081Du,
                        "The current texture filters cannot be used together at %s, line %d\n")
        VORN_TRACE_CASE(0x8876081Eu, " at %s, line %d\n")
        VORN_TRACE_CASE(
            0x8876081Fu,
            "The device does not support the specified texture factor value at %s, line %d\n")
        VORN_TRACE_CASE(0x88760821u,
                        "The currently set render states cannot be used together at %s, line %d\n")
        VORN_TRACE_CASE(0x88760822u,
                        "The device does not support the specified texture filter at %s, line %d\n")
        VORN_TRACE_CASE(0x88760826u,
                        "The current textures cannot be used simultaneously at %s, line %d\n")
        VORN_TRACE_CASE(0x88760827u, "Internal driver error at %s, line %d\n")
        VORN_TRACE_CASE(0x88760866u, "The requested item was not found at %s, line %d\n")
        VORN_TRACE_CASE(0x88760867u, "There is more data available than the specified buffer "
                                     "size can hold at %s, line %d\n")
        VORN_TRACE_CASE(
            0x88760868u,
            "The device has been lost but cannot be reset at this time at %s, line %d\n")
        VORN_TRACE_CASE(0x88760869u,
                        "The device has been lost but can be reset at this time at %s, line %d\n")
        VORN_TRACE_CASE(0x8876086Au,
                        "Device does not support the queried technique at %s, line %d\n")
        VORN_TRACE_CASE(0x8876086Bu, "The requested device type is not valid at %s, line %d\n")
        VORN_TRACE_CASE(0x8876086Cu, "The method call is invalid at %s, line %d\n")
        VORN_TRACE_CASE(0x8876086Du, "D3DERR_DRIVERINVALIDCALL at %s, line %d\n")
    default:
        // Nothing has been written at this point; the caller supplies the record.
        return false;
    }
}
#undef VORN_TRACE_CASE
} // namespace

void TraceHResult(long code, const char* sourceFile, int line)
{
    // The formats print the name with %s, and a null pointer there is undefined behaviour in
    // printf-style functions.
    if (sourceFile == nullptr)
        sourceFile = "";
    // The cast drops the sign extension of a 64-bit long: 0x80004005 held as -2147467259 becomes
    // 0x80004005 again and finds its case. An unlisted code, 0 included, ends in the general
    // record, which gives the place but not the code.
    if (!LogKnownCode(static_cast<uint32_t>(code), sourceFile, line))
        OutputLogDiag("%s\nFile: %s\nLine: %d\n", "", sourceFile, line);
}

} // namespace VornEngine
