#pragma once
// CCheck: one finding of the closing check, an error or a warning with its texts, the number of the check that
// made it, the string-table id of a suggested action and the way to the place where it can be put right. Its
// subclasses differ only in that way (GoTo); the windows lend the moves through ICheckNavigator. CCheckList holds
// the findings of one run: findings that share a chain key follow the first of them, in the order they came.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "framework/values/date.h"
#include "platform/base/cstring.h"

enum CheckKind : int32_t {
  kCheckError = 1,    // "Fel"
  kCheckWarning = 2,  // "Varning"
};

class CCheck {
 public:
  CCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
         int32_t chainKey, int32_t extra);
  virtual ~CCheck();
  CCheck(const CCheck&) = delete;
  CCheck& operator=(const CCheck&) = delete;

  virtual void GoTo() = 0;
  virtual CString GetReference() const { return reference; }
  virtual CString GetText() const { return text; }
  virtual bool IsHeader() const { return false; }
  // The proposal for the finding: the string-table text of its help-text id, empty when it has none.
  CString GetHelpText() const;

  // Appended behind the last finding of this one's chain.
  void AppendToChain(std::unique_ptr<CCheck> check);
  CCheck* GetNext() const { return next_.get(); }

  CString text;       // group, tab, description
  CString reference;  // reference, tab, detail
  bool done = false;
  CPDate doneDate;
  CString signature;
  int32_t kind = kCheckWarning;
  int32_t helpTextId = -1;
  int32_t chainKey = -1;
  int32_t extra = -1;
  int32_t id = -1;

 private:
  std::unique_ptr<CCheck> next_;
  CCheck* tail_ = nullptr;  // the link this one appended last
};

// A group heading of the check: a warning without reference, id or chain, that leads nowhere.
class CHeaderCheck : public CCheck {
 public:
  CHeaderCheck(int32_t kind, const CString& heading);
  void GoTo() override {}
  bool IsHeader() const override { return true; }
};

// A field of a form. The user's own appendices and the OLE appendices lead to the appendix list instead.
class CBilageCheck : public CCheck {
 public:
  CBilageCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
               int32_t formType, int32_t formIndex, int32_t fieldId, int32_t chainKey = -1);
  void GoTo() override;

  int32_t formType;
  int32_t formIndex;
  int32_t fieldId;
};

// A command of the main window, posted.
class CDlgCheckFjolmar : public CCheck {
 public:
  CDlgCheckFjolmar(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                   int32_t commandId, int32_t chainKey = -1);
  void GoTo() override;

  int32_t commandId;
};

class CMDICheck : public CDlgCheckFjolmar {
 public:
  using CDlgCheckFjolmar::CDlgCheckFjolmar;
};

// A note of the annual report, by its name.
class CNotCheck : public CCheck {
 public:
  CNotCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
            int32_t chainKey, const CString& noteName);
  void GoTo() override;

  CString noteName;
};

// A finding that leads to one fixed page.
class CPageCheck : public CCheck {
 public:
  CPageCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
             int32_t pageId, int32_t chainKey);
  void GoTo() override;

 private:
  int32_t pageId_;
};

class CGenerellaAtgarderCheck : public CPageCheck {
 public:
  CGenerellaAtgarderCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                          int32_t helpTextId);
};

class CDeltagarinformationCheck : public CPageCheck {
 public:
  CDeltagarinformationCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                            int32_t helpTextId);
};

class CAtgarderArsredovisningCheck : public CPageCheck {
 public:
  CAtgarderArsredovisningCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                               int32_t helpTextId);
};

class CRrFunkCheck : public CPageCheck {
 public:
  CRrFunkCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
               int32_t chainKey = -1);
};

class CBrBalansCheck : public CPageCheck {
 public:
  CBrBalansCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                 int32_t chainKey = -1);
};

// The signing heading of the annual report.
class CXBRLUnderskrifterCheck : public CCheck {
 public:
  CXBRLUnderskrifterCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                          int32_t helpTextId);
  void GoTo() override;
};

// The appendix list, the main window's command sent and waited for.
class CAtgarderBilagorCheck : public CCheck {
 public:
  CAtgarderBilagorCheck(int32_t kind, int32_t id, const CString& text, const CString& reference,
                        int32_t helpTextId, int32_t chainKey = -1);
  void GoTo() override;
};

// The mapping dialog at the account the reference begins with.
class CKopplingsCheck : public CCheck {
 public:
  CKopplingsCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                  int32_t chainKey = -1);
  void GoTo() override;
};

// The template of the statement that holds the account the reference begins with.
class CBrRrCheck : public CCheck {
 public:
  CBrRrCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
             int32_t chainKey = -1, int32_t extra = -1);
  void GoTo() override;
};

// A closing transaction on the closing-transactions page.
class CTransDlgCheck : public CCheck {
 public:
  CTransDlgCheck(int32_t kind, int32_t id, const CString& text, const CString& reference, int32_t helpTextId,
                 int32_t chainKey, int32_t extra, int32_t transactionIndex);
  void GoTo() override;

  int32_t transactionIndex;
};

// The findings of one run, in order. Owns them: chained findings are owned by the one they follow.
class CCheckList {
 public:
  // Appended at the tail, or behind the first element with the same chain key (-1 never chains).
  void AddCheck(std::unique_ptr<CCheck> check);
  // The open findings; the open errors and warnings of them. Headings count nowhere.
  int CountErrorsAndWarnings(int& errors, int& warnings) const;
  // Nothing but headings (or nothing at all).
  bool HasOnlyHeaders() const;

  int GetCount() const { return int(checks_.size()); }
  CCheck* GetAt(int index) const { return checks_[size_t(index)].get(); }
  bool IsEmpty() const { return checks_.empty(); }
  void RemoveAll() {
    checks_.clear();
    chainHeads_.clear();
  }

 private:
  CCheck* FindChainHead(int32_t chainKey);

  std::vector<std::unique_ptr<CCheck>> checks_;
  std::unordered_map<int32_t, size_t> chainHeads_;  // chain key to the position of its first element
};

// The run of decimal digits a reference begins with, as a number; 0 when it begins with none.
int32_t LeadingReferenceNumber(const CString& reference);

// The main window's appendix list ("Bilagor").
inline constexpr int32_t kCmdAppendixList = 33110;
// The form type a CBilageCheck carries (index 0, field 0) to open the appendix list rather than a form: that of the
// OLE-object appendices, which have no window of their own.
inline constexpr int32_t kAppendixListFormType = 70;
