#include "framework/shell/workerthread.h"

#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>

// The stop event (manual reset: once signalled it stays so) and the thread's handle.
class CPThreadState {
 public:
  // Notifies under the lock: the waiting thread deletes the state as soon as it gets the lock.
  void Signal() {
    const std::lock_guard lock(mutex_);
    signalled_ = true;
    condition_.notify_all();
  }
  void Wait() {
    std::unique_lock lock(mutex_);
    condition_.wait(lock, [this] { return signalled_; });
  }

  pthread_t thread{};

 private:
  std::mutex mutex_;
  std::condition_variable condition_;
  bool signalled_ = false;
};

CPThread::CPThread(bool worker) : worker_(worker) {}

CPThread::~CPThread() = default;

void* CPThread::ThreadProcedure(void* self) {
  auto* thread = static_cast<CPThread*>(self);
  thread->Run();
  thread->state_->Wait();
  delete thread;  // the thread owns its object from Start on, as the class library's threads do
  return nullptr;
}

bool CPThread::Start(size_t stackSize, int priority) {
  auto state = std::make_unique<CPThreadState>();
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  bool made = stackSize == 0 || pthread_attr_setstacksize(&attributes, stackSize) == 0;
  made = made && pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0;
  priority_ = priority;
  state_ = std::move(state);
  // The state is in place before the thread runs, so that Run and the wait find it.
  made = made && pthread_create(&state_->thread, &attributes, &CPThread::ThreadProcedure, this) == 0;
  pthread_attr_destroy(&attributes);
  if (!made) state_.reset();
  return made;
}

int CPThread::SignalStop() {
  CPThreadState* state = state_.get();
  if (!state) return 0;
  state->Signal();  // the thread may delete this object from here on
  sched_yield();
  return 0;
}
