#include "scripting/misc/VornMisc.h"

#include <cstdlib>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <stdexcept>

#include "infocenter/config/ICConfigManager.h"
#include "krt/base64/Base64Codec.h"
#include "platform/log/OutputLog.h"
#include "platform/text/NumberText.h"
#include "platform/text/Utf.h"

namespace VornScripting
{
namespace VornMisc
{
namespace
{
constexpr size_t kKeyLength = 30; // 29 characters and the NUL
constexpr int kMaxEncoded = 1024000;

constexpr const char* kDefaultKey = "VornEngine.SimpleText.Key.v01";

// The scrambler's key: the configuration store's text item, else the default. Only its first
// 29 bytes count; shorter keys are padded with NULs.
std::string ScramblerKey()
{
    std::string key = kDefaultKey;
    VornInfoCenter::CICConfigManager::GetInstance()->GetTextValue(kSimpleEncoderKeyItem, key);
    key.resize(kKeyLength - 1, '\0');
    key.push_back('\0');
    return key;
}

void Scramble(std::string& bytes)
{
    const std::string key = ScramblerKey();
    for (size_t j = 0; j < bytes.size(); ++j)
        bytes[j] = static_cast<char>(bytes[j] ^ key[j % kKeyLength]);
}
} // namespace

bool IsNumber(const char* text)
{
    if (text == nullptr)
        return false;
    for (; *text != '\0'; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

bool IsLetter(const char* text)
{
    if (text == nullptr)
        return false;
    for (; *text != '\0'; ++text)
        if (!((*text >= 'a' && *text <= 'z') || (*text >= 'A' && *text <= 'Z')))
            return false;
    return true;
}

int StrToInt(const char* text)
{
    int value = 0;
    if (text != nullptr)
        VornEngine::ParseInt(text, value);
    return value;
}

double StrToFloat(const char* text)
{
    double value = 0;
    if (text != nullptr)
        VornEngine::ParseDouble(text, value);
    return value;
}

int GetUnicodeCharNum(const char* text)
{
    if (text == nullptr)
        return 0;
    return static_cast<int>(VornEngine::Utf8ToUtf16(text).size());
}

std::string UniSubString(const char* text, int first, int last)
{
    if (text == nullptr || last == 0)
        return std::string();
    std::u16string wide = VornEngine::Utf8ToUtf16(text);
    if (wide.size() > 1023)
        return std::string();
    int n = static_cast<int>(wide.size());
    if (last < 0)
        last = n;
    if (first < 1 || last > n + 1 || last < first - 1 || last == first - 1)
        return std::string();
    if (last > n)
        last = n;
    return VornEngine::Utf16ToUtf8(wide.substr(first - 1, last - first + 1));
}

const char* SimpleEncode(const char* text)
{
    static std::string out;
    if (text == nullptr)
        return nullptr;
    std::string bytes(text);
    if (VornEngine::Base64Codec::GetEncodedLength(static_cast<int>(bytes.size())) >= kMaxEncoded)
        return nullptr;
    Scramble(bytes);
    out.assign(VornEngine::Base64Codec::GetEncodedLength(static_cast<int>(bytes.size())), '\0');
    int n = VornEngine::Base64Codec::Encode(out.data(),
                                            reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()));
    out.resize(n);
    return out.c_str();
}

const char* SimpleDecode(const char* text)
{
    static std::string out;
    if (text == nullptr)
        return nullptr;
    std::string input(text);
    if (input.size() % 4 != 0)
    {
        VornEngine::OutputLog("invalid source length when calling VornMisc.SimpleDecode()\n");
        return "";
    }
    size_t decoded = input.size() / 4 * 3;
    if (decoded > 1023999)
        return nullptr;
    std::string bytes(decoded, '\0');
    int n = 0;
    try
    {
        n = VornEngine::Base64Codec::Decode(reinterpret_cast<unsigned char*>(bytes.data()),
                                            input.data(), static_cast<int>(input.size()));
    }
    catch (const std::runtime_error&)
    {
        VornEngine::OutputLog("unable to decode when calling VornMisc.SimpleDecode()\n");
        return "";
    }
    bytes.resize(n);
    Scramble(bytes);
    out.assign(bytes.c_str());
    return out.c_str();
}

void DevideString(const std::string& input, std::string& first, std::string& second, char separator)
{
    size_t at = input.find(separator);
    if (at == std::string::npos)
    {
        first = input;
        return;
    }
    first = input.substr(0, at);
    second = input.substr(at + 1);
}

bool GetImageAndRect(const std::string& text, std::string& image, ImageRect& rect)
{
    std::string rest;
    DevideString(text, image, rest);
    int left = 0, top = 0, width = 0, height = 0;
    if (VornEngine::ScanText(rest.c_str(), "%d %d %d %d", &left, &top, &width, &height) < 4)
        return false;
    rect = ImageRect{left, top, left + width, top + height};
    return true;
}

std::string StrReplace(const std::string& text, char from, char to)
{
    std::string out = text;
    for (char& c : out)
        if (c == from)
            c = to;
    return out;
}

std::string ToCString(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        out += c;
        if (c == '\\')
            out += '\\';
    }
    return out;
}

namespace
{
bool RegularMatch(const char*, const char*)
{
    return false;
}
} // namespace
} // namespace VornMisc

void RegisterMiscApi(lua_State* L)
{
    using luabind::def;
    using namespace VornMisc;
    luabind::module(L)[luabind::namespace_(
        "VornMisc")[def("IsNumber", &IsNumber),                   // (text) -> bool
                    def("IsLetter", &IsLetter),                   // (text) -> bool
                    def("StrToInt", &StrToInt),                   // (text) -> int
                    def("StrToFloat", &StrToFloat),               // (text) -> number
                    def("RegularMatch", &RegularMatch),           // (pattern, text) -> false
                    def("GetUnicodeCharNum", &GetUnicodeCharNum), // (text) -> int
                    def("UniSubString", &UniSubString),           // (text, first, last) -> text
                    def("SimpleEncode", &SimpleEncode),           // (text) -> text or nil
                    def("SimpleDecode", &SimpleDecode)            // (text) -> text or nil
    ]];
}

} // namespace VornScripting
