/*
 * Runs HTTP POSTs and downloads through one shared curl multi handle. Post and AsyncDownload each
 * build a Request, add its easy handle to the multi handle and then store it in m_requests;
 * FrameMove has to be called repeatedly to move the transfers on, and passes a finished request to
 * Finish, which hands the outcome to script code. Download stands apart: it uses its own easy
 * handle, blocks the caller and reports through its return value.
 */
#include "krt/webservice/CKRTWebService.h"

#include <cstdio>
#include <curl/curl.h>

#include "core/files/DiskFiles.h"
#include "krt/runtime/CKRTRuntime.h"
#include "krt/runtime/KRTScriptFile.h"
#include "krt/scode/SCodeSerializer.h"
#include "platform/log/OutputLog.h"

namespace VornEngine
{

// Owns what one transfer needs. libcurl keeps raw pointers into body, answer and out, so the
// object lives behind a unique_ptr and keeps its address when m_requests grows or shifts. Once its
// easy handle has been added, the handle must be removed from the multi handle before the Request
// is destroyed.
struct CKRTWebService::Request
{
    CURL* easy = nullptr;
    std::string url;
    std::string body;
    std::string callbackCode;
    std::string answer;
    bool overflow = false;
    // Downloads only.
    bool download = false;
    std::string file;
    std::string callbackFile;
    std::string code;
    std::FILE* out = nullptr;

    ~Request()
    {
        if (out != nullptr)
            std::fclose(out);
        if (easy != nullptr)
            curl_easy_cleanup(easy);
    }
};

namespace
{
size_t WriteAnswer(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<std::string*>(user);
    size_t n = size * count;
    // Returning a count other than n makes libcurl abort the transfer with a write error, which
    // later reaches Finish as ok=false. An answer of exactly kMaxAnswer bytes still passes.
    if (answer->size() + n > CKRTWebService::kMaxAnswer)
        return 0;
    answer->append(data, n);
    return n;
}

size_t WriteFile(char* data, size_t size, size_t count, void* user)
{
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

// Downloads land under the working folder: no absolute path, no "..", no ':'.
bool IsSafeRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // Checks one path component at a time, with either slash as separator: "a/../b" is refused at
    // its second component, while "a..b" passes because it is not exactly "..".
    while (start <= path.size())
    {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

CURL* NewEasy(const std::string& url)
{
    CURL* easy = curl_easy_init();
    if (easy == nullptr)
        return nullptr;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 10L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, 60L);
    return easy;
}

// libcurl is set up once and never torn down: transfers may end while statics are destroyed.
struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
} // namespace

CKRTWebService::CKRTWebService()
{
    static CurlGlobal global;
    m_multi = curl_multi_init();
}

CKRTWebService::~CKRTWebService()
{
    // Handles are detached first, then the requests free their easy handles, and the multi handle
    // goes last, the order libcurl asks for.
    for (auto& request : m_requests)
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), request->easy);
    m_requests.clear();
    if (m_multi != nullptr)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

bool CKRTWebService::Post(const std::string& url, const std::string& body,
                          const std::string& callbackCode)
{
    if (m_multi == nullptr)
        return false;
    auto request = std::make_unique<Request>();
    request->easy = NewEasy(url);
    if (request->easy == nullptr)
        return false;
    request->url = url;
    request->body = body;
    request->callbackCode = callbackCode;
    CURL* easy = request->easy;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // libcurl does not copy this buffer, so it must point into the Request and not at the caller's
    // body; the explicit size lets a body contain NUL bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->body.data());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteAnswer);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request->answer);
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), easy) != CURLM_OK)
        return false;
    m_requests.push_back(std::move(request));
    return true;
}

void CKRTWebService::AsyncDownload(const char* url, const char* file, const char* callbackFile,
                                   const char* code)
{
    if (url == nullptr || file == nullptr || m_multi == nullptr)
        return;
    if (!IsSafeRelativePath(file))
    {
        LogWithText("Security Alert: a download may only write under the working folder: ", file,
                    "\r\n");
        return;
    }
    auto request = std::make_unique<Request>();
    request->easy = NewEasy(url);
    request->out = VornEngine::DiskFiles::OpenConfinedStream(file, false, "download");
    if (request->easy == nullptr || request->out == nullptr)
        return;
    request->download = true;
    request->url = url;
    request->file = file;
    request->callbackFile = callbackFile != nullptr ? callbackFile : "";
    request->code = code != nullptr ? code : "";
    curl_easy_setopt(request->easy, CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(request->easy, CURLOPT_WRITEDATA, request->out);
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), request->easy) != CURLM_OK)
        return;
    m_requests.push_back(std::move(request));
}

