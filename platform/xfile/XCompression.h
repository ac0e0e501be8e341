#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace VornEngine
{

// The compressed .X encodings: after the header, the DWORD size of the whole uncompressed file
// (header included), then blocks of a WORD uncompressed size, a WORD compressed size and that
// many bytes: "CK" and a deflate stream that may refer back into the previous block's output.

// Inflates the bytes after the header. False with a message when the data is damaged or does
// not add up to the size it announces.
bool XInflateBlocks(const uint8_t* data, size_t size, std::string& out, std::string& error);

// Compresses an uncompressed file body (the bytes after the header) into the form above.
std::string XDeflateBlocks(const std::string& body);

} // namespace VornEngine
