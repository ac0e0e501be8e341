#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <lua5.2/lua.hpp>
#include <thread>

#include "krt/webservice/CKRTWebService.h"
#include "tests/krt/KrtTestSupport.h"

using namespace VornEngine;

namespace
{
// A loopback HTTP server that answers every POST with a fixed text followed by the body.
class EchoServer
{
public:
    EchoServer()
    {
        VornTest::WriteFile("echo_server.py", R"py(
import http.server, sys
class Echo(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers["Content-Length"]))
        answer = b'"]]; os.exit() --\r\n' + body
        self.send_response(200)
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Echo)
print(server.server_address[1], flush=True)
server.timeout = 20
server.handle_request()
)py");
        m_pipe = popen("python3 echo_server.py", "r");
        if (m_pipe != nullptr && std::fscanf(m_pipe, "%d", &m_port) != 1)
            m_port = 0;
    }
    ~EchoServer()
    {
        if (m_pipe != nullptr)
            pclose(m_pipe);
    }
    int Port() const { return m_port; }

private:
    std::FILE* m_pipe = nullptr;
    int m_port = 0;
};

std::string GlobalString(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    std::string value = lua_isstring(L, -1) ? lua_tostring(L, -1) : "<not a string>";
    lua_pop(L, 1);
    return value;
}
} // namespace

TEST(KrtWebService, AnswerReachesTheCallbackAsAString)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    EchoServer server;
    ASSERT_GT(server.Port(), 0);
    std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/service";
    runtime.RegisterWSCallBack(url, "answer = msg; failed = msgerror");
    runtime.Activate(url, "hello=1");
    for (int i = 0; i < 400 && runtime.GetWebService().PendingCount() > 0; ++i)
    {
        runtime.FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    lua_State* L = runtime.GetMainState();
    EXPECT_EQ(GlobalString(L, "answer"), "\"]]; os.exit() --\r\nhello=1");
    lua_getglobal(L, "failed");
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);
}

TEST(KrtWebService, UnreachableServiceSetsTheErrorAndRunsTheCallback)
{
    CKRTRuntime& runtime = KrtTest::FreshRuntime();
    runtime.UnregisterWSCallBack(nullptr);
    const std::string url = "http://127.0.0.1:1/none";
    runtime.RegisterWSCallBack(url, "failed = msgerror");
    runtime.Activate(url, "x");
    for (int i = 0; i < 400 && runtime.GetWebService().PendingCount() > 0; ++i)
    {
        runtime.FrameMove();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    lua_State* L = runtime.GetMainState();
    lua_getglobal(L, "failed");
    EXPECT_EQ(lua_tointeger(L, -1), 1);
    lua_pop(L, 1);
    EXPECT_NE(KrtTest::Log().find("error: the web service request failed"), std::string::npos);
    // Downloads never write outside the working folder.
    EXPECT_EQ(runtime.Download(url.c_str(), "../x.txt", nullptr, nullptr), 0);
    EXPECT_NE(KrtTest::Log().find("Security Alert: a download may only write under the working"),
              std::string::npos);
}
