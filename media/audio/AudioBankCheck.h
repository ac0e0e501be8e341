#pragma once

// Checks XACT3 content before the sound device parses it: the magic, the content version, and
// every table of the header against the file's size, so that a damaged bank is refused
// instead of read past its end.

#include <cstddef>
#include <cstdint>

namespace VornEngine
{

bool CheckGlobalSettings(const uint8_t* data, size_t size);
bool CheckSoundBank(const uint8_t* data, size_t size);
// data holds the first available bytes of a wave bank file of fileSize bytes: at least its
// header, bank data and entry table (WaveBankPrefixSize).
bool CheckWaveBank(const uint8_t* data, size_t available, uint64_t fileSize);
// How many leading bytes CheckWaveBank needs, from the first 52; 0 when the header is bad.
size_t WaveBankPrefixSize(const uint8_t* header, size_t size, uint64_t fileSize);

} // namespace VornEngine
