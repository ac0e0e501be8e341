#pragma once

#include <string>
#include <vector>

#include "platform/net/KRTNetAddress.h"

namespace VornInfoCenter
{
class DBEntity;
class CICRecordSet;
} // namespace VornInfoCenter

namespace VornEngine
{

// The center address book "database/NameSpaceBinding.db": center names to IP and port.
// Opened on first use; every value is bound as a parameter.
class CKRTAddressBook
{
public:
    explicit CKRTAddressBook(std::string path = "database/NameSpaceBinding.db");

    // The new row id, or -1 ("SQL error: %s\n" in the network log).
    int AddCenterAddressBinding(const char* name, const char* ip, int port);
    // The last row of that name (a leading '@' skipped); a row with port 0 is not found.
    bool GetCenterAddressBinding(const char* name, KRTNetAddress& address);
    bool RemoveCenterAddressBinding(const char* name);

private:
    bool Open();
    std::string m_path;
    VornInfoCenter::DBEntity* m_db = nullptr;
};

// An account record as the script API and the center's login check use it.
struct KRTAccountRecord
{
    std::string accountName;
    std::string password; // clear text on the way in; never stored
    std::string ip;
    int port = 0;
    bool isOnline = false;
    std::string offlineMessage;
};

// The accounts "database/Account.db". The Password column holds a salted argon2id digest.
class CKRTAccountStore
{
public:
    explicit CKRTAccountStore(std::string path = "database/Account.db");

    // The new row id, or 0 ("SQL error: %s\n" in the network log).
    int AddAccount(const KRTAccountRecord& record);
    bool CheckAccountLogin(const char* name, const char* password);
    // The stored password digests of a name (none for an unknown name); false on a database
    // error. The slow check of a password against them is CKRTLoginChecker::Verify.
    bool GetPasswordDigests(const char* name, std::vector<std::string>& digests);
    // Accept every login without looking at the table (off unless configured).
    void SetAcceptAllLogins(bool accept) { m_acceptAll = accept; }
    bool GetAcceptAllLogins() const { return m_acceptAll; }

private:
    bool Open();
    std::string m_path;
    VornInfoCenter::DBEntity* m_db = nullptr;
    bool m_acceptAll = false;
};

} // namespace VornEngine
