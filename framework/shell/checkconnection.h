#pragma once
// CCheckConnectionThread: asks the Internet library on a worker thread whether an address answers, so that the
// window thread can wait for the answer with a time-out (WaitForResult: a first look after 50 ms, then every
// 200 ms), or look for it at those times from a timer and go on meanwhile (LookForResult), and go on without it. The two threads share only the four atomic values below; the done flag is
// written last, so a reader who sees it also sees the answer. After the owner's SignalStop the thread deletes the
// object, also when the probe is still running then.

#include <atomic>
#include <memory>
#include <optional>

#include "framework/shell/workerthread.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CInetLibrary;

inline constexpr DWORD kConnectionFirstLookMs = 50;
inline constexpr DWORD kConnectionPollMs = 200;

class CCheckConnectionThread : public CPThread {
 public:
  CCheckConnectionThread();
  ~CCheckConnectionThread() override;

  void SetUrl(const CString& url) { m_strUrl = url; }
  void SetStartTick(DWORD tick) { m_dwStartTick = tick; }
  // On the window thread: the answer, or false when none came within timeoutMs of the start.
  bool WaitForResult(DWORD timeoutMs);
  // On the window thread, without waiting: the answer once it has come, false once timeoutMs have passed since the
  // start (the check then counts as timed out), nothing while the check still runs within its time.
  std::optional<bool> LookForResult(DWORD timeoutMs);
  bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }
  bool IsTimedOut() const { return m_bTimedOut; }

 protected:
  void Run() override;

 private:
  std::atomic<bool> m_bTimedOut{false};
  std::atomic<DWORD> m_dwStartTick{0};
  std::atomic<bool> m_bDone{false};
  std::atomic<bool> m_bConnected{false};
  CString m_strUrl;
  std::shared_ptr<CInetLibrary> m_hInet;
};
