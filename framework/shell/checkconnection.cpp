/*
 * Probes an address once on a worker thread while another thread polls for the outcome. Run stamps
 * the start, stores the answer and only then raises the done flag. Without the library or its
 * entry the answer stays false.
 */
#include "framework/shell/checkconnection.h"

#include "framework/shell/inetlibrary.h"
#include "framework/services/debuglog.h"
#include "platform/base/clock.h"

CCheckConnectionThread::CCheckConnectionThread() {
  m_hInet = LoadInetLibrary();
  if (!m_hInet) WriteDebugLog("CCheckConnectionThread::CCheckConnectionThread: Error loading INET.DLL");
  else if (!m_hInet->HasEntry(InetEntry::kGetUrlState))
    WriteDebugLog("CCheckConnectionThread::CCheckConnectionThread: m_pINetGetUrlState == NULL");
}

CCheckConnectionThread::~CCheckConnectionThread() = default;

void CCheckConnectionThread::Run() {
  m_dwStartTick = GetTickCount();
  if (m_hInet && m_hInet->HasEntry(InetEntry::kGetUrlState)) m_bConnected = m_hInet->GetUrlState(m_strUrl) == 1;
  m_bDone.store(true, std::memory_order_release);
}

std::optional<bool> CCheckConnectionThread::LookForResult(DWORD timeoutMs) {
  if (IsDone()) return m_bConnected.load();
  // Unsigned subtraction survives a wrap of the tick count: start 0xFFFFFFF0 and now 0x10 give 32
  // ms.
  if (GetTickCount() - m_dwStartTick > timeoutMs) {
    m_bTimedOut = true;
    return m_bConnected.load();
  }
  return std::nullopt;
}

bool CCheckConnectionThread::WaitForResult(DWORD timeoutMs) {
  Sleep(kConnectionFirstLookMs);
  for (;;) {
    // With a limit of 100 ms the looks come at about 50 and 250 ms, so the time-out is noticed at
    // the second.
    if (const std::optional<bool> answer = LookForResult(timeoutMs)) return *answer;
    Sleep(kConnectionPollMs);
  }
}
