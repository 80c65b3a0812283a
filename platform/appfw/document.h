#pragma once
// Documents and document templates: a document keeps its views and its title, answers whether its frames may
// close and takes part in command routing after its views; a multiple-document template pairs a document class
// with a child frame class and a view class and opens new documents in new frames.

#include <memory>
#include <vector>

#include "platform/appfw/cmdtarget.h"
#include "platform/base/cstring.h"

class CArchive;
class CFrameWnd;
class CView;
class CDocTemplate;

class CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
 public:
  CDocument() = default;
  ~CDocument() override;

  void AddView(CView* view);
  void RemoveView(CView* view);  // a document without views closes itself when it asked for that
  const std::vector<CView*>& GetViews() const { return m_views; }
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);

  const CString& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(const char* title);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  virtual BOOL OnNewDocument();
  virtual void Serialize(CArchive& archive);
  // Whether the frame may close: the base agrees unless it is the document's last frame and the document is
  // modified and SaveModified refuses.
  virtual BOOL CanCloseFrame(CFrameWnd* frame);
  virtual BOOL SaveModified();
  // The last view went: the document is deleted by its template.
  virtual void OnCloseDocument();
  virtual void DeleteContents();

  BOOL m_bAutoDelete = TRUE;

 private:
  friend class CDocTemplate;
  std::vector<CView*> m_views;
  CString m_strTitle;
  CDocTemplate* m_pDocTemplate = nullptr;
  BOOL m_bModified = FALSE;
  BOOL m_bClosing = FALSE;
};

class CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
 public:
  CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
               const CRuntimeClass* viewClass);
  ~CDocTemplate() override;

  // A new document in a new frame with a new view; null when one of them cannot be made (nothing is left
  // behind). Path null: a new, empty document titled by the template's name and a number.
  virtual CDocument* OpenDocumentFile(const char* path, BOOL makeVisible = TRUE);
  CDocument* CreateNewDocument();
  CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
  void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);
  // The template's documents, in the order they were opened.
  const std::vector<CDocument*>& GetDocuments() const { return m_docs; }
  void RemoveDocument(CDocument* doc);  // and deletes it when it deletes itself
  BOOL SaveAllModified();
  void CloseAllDocuments();

  UINT m_nIDResource = 0;
  const CRuntimeClass* m_pDocClass = nullptr;
  const CRuntimeClass* m_pFrameClass = nullptr;
  const CRuntimeClass* m_pViewClass = nullptr;

 private:
  std::vector<CDocument*> m_docs;  // owned while m_bAutoDelete
  int m_nUntitledCount = 0;
};

class CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
 public:
  using CDocTemplate::CDocTemplate;
};
