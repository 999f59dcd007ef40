/*
 * Ties client instances, string handles and served names to the lifetime of objects, so that tests
 * release them without clean-up code of their own.
 */
#include "DdeTestSupport.h"

#include <gtest/gtest.h>

namespace winlite::dde::testing {

HDDEDATA IgnoreCallback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

Client::Client(const char* service)
{
    EXPECT_EQ(DdeInitialize(&m_instance, IgnoreCallback, APPCMD_CLIENTONLY, 0), DMLERR_NO_ERROR);
    m_service = DdeCreateStringHandle(m_instance, service, CP_WINANSI);
    EXPECT_NE(m_service, nullptr);
}

Client::~Client()
{
    // The string handle belongs to the instance, so it is released while the instance still
    // exists.
    DdeFreeStringHandle(m_instance, m_service);
    DdeUninitialize(m_instance);
}

bool Client::Execute(const std::string& text, DWORD timeoutMs) const
{
    HCONV conversation = Connect();
    if (!conversation)
        return false;
    const bool accepted = ExecuteIn(conversation, text, timeoutMs);
    DdeDisconnect(conversation);
    return accepted;
}

bool ExecuteIn(HCONV conversation, const std::string& text, DWORD timeoutMs)
{
    // The added one counts the zero byte that c_str() supplies: "[Good()]" goes out as 9 bytes.
    return DdeClientTransaction(reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(text.size() + 1),
                                conversation, nullptr, CF_TEXT, XTYP_EXECUTE, timeoutMs, nullptr) != nullptr;
}

ServerThread::ServerThread(const char* name, std::function<void(DdeService&)> serve)
{
    ServiceError error;
    // Registering here and not in the thread lets a client connect as soon as the constructor
    // returns. On failure no thread starts.
    m_service = DdeService::Register(name, error);
    EXPECT_TRUE(m_service) << error.message;
    if (m_service)
        m_thread = std::thread([this, serve = std::move(serve)] { serve(*m_service); });
}

ServerThread::~ServerThread()
{
    // The thread uses *m_service, so it must have ended before the members are destroyed.
    if (m_thread.joinable())
        m_thread.join();
}

WaitClock::time_point Soon() { return WaitClock::now() + std::chrono::seconds(10); }

}  // namespace winlite::dde::testing
