#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VornEngine
{

// The runtime's web-service client over libcurl. An activation of an "http..." file POSTs the
// activation's code as the body to that address; the answer reaches the registered callback
// code as `msg` holding the answer as a string (never as code), with `msgerror` nil, or
// msg=nil and msgerror=1 on failure. Downloads save an address to a file under the working
// folder. Only http and https are spoken, also across redirects.
class CKRTWebService
{
public:
    CKRTWebService();
    ~CKRTWebService();

    // Starts a POST; false when the request cannot be made.
    bool Post(const std::string& url, const std::string& body, const std::string& callbackCode);
    // Starts a download of url into file; when done, callbackFile is activated with code
    // after "msg={url=...,file=...,ok=true|false};".
    void AsyncDownload(const char* url, const char* file, const char* callbackFile,
                       const char* code);
    void CancelDownload(const char* url);
    // Blocking download; 1 when the file was written, 0 otherwise.
    int Download(const char* url, const char* file, const char* callbackFile, const char* code);

    // Advances the transfers and delivers finished ones. Called by the runtime's pump.
    void FrameMove();
    size_t PendingCount() const;

    // Answers larger than this are cut off as failures.
    static constexpr size_t kMaxAnswer = 16 * 1024 * 1024;

private:
    struct Request;
    void Finish(Request& request, bool ok);

    void* m_multi = nullptr;
    std::vector<std::unique_ptr<Request>> m_requests;
};

} // namespace VornEngine
