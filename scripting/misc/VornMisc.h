#pragma once

#include <string>

namespace VornScripting
{

// Text utilities for scripts and for native code. Narrow text is UTF-8; character counts and
// positions are UTF-16 units.
namespace VornMisc
{
bool IsNumber(const char* text);
bool IsLetter(const char* text);
int StrToInt(const char* text);
double StrToFloat(const char* text);
int GetUnicodeCharNum(const char* text);
std::string UniSubString(const char* text, int first, int last);
// Null when the result would be too long (see the limits below).
const char* SimpleEncode(const char* text);
const char* SimpleDecode(const char* text);

// Splits at the first separator; without one, all of it goes to first and second stays.
void DevideString(const std::string& input, std::string& first, std::string& second,
                  char separator = ';');
struct ImageRect
{
    int left, top, right, bottom;
};
// "file;left top width height": true with the rectangle when four integers follow the file.
bool GetImageAndRect(const std::string& text, std::string& image, ImageRect& rect);
std::string StrReplace(const std::string& text, char from, char to);
std::string ToCString(const std::string& text);

// The configuration store's text item that holds the scrambling key of SimpleEncode and
// SimpleDecode (29 bytes count). Encoded texts need the key that made them.
constexpr const char* kSimpleEncoderKeyItem = "VornMisc_SimpleEncode_key";
} // namespace VornMisc

} // namespace VornScripting
