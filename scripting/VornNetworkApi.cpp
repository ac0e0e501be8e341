// Namespace VornNetwork and its class VornPacket: the script face of the KRT network layer.
#include <cstring>
#include <lua5.2/lua.hpp>
#include <luabind/luabind.hpp>
#include <memory>
#include <string>

#include "core/settings/EngineAppInterface.h"
#include "krt/network/CKRTNetworkLayer.h"
#include "krt/network/KRTNetworkInstall.h"
#include "krt/runtime/CKRTRuntime.h"
#include "platform/log/OutputLog.h"
#include "scripting/ScriptApi.h"

using VornEngine::CKRTNetworkLayer;
using VornEngine::KRTNetAddress;
using VornEngine::KRTNetMessage;
using VornEngine::KRTNetMessagePtr;

namespace VornScripting
{

// One network message held by a script. Copies of a handle share the message, so once one
// copy pushes or frees it every copy is invalid, never dangling.
class VornPacket
{
public:
    // Every new handle gets a box, even without a message, so the methods test the message inside
    // and not m_box itself.
    VornPacket() : m_box(std::make_shared<Box>()) {}
    // A null message is allowed and gives the same invalid handle as the default constructor.
    explicit VornPacket(KRTNetMessagePtr message) : VornPacket()
    {
        m_box->message = std::move(message);
    }

