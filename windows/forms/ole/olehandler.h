#pragma once
// COLEHandler: the OLE appendices' attached documents of the open closing. It creates, opens, deletes, loads and
// saves them; everyone reaches it through GetOleHandler. While a document is out with the desktop, timer 899 of
// the main window watches its copy and takes the changes back.

#include <cstdint>
#include <memory>

class CBilageNodeInfo;
class COLEExCntrItem;
class COLEExDoc;

// The main window's timer that watches the copies handed to the desktop, and its interval.
inline constexpr uintptr_t kOleWatchTimerId = 899;
inline constexpr unsigned kOleWatchInterval = 500;

class COLEHandler {
 public:
  COLEHandler();
  virtual ~COLEHandler();
  COLEHandler(const COLEHandler&) = delete;
  COLEHandler& operator=(const COLEHandler&) = delete;

  void Init();
  COLEExDoc& GetDocument();
  bool IsModified();
  void Reset();
  void Close();
  bool CloseIfActive();
  bool IsActive() const { return active_; }
  bool IsInitialised() const { return initialised_; }

  // Asks for the node's document and attaches it to the node's appendix, then opens it; false only when the
  // handler is inactive.
  bool CreateItem(CBilageNodeInfo* node);
  // The insert dialog: a new item of the chosen file or empty document, or null when cancelled.
  COLEExCntrItem* InsertObject();
  // Opens the node's document with the desktop; answers 0.
  int Activate(CBilageNodeInfo* node);
  bool DeleteItem(CBilageNodeInfo* node);
  // The first item, in the document's order, of the node's appendix; null without one.
  COLEExCntrItem* FindItem(const CBilageNodeInfo* node);
  bool Save();
  bool Load();

  // One tick of the watch timer: copies that changed are taken back; the timer ends with the last copy.
  void WatchCopies();

 private:
  void StartWatch();
  void StopWatch();

  bool initialised_ = false;
  bool active_ = false;
  std::unique_ptr<COLEExDoc> document_;
  uintptr_t watchTimer_ = 0;
};

// The closing's handler, initialised on first use.
COLEHandler& GetOleHandler();
