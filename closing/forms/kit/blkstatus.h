#pragma once
// The work status of an appendix or a report heading: none, finished ("Klar") or changed after finished
// ("Ändrad"). CBlkStatus is the appendix's own kind: it tells its appendix of every change, so that the appendix
// is marked modified and its status text follows.

class CBlkData2;

class CStatus {
 public:
  enum State : int { kNone = 0, kFinished = 1, kChanged = 2 };

  virtual ~CStatus() = default;
  virtual void Clear() { state_ = kNone; }
  virtual void SetFinished() { state_ = kFinished; }
  virtual void SetChanged() { state_ = kChanged; }

  int GetState() const { return state_; }
  // As stored; nobody is told.
  void SetState(int state) { state_ = state; }
  bool IsFinished() const { return state_ == kFinished; }
  bool IsChanged() const { return state_ == kChanged; }
  // None or changed becomes finished, finished becomes none; any other value stays.
  void ToggleDone();

 protected:
  int state_ = kNone;
};

class CBlkStatus : public CStatus {
 public:
  explicit CBlkStatus(CBlkData2* owner) : owner_(owner) {}
  void Clear() override;
  // An appendix already finished is only marked modified: it is not told again that it was finished.
  void SetFinished() override;
  void SetChanged() override;

 private:
  CBlkData2* owner_;
};
