#include "platform/appfw/document.h"

#include <algorithm>

#include "platform/appfw/frame.h"
#include "platform/appfw/view.h"
#include "platform/base/resources.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocument::~CDocument() {
  for (CView* view : m_views) view->m_pDocument = nullptr;
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
  m_views.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_views.begin(), m_views.end(), view);
  if (it == m_views.end()) return;
  m_views.erase(it);
  view->m_pDocument = nullptr;
  if (m_views.empty() && m_bAutoDelete && !m_bClosing) OnCloseDocument();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  for (CView* view : m_views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

void CDocument::SetTitle(const char* title) {
  m_strTitle = title ? title : "";
  for (CView* view : m_views)
    if (CFrameWnd* frame = view->GetParentFrame()) frame->OnUpdateFrameTitle(TRUE);
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::Serialize(CArchive&) {}
void CDocument::DeleteContents() {}
BOOL CDocument::SaveModified() { return TRUE; }

BOOL CDocument::CanCloseFrame(CFrameWnd* frame) {
  for (CView* view : m_views)
    if (view->GetParentFrame() != frame) return TRUE;  // another frame still shows the document
  return !m_bModified || SaveModified();
}

void CDocument::OnCloseDocument() {
  m_bClosing = TRUE;  // the views that go with their frames do not close the document again
  const std::vector<CView*> views = m_views;
  for (CView* view : views)
    if (CFrameWnd* frame = view->GetParentFrame(); frame && frame->m_hWnd) frame->DestroyWindow();
  m_bClosing = FALSE;
  DeleteContents();
  if (m_pDocTemplate && m_bAutoDelete) m_pDocTemplate->RemoveDocument(this);  // deletes this document
}

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocTemplate::~CDocTemplate() {
  const std::vector<CDocument*> docs = m_docs;
  m_docs.clear();
  for (CDocument* doc : docs) {
    doc->m_pDocTemplate = nullptr;
    if (doc->m_bAutoDelete) delete doc;
  }
}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* object = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(object);
  if (!doc) {
    delete object;
    return nullptr;
  }
  doc->m_pDocTemplate = this;
  m_docs.push_back(doc);
  return doc;
}

void CDocTemplate::RemoveDocument(CDocument* doc) {
  auto it = std::find(m_docs.begin(), m_docs.end(), doc);
  if (it == m_docs.end()) return;
  m_docs.erase(it);
  doc->m_pDocTemplate = nullptr;
  if (doc->m_bAutoDelete) delete doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*) {
  CObject* object = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(object);
  if (!frame) {
    delete object;
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentDoc = doc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  // A frame that fails to load has destroyed its window, and with it itself.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
  if (frame) frame->InitialUpdateFrame(doc, makeVisible);
}

CDocument* CDocTemplate::OpenDocumentFile(const char*, BOOL makeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc) return nullptr;
  const BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;  // the frame's failure must not delete it under us
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (!frame || !doc->OnNewDocument()) {
    if (frame) frame->DestroyWindow();
    RemoveDocument(doc);
    return nullptr;
  }
  CString name;
  if (const char* text = FindStringResource(GetResourceModule(), m_nIDResource)) name = text;
  const int newline = name.Find('\n');
  if (newline >= 0) name = name.Left(newline);
  CString title;
  title.Format("%s%d", name.c_str(), ++m_nUntitledCount);
  doc->SetTitle(title);
  InitialUpdateFrame(frame, doc, makeVisible);
  return doc;
}

BOOL CDocTemplate::SaveAllModified() {
  for (CDocument* doc : m_docs)
    if (doc->IsModified() && !doc->SaveModified()) return FALSE;
  return TRUE;
}

void CDocTemplate::CloseAllDocuments() {
  const std::vector<CDocument*> docs = m_docs;
  for (CDocument* doc : docs) doc->OnCloseDocument();
}