    // The other accessors rely on this test: on an invalid handle the getters return 0 or an empty
    // string and the setters do nothing, so a script may keep using a handle after it was pushed.
    bool IsValid() const { return m_box->message != nullptr; }
    int GetType() const { return IsValid() ? m_box->message->type : 0; }
    void SetType(int type)
    {
        if (IsValid())
            m_box->message->type = type;
    }
    // The fixed array is read as a C string, which is why CopyId has to end it with a NUL.
    std::string GetDestName() const { return IsValid() ? m_box->message->destination : ""; }
    void SetDestName(const char* name)
    {
        if (IsValid())
            CopyId(m_box->message->destination, name);
    }
    std::string GetSrcName() const { return IsValid() ? m_box->message->source : ""; }
    void SetSrcName(const char* name)
    {
        if (IsValid())
            CopyId(m_box->message->source, name);
    }
    unsigned GetSize() const { return IsValid() ? m_box->message->bodyLength : 0; }
    // The body up to its first zero byte or its length.
    std::string GetData() const
    {
        if (!IsValid() || m_box->message->body == nullptr)
            return std::string();
        const char* body = reinterpret_cast<const char*>(m_box->message->body.get());
        // The length bound is needed because a body need not end in a zero byte. A five-byte body
        // "ab", zero, "cd" yields "ab", although GetSize still reports 5.
        return std::string(body, strnlen(body, m_box->message->bodyLength));
    }
    // nil data with size 0 empties the body; otherwise size bytes, the data's first and
    // zeros after them.
    void SetDataAndSize(const luabind::object& data, int size)
    {
        if (!IsValid())
            return;
        KRTNetMessage& m = *m_box->message;
        // The type test accepts real Lua strings only: a number is not converted and empties the
        // body just as nil does, whatever the size.
        if (size <= 0 || luabind::type(data) != LUA_TSTRING)
        {
            m.SetBody(nullptr, 0);
            return;
        }
        const std::string text = luabind::object_cast<std::string>(data);
        // The buffer starts as zeros and is then overwritten by equally many characters, so its
        // length stays at size. "abc" with size 5 becomes "abc" and two zero bytes; with size 2 it
        // becomes "ab".
        std::string bytes(static_cast<size_t>(size), '\0');
        bytes.replace(0, std::min(text.size(), bytes.size()), text, 0,
                      std::min(text.size(), bytes.size()));
        m.SetBody(bytes.data(), static_cast<uint32_t>(bytes.size()));
    }
    // Resets the message in the shared box, so the copies see it too; a second call finds null and
    // does nothing.
    void Release() { m_box->message.reset(); }
    // Hands the message over; the handle and its copies turn invalid.
    KRTNetMessagePtr Take() { return std::move(m_box->message); }

private:
    // The extra level is what lets copies go invalid together: they share the box, and emptying it
    // is visible through each of them. Sharing the message pointer directly would only clear the
    // handle that was released.
    struct Box
    {
        KRTNetMessagePtr message;
    };
    // At most 63 characters and the NUL.
    static void CopyId(char (&id)[KRTNetMessage::kIdSize], const char* text)
    {
        // The scan stops one short of the array size, which leaves room for the NUL: a name of 70
        // characters is cut to 63 and the NUL goes to index 63. A null text counts as empty.
        const size_t n = text != nullptr ? strnlen(text, KRTNetMessage::kIdSize - 1) : 0;
        // Skips the copy for a null text, since memcpy must not be given a null pointer.
        if (n > 0)
            std::memcpy(id, text, n);
        id[n] = '\0';
    }
    std::shared_ptr<Box> m_box;
};

namespace
{
// The single way from these bindings to the network layer. It installs the layer on first use, so
// whichever network function a script calls first triggers it; later calls find it installed and
// just return the instance.
CKRTNetworkLayer& Layer()
{
    // Scripts and the runtime must drain one source.
    if (!VornEngine::IsKRTNetworkLayerInstalled())
    {
        VornEngine::IEngineAppInterface* app = VornEngine::GetEngineApp();
        // The path to the local settings comes through the command line parameter "local" when
        // there is an engine app; without one the fixed path is used.
        VornEngine::InstallKRTNetworkLayer(
            app != nullptr ? app->GetAppCommandLineByParam("local", "config/local.ini")
                           : "config/local.ini");
    }
    return *CKRTNetworkLayer::GetInstance();
}

// Building a std::string from a null pointer is undefined, so null becomes an empty string here.
// Used where text is joined or stored.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

void EnableNetwork(bool on, const char* name, const char* password)
{
    // Called only for its side effect: the layer has to be installed before the runtime switches
    // the network on.
    Layer();
    VornEngine::CKRTRuntime::GetInstance().EnableNetwork(on, name, password);
}

// Like the other queries below, this installs the layer if there is none yet, so even asking for
// the state has that effect.
bool IsNetworkLayerRunning()
{
    return Layer().IsNetworkLayerRunning();
}
void Restart()
{
    Layer().Restart();
}
std::string GetLocalIP()
{
    return Layer().GetLocalIP();
}
int GetLocalNerveCenterPort()
{
    return Layer().GetLocalNerveCenterPort();
}
int GetLocalNerveReceptorPort()
{
    return Layer().GetLocalNerveReceptorPort();
}
std::string GetLocalNerveCenterName()
{
    return Layer().GetLocalNerveCenterName();
}
std::string GetLocalNerveReceptorAccountName()
{
    return Layer().GetLocalNerveReceptorAccountName();
}
std::string GetLocalNerveReceptorConnectWorldName()
{
    return Layer().GetLocalNerveReceptorConnectWorldName();
}

void SetNerveCenterAddress(const char* text)
{
    KRTNetAddress address;
    // Text that does not parse is dropped without a message, and the layer keeps the address it
    // had. The script gets no result either way.
    if (VornEngine::ParseNetAddress(text, address))
        Layer().SetNerveCenterAddress(address);
}

void SetNerveReceptorAddress(const char* text)
{
    KRTNetAddress address;
    // Same rule as for the center address: only a parsed address reaches the layer.
    if (VornEngine::ParseNetAddress(text, address))
        Layer().SetNerveReceptorAddress(address);
}

void ConnectToCenter(const char* world)
{
    CKRTNetworkLayer& layer = Layer();
    // A non-empty world name means that a login is already in place. A second request is then
    // logged and dropped, so a script has to close the present connection before it can ask for
    // another world.
    if (!layer.GetLocalNerveReceptorConnectWorldName().empty())
    {
        VornEngine::OutputLog("Already login to world: %s\r\n",
                              layer.GetLocalNerveReceptorConnectWorldName().c_str());
        return;
    }
    auto message = std::make_unique<KRTNetMessage>();
    message->type = VornEngine::KRT_MSG_CONNECT_REQUEST;
    // The "@" in front marks the world as destination: "lobby" is sent to "@lobby". The temporary
    // string lives until the end of this statement, so its pointer is valid throughout the call.
    message->SetDestination(("@" + Text(world)).c_str(), false, nullptr);
    // Ownership of the message moves to the layer. The function does not wait for an answer; a
    // script can watch GetLocalNerveReceptorConnectWorldName to see whether the login took place.
    layer.SendMessage(std::move(message), 0, 2, 3);
}

void CloseConnection(const char* user)
{
    Layer().CloseConnection(user);
}
void AddToBanList(const char* ip, int milliseconds)
{
    // Negative times become 0 before the cast. Without the test, -1 would turn into 4294967295
    // milliseconds, about 49 days.
    Layer().AddToBanList(ip, milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0);
}
void RemoveFromBanList(const char* ip)
{
    Layer().RemoveFromBanList(ip);
}
void ClearBanList()
{
    Layer().ClearBanList();
}
bool IsBanned(const char* ip)
{
    return Layer().IsBanned(ip);
}
std::string GetUserIP(const char* user)
{
    return Layer().GetUserIP(user).GetIP();
}
void SetMaximumIncomingConnections(int n)
{
    Layer().SetMaximumIncomingConnections(n);
}
int GetMaximumIncomingConnections()
{
    return Layer().GetMaximumIncomingConnections();
}
void SetTimeoutTime(int milliseconds, const char* user)
{
    // The same clamp as in AddToBanList keeps a negative time from becoming a huge unsigned one.
    Layer().SetTimeoutTime(milliseconds > 0 ? static_cast<uint32_t>(milliseconds) : 0, user);
}
std::string GetInternalID()
{
    return Layer().GetInternalID().ToString();
}

std::string GetExternalID(const char* text)
{
    KRTNetAddress target;
    // An address that does not parse gives an empty string, and the layer is not asked.
    if (!VornEngine::ParseNetAddress(text, target))
        return std::string();
    return Layer().GetExternalID(target).GetIP();
}

void GetConnectionList(const luabind::object& table)
{
    // Anything but a table is ignored before the layer is touched.
    if (luabind::type(table) != LUA_TTABLE)
        return;
    CKRTNetworkLayer& layer = Layer();
    std::vector<std::string> users;
    layer.GetConnectedUsers(users);
    // Fills the caller's table in place, with the user name as key and the IP text as value.
    // Entries already there are not removed, so a script that reuses a table keeps users who have
    // since left; a fresh table avoids that.
    for (const std::string& user : users)
        table[user] = layer.GetUserIP(user.c_str()).GetIP();
}

// The statistics keys; those the transport does not count read 0. The two per-priority keys
// hold tables of four numbers, priority 0 (highest) first.
void FillStatistics(const VornEngine::KRTNetStatistics& s, luabind::object& t)
{
    // The two nested tables have to be created in the same Lua state that owns the caller's table.
    lua_State* L = t.interpreter();
    // Scripts read these keys by their exact spelling. Writing 0 instead of leaving them out lets
    // a script do arithmetic on them without meeting nil.
    for (const char* zero :
         {"acknowlegementBitsSent", "acknowlegementsPending", "acknowlegementsReceived",
          "acknowlegementsSent", "bitsWithBadCRCReceived", "duplicateAcknowlegementsReceived",
          "duplicateMessagesReceived", "invalidMessagesReceived", "encryptionBitsSent",
          "messageDataBitsResent", "messagesTotalBitsResent", "totalSplits",
          "sequencedMessagesInOrder", "sequencedMessagesOutOfOrder", "orderedMessagesInOrder",
          "orderedMessagesOutOfOrder"})
        t[zero] = 0;
    t["bandwidthExceeded"] = false;
    t["bitsPerSecond"] = s.bitsPerSecond;
    // Bytes are turned into bits, so 1500 bytes read as 12000. The wide counters go to Lua as
    // doubles, which hold whole numbers exactly up to 2^53.
    t["bitsReceived"] = static_cast<double>(s.bytesReceived * 8);
    t["connectionStartTime"] = static_cast<double>(s.connectionStartTime);
    t["totalBitsSent"] = static_cast<double>(s.bytesSent * 8);
    t["internalOutputQueueSize"] = static_cast<double>(s.internalOutputQueueSize);
    t["messagesReceived"] = static_cast<double>(s.messagesReceived);
    t["packetsReceived"] = static_cast<double>(s.messagesReceived);
    t["packetsSent"] = static_cast<double>(s.packetsSent);
    luabind::object bits = luabind::newtable(L), messages = luabind::newtable(L);
    for (int i = 0; i < 4; ++i)
    {
        // Lua arrays start at 1, so priority 0 lands at index 1 and priority 3 at index 4.
        bits[i + 1] = static_cast<double>(s.bitsSentByPriority[i]);
        messages[i + 1] = static_cast<double>(s.messagesSentByPriority[i]);
    }
    t["messageDataBitsSent"] = bits;
    t["messagesSent"] = messages;
}

void GetStatistics(const char* user, luabind::object table)
{
    VornEngine::KRTNetStatistics s;
    // The table test comes first, so the layer is not queried without a place for the answer. If
    // the layer has no statistics for the user, the table stays as it was. The object is passed by
    // value but refers to the script's own table, so the script sees the new fields.
    if (luabind::type(table) == LUA_TTABLE && Layer().GetCenterStatistics(user, s))
        FillStatistics(s, table);
}

void GetReceptorStatistics(const char* user, luabind::object table)
{
    VornEngine::KRTNetStatistics s;
    // Works like GetStatistics, with the figures taken from the receptor side; the keys are the
    // same because both use FillStatistics.
    if (luabind::type(table) == LUA_TTABLE && Layer().GetReceptorStatistics(user, s))
        FillStatistics(s, table);
}

luabind::object TextOrNil(lua_State* L, const std::string& text)
{
    // A default-constructed object reaches Lua as nil, so a script can test the result directly;
    // an empty string would count as true in Lua.
    if (text.empty())
        return luabind::object();
    return luabind::object(L, text);
}

// luabind supplies the lua_State itself, so a script passes only the user and the verbosity.
luabind::object GetStatisticsAsString(lua_State* L, const char* user, int verbosity)
{
    return TextOrNil(L, Layer().GetCenterStatisticsText(user, verbosity));
}

luabind::object GetReceptorStatisticsAsString(lua_State* L, const char* user, int verbosity)
{
    return TextOrNil(L, Layer().GetReceptorStatisticsText(user, verbosity));
}

int AddNamespaceRecord(const char* name, const char* ip, int port)
{
    VornEngine::CKRTAddressBook& book = Layer().GetNameSpaceBindingDB();
    // Removing first makes the call a replacement, so the new address does not compete with an
    // older binding of the same name. The result is ignored, since the name may well be new.
    book.RemoveCenterAddressBinding(name);
    return book.AddCenterAddressBinding(name, ip, port);
}

bool RemoveNamespaceRecord(const char* name)
{
    return Layer().GetNameSpaceBindingDB().RemoveCenterAddressBinding(name);
}

int InsertAccountRecord(const char* name, const char* password)
{
    VornEngine::KRTAccountRecord record;
    // Null texts are stored as empty strings; the remaining fields of the record keep their
    // defaults.
    record.accountName = Text(name);
    record.password = Text(password);
    return Layer().GetAccountDB().AddAccount(record);
}

bool VerifyAccountRecord(const char* name, const char* password)
{
    return Layer().GetAccountDB().CheckAccountLogin(name, password);
}

void EnableLog(bool on)
{
    Layer().EnableLog(on);
}
bool IsLogEnabled()
{
    return Layer().IsLogEnabled();
}

VornPacket CreateVornPacket()
{
    // Gives the script a handle with a message in it. The Lua constructor VornPacket() makes an
    // empty handle instead, on which the setters have no effect, so packets to be sent start here.
    auto message = std::make_unique<KRTNetMessage>();
    message->type = 0;
    return VornPacket(std::move(message));
}

void DestroyVornPacket(VornPacket& packet)
{
    // Frees the message only. The script's handle object lives on until Lua collects it and simply
    // reports itself invalid.
    packet.Release();
}

VornPacket PopPacket()
{
    KRTNetMessagePtr message = Layer().GetNextMessage();
    // With no message waiting the script gets an invalid handle, not nil, so a polling loop has to
    // test IsValid.
    return message ? VornPacket(std::move(message)) : VornPacket();
}

void PushPacket(VornPacket& packet)
{
    // Take empties the handle before the send, so pushing the same packet twice, or pushing a copy
    // of it, sends it once. An invalid packet is ignored without reaching the layer.
    if (KRTNetMessagePtr message = packet.Take())
        Layer().SendMessage(std::move(message), 0, 2, 3);
}
} // namespace

void RegisterNetworkApi(lua_State* L)
{
    using luabind::class_;
    using luabind::constructor;
    using luabind::def;
    // Registration does not call Layer(), so preparing a state does not install the network layer;
    // the first network call from a script does. The bindings keep no data per state, so scripts
    // in different states work on the same layer.
    luabind::module(
        L)[luabind::namespace_("VornNetwork")
               [def("EnableNetwork", &EnableNetwork),                     // (on, name, password)
                def("IsNetworkLayerRunning", &IsNetworkLayerRunning),     // () -> bool
                def("Restart", &Restart), def("GetLocalIP", &GetLocalIP), // () -> "127.0.0.1"
                def("GetLocalNerveCenterPort", &GetLocalNerveCenterPort),
                def("GetLocalNerveReceptorPort", &GetLocalNerveReceptorPort),
                def("GetLocalNerveCenterName", &GetLocalNerveCenterName),
                def("GetLocalNerveReceptorAccountName", &GetLocalNerveReceptorAccountName),
                def("GetLocalNerveReceptorConnectWorldName",
                    &GetLocalNerveReceptorConnectWorldName),
                def("SetNerveCenterAddress", &SetNerveCenterAddress), // ("ip:port")
                def("SetNerveReceptorAddress", &SetNerveReceptorAddress),
                def("ConnectToCenter", &ConnectToCenter),     // (world)
                def("CloseConnection", &CloseConnection),     // (user)
                def("AddToBanList", &AddToBanList),           // (ip, milliseconds)
                def("RemoveFromBanList", &RemoveFromBanList), // (ip)
                def("ClearBanList", &ClearBanList), def("IsBanned", &IsBanned), // (ip) -> bool
                def("GetUserIP", &GetUserIP),                                   // (user) -> ip text
                def("SetMaximumIncomingConnections", &SetMaximumIncomingConnections),
                def("GetMaximumIncomingConnections", &GetMaximumIncomingConnections),
                def("SetTimeoutTime", &SetTimeoutTime),       // (milliseconds, user)
                def("GetInternalID", &GetInternalID),         // () -> "ip:port"
                def("GetExternalID", &GetExternalID),         // (address) -> ip text
                def("GetConnectionList", &GetConnectionList), // (table)
                def("GetStatistics", &GetStatistics),         // (user, table)
                def("GetReceptorStatistics", &GetReceptorStatistics),
                def("GetStatisticsAsString", &GetStatisticsAsString), // (user, n)
                def("GetReceptorStatisticsAsString", &GetReceptorStatisticsAsString),
                def("AddNamespaceRecord", &AddNamespaceRecord),       // (name, ip, port)
                def("RemoveNamespaceRecord", &RemoveNamespaceRecord), // (name)
                def("InsertAccountRecord", &InsertAccountRecord),     // (name, password)
                def("VerifyAccountRecord", &VerifyAccountRecord),     // (name, password)
                def("EnableLog", &EnableLog), def("IsLogEnabled", &IsLogEnabled),
                def("CreateVornPacket", &CreateVornPacket),   // () -> VornPacket
                def("DestroyVornPacket", &DestroyVornPacket), // (packet)
                def("PopPacket", &PopPacket),                 // () -> VornPacket
                def("PushPacket", &PushPacket),               // (packet)
                class_<VornPacket>("VornPacket")
                    .def(constructor<>())
                    .def("IsValid", &VornPacket::IsValid)
                    .def("GetType", &VornPacket::GetType)
                    .def("SetType", &VornPacket::SetType)
                    .def("GetDestName", &VornPacket::GetDestName)
                    .def("SetDestName", &VornPacket::SetDestName)
                    .def("GetSrcName", &VornPacket::GetSrcName)
                    .def("SetSrcName", &VornPacket::SetSrcName)
                    .def("GetData", &VornPacket::GetData)
                    .def("SetDataAndSize", &VornPacket::SetDataAndSize)
                    .def("Release", &VornPacket::Release)]];
}

} // namespace VornScripting