void CKRTWebService::CancelDownload(const char* url)
{
    if (url == nullptr)
        return;
    for (auto it = m_requests.begin(); it != m_requests.end();)
    {
        // A dropped download gets no callback, and a POST to the same address goes on. Erasing the
        // Request closes its file.
        if ((*it)->download && (*it)->url == url)
        {
            curl_multi_remove_handle(static_cast<CURLM*>(m_multi), (*it)->easy);
            it = m_requests.erase(it);
        }
        else
            ++it;
    }
}

int CKRTWebService::Download(const char* url, const char* file, const char*, const char*)
{
    if (url == nullptr || file == nullptr)
        return 0;
    if (!IsSafeRelativePath(file))
    {
        LogWithText("Security Alert: a download may only write under the working folder: ", file,
                    "\r\n");
        return 0;
    }
    CURL* easy = NewEasy(url);
    if (easy == nullptr)
        return 0;
    // The data goes to a side file that takes the final name after a complete transfer, so a
    // failed one does not leave a partial file under that name.
    std::string temp = std::string(file) + ".part";
    std::FILE* out = VornEngine::DiskFiles::OpenConfinedStream(temp, false, "download");
    if (out == nullptr)
    {
        curl_easy_cleanup(easy);
        return 0;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, out);
    // Makes an HTTP status of 400 or more a failed result, so an error page is not saved as the
    // file.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    CURLcode result = curl_easy_perform(easy);
    curl_easy_cleanup(easy);
    bool closed = std::fclose(out) == 0;
    if (result != CURLE_OK || !closed || std::rename(temp.c_str(), file) != 0)
    {
        std::remove(temp.c_str());
        return 0;
    }
    return 1;
}

size_t CKRTWebService::PendingCount() const
{
    return m_requests.size();
}

void CKRTWebService::FrameMove()
{
    if (m_multi == nullptr || m_requests.empty())
        return;
    CURLM* multi = static_cast<CURLM*>(m_multi);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left))
    {
        if (msg->msg != CURLMSG_DONE)
            continue;
        for (auto it = m_requests.begin(); it != m_requests.end(); ++it)
        {
            if ((*it)->easy != msg->easy_handle)
                continue;
            long status = 0;
            curl_easy_getinfo((*it)->easy, CURLINFO_RESPONSE_CODE, &status);
            // A transfer can succeed while the server refuses: a 404 gives CURLE_OK but ok=false.
            bool ok = msg->data.result == CURLE_OK && status >= 200 && status < 300;
            // The request leaves m_requests before Finish runs script, which may start or cancel
            // transfers and so change the vector. Status and result are read earlier because msg
            // is invalid once the handle is removed.
            std::unique_ptr<Request> request = std::move(*it);
            m_requests.erase(it);
            curl_multi_remove_handle(multi, request->easy);
            Finish(*request, ok);
            break;
        }
    }
}

void CKRTWebService::Finish(Request& request, bool ok)
{
    CKRTRuntime& runtime = CKRTRuntime::GetInstance();
    if (request.download)
    {
        if (request.out != nullptr)
        {
            // fclose comes first in the condition so that it runs for failed transfers too; a
            // flush error turns ok false. The file is closed before the callback is activated, and
            // the null keeps the destructor from closing it twice.
            ok = std::fclose(request.out) == 0 && ok;
            request.out = nullptr;
        }
        if (request.callbackFile.empty())
            return;
        std::string code = "msg={url=" + QuoteSCodeString(request.url) +
                           ",file=" + QuoteSCodeString(request.file) +
                           ",ok=" + (ok ? "true" : "false") + "};" + request.code;
        runtime.Activate(request.callbackFile, code);
        return;
    }
    if (!ok)
    {
        LogWithText("error: the web service request failed: ", request.url, "\r\n");
    }
    // msg and msgerror are set in a chunk of their own before the callback code runs. An answer of
    // hi gives msg="hi";msgerror=nil; and quoting keeps the answer a string whatever it contains.
    std::string answer =
        ok ? "msg=" + QuoteSCodeString(request.answer) + ";msgerror=nil;" : "msg=nil;msgerror=1;";
    runtime.DoString(nullptr, answer.data(), answer.size());
    if (!request.callbackCode.empty())
        runtime.DoString(nullptr, request.callbackCode.data(), request.callbackCode.size());
}

} // namespace VornEngine
