#pragma once
// CPThread: the framework's worker thread. Its thread runs the object's Run and then waits for the stop event, so
// that the owner decides when the object may go: results that Run leaves in the object can be read after Run has
// finished and before the owner calls SignalStop. After the stop the thread deletes the object, so objects are
// made with new and given to the thread, which owns them from Start on.

#include <cstddef>
#include <memory>

class CPThreadState;

class CPThread {
 public:
  explicit CPThread(bool worker = true);
  virtual ~CPThread();
  CPThread(const CPThread&) = delete;
  CPThread& operator=(const CPThread&) = delete;

  // Creates the stop event and the thread (stack size in bytes, 0 for the default; priority -2 to 2 relative to
  // normal). False when either cannot be made: then no thread runs and the caller still owns the object.
  bool Start(size_t stackSize, int priority);
  // Lets the thread end; it deletes the object afterwards, which the owner must not touch again. Answers 0.
  int SignalStop();

  bool IsWorker() const { return worker_; }
  int GetPriority() const { return priority_; }

 protected:
  // The work, on the thread.
  virtual void Run() {}

 private:
  static void* ThreadProcedure(void* self);

  bool worker_;
  int priority_ = 0;
  std::unique_ptr<CPThreadState> state_;  // the stop event and the thread handle; none before Start
};
