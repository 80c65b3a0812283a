/*
 * Keeps the program's one OLE handler, which links appendix nodes to the items of its document.
 * Nodes and items are matched by formUid and appendixId. Opening an item starts a timer whose
 * ticks take changes back from the copies, and the timer stops once no item is running. active_
 * gates most operations: Close clears it and drops the document, and Init, which Reset also calls,
 * sets it again.
 */
#include "windows/forms/ole/olehandler.h"

#include "closing/forms/tree/bilagetree.h"
#include "framework/messages/appmessages.h"
#include "framework/values/format.h"
#include "platform/appfw/winapp.h"
#include "platform/appfw/wnd.h"
#include "platform/base/drives.h"
#include "platform/ui/message.h"
#include "windows/forms/ole/oleexdoc.h"
#include "windows/forms/ole/oleinsertdlg.h"
#include "windows/forms/ole/oleopener.h"

namespace {

std::unique_ptr<COLEHandler>& HandlerSlot() {
  static std::unique_ptr<COLEHandler> handler;
  return handler;
}

// The callback gets no pointer to the handler, so it fetches the shared one.
void OnWatchTimer(HWND, UINT, UINT_PTR, DWORD) { GetOleHandler().WatchCopies(); }

HWND MainWindow() {
  CWnd* main = AfxGetMainWnd();
  return main ? main->m_hWnd : nullptr;
}

}  // namespace

COLEHandler& GetOleHandler() {
  std::unique_ptr<COLEHandler>& handler = HandlerSlot();
  if (!handler) handler = std::make_unique<COLEHandler>();
  if (!handler->IsInitialised()) handler->Init();
  return *handler;
}

// Our documents need nothing of the system to be set up: the handler starts active.
COLEHandler::COLEHandler() : active_(true) {}

COLEHandler::~COLEHandler() { Close(); }

void COLEHandler::Init() {
  initialised_ = true;
  // An existing document is kept, so running Init again loses no items.
  if (!document_) document_ = std::make_unique<COLEExDoc>();
  active_ = true;
}

COLEExDoc& COLEHandler::GetDocument() {
  if (!document_) document_ = std::make_unique<COLEExDoc>();
  return *document_;
}

// More than a query: the copies are read back first, so that changes saved in another program
// count too.
bool COLEHandler::IsModified() {
  if (!active_ || !document_) return false;
  document_->UpdateModifiedFlag();
  return document_->IsModified();
}

// On an active handler this drops the items and their copies and leaves an empty document; the
// file is read only by Load.
void COLEHandler::Reset() {
  CloseIfActive();
  Init();
}

void COLEHandler::Close() {
  // The watch ends first, so that it does not outlive the document it looks after.
  StopWatch();
  if (active_ && document_) {
    document_->OnCloseDocument();
    document_.reset();
  }
  active_ = false;
}

bool COLEHandler::CloseIfActive() {
  if (!active_) return false;
  Close();
  return true;
}

// False means only that the handler is inactive; a cancelled dialog or an unreadable file still
// answers true.
bool COLEHandler::CreateItem(CBilageNodeInfo* node) {
  if (!active_) return false;
  COLEExCntrItem* item = InsertObject();
  if (!item) return true;
  // The id must be set before Activate, which finds the item by it and names the copy's folder
  // after it.
  if (node) item->appendixId = uint32_t(node->formUid);
  Activate(node);
  return true;
}

COLEExCntrItem* COLEHandler::InsertObject() {
  if (!active_) return nullptr;
  COleInsertChoice choice;
  if (!RunOleInsertDialog(choice)) return nullptr;
  auto item = std::make_unique<COLEExCntrItem>();
  if (!FillInsertedItem(choice, *item)) {
    ShowWarning(Format("Kan ej läsa '%s'.", PathAsUserKnowsIt(choice.path)));
    return nullptr;
  }
  // The item joins the document only once it is filled. The returned pointer is borrowed; the
  // document owns the item.
  return &GetDocument().AddItem(std::move(item));
}

// The answer is 0 on every path; a failure to open reaches the user only as the warning.
int COLEHandler::Activate(CBilageNodeInfo* node) {
  COLEExCntrItem* item = active_ ? FindItem(node) : nullptr;
  if (!item) return 0;
  // Changes in a copy already out are taken back before it is handed over again.
  GetDocument().UpdateModifiedFlag();
  StartWatch();
  if (!item->OpenInServer()) {
    // The watch was started before the opening, so a failure stops it again, unless another item's
    // copy still needs it.
    if (!GetDocument().HasRunningItems()) StopWatch();
    ShowWarning(Format("Kan ej öppna OLE-bilagan '%s'.", item->fileName));
  }
  return 0;
}

// An active handler answers true even when the node has no item.
bool COLEHandler::DeleteItem(CBilageNodeInfo* node) {
  if (!active_) return false;
  if (COLEExCntrItem* item = FindItem(node)) GetDocument().RemoveItem(item);
  if (!GetDocument().HasRunningItems()) StopWatch();
  return true;
}

COLEExCntrItem* COLEHandler::FindItem(const CBilageNodeInfo* node) {
  if (!active_ || !node || !document_) return nullptr;
  // The first item with the node's id wins.
  for (const auto& item : document_->GetItems())
    if (item->appendixId == uint32_t(node->formUid)) return item.get();
  return nullptr;
}

bool COLEHandler::Save() { return active_ && GetDocument().SaveFile(); }

bool COLEHandler::Load() { return active_ && GetDocument().LoadFile(); }

void COLEHandler::WatchCopies() {
  ReapDesktopOpeners();
  // An item counts as running until its copy is dropped, not until the other program ends, so the
  // ticks go on that long.
  if (!document_ || !document_->HasRunningItems()) {
    StopWatch();
    return;
  }
  document_->UpdateModifiedFlag();
}

void COLEHandler::StartWatch() {
  // One timer serves all items; a nonzero watchTimer_ marks it as started, and StopWatch needs the
  // value to end it.
  if (watchTimer_) return;
  watchTimer_ = SetTimer(MainWindow(), kOleWatchTimerId, kOleWatchInterval, &OnWatchTimer);
}

void COLEHandler::StopWatch() {
  if (!watchTimer_) return;
  KillTimer(MainWindow(), watchTimer_);
  watchTimer_ = 0;
}
