#pragma once
// The fixed-row family: single-page appendices whose one body page holds columns of a fixed number of rows
// (bank balances, shares, other securities, bills receivable and payable, doubtful receivables, the customer and
// supplier ledger reconciliations, loans, accrued costs and wages, holiday pay, machinery bought and sold, premium
// statements, pledges and contingent liabilities, a depreciation schedule, a sub-appendix summary and three free
// pages). What the family shares is public here, for the members built in this room and for the four members with
// hand-placed pages that are built beside it: the members' catalog rows, the answers each member gives to the
// engine's operations, the band list of their pages and the hook of the "Ny bilaga/sida" dialog.

#include <cstdint>
#include <functional>

// How a member behaves: computing, entry-only (fields entered, stored and printed, nothing computed), the
// sub-appendix summary that only proposes, the free page that only checks its account, and the members whose pages
// are placed by hand (built apart from this room).
enum class EFixedRowKind { kComputing, kEntryOnly, kProposalOnly, kAccountCheck, kHandPlaced };

// One member of the family as the form catalog knows it: every member's page list is 158, its body page, 156,
// ended by -1, its focus field the header account 60 and it is not single-instance.
struct CFixedRowMember {
  const char* code;
  const char* className;
  int type;
  int bodyPage;
  EFixedRowKind kind;
};

inline constexpr int kFixedRowHeaderPage = 158;
inline constexpr int kFixedRowFooterPage = 156;
inline constexpr int kFixedRowFocusField = 60;

inline constexpr CFixedRowMember kFixedRowMembers[] = {
    {"003", "CBlk003", 4, 103, EFixedRowKind::kComputing},
    {"004", "CBlk004", 5, 104, EFixedRowKind::kComputing},
    {"005", "CBlk005", 6, 105, EFixedRowKind::kComputing},
    {"011", "CBlk011", 12, 111, EFixedRowKind::kComputing},
    {"012", "CBlk012", 13, 112, EFixedRowKind::kComputing},
    {"042", "CBlk042", 18, 117, EFixedRowKind::kComputing},
    {"043", "CBlk013422", 19, 118, EFixedRowKind::kComputing},
    {"013443e", "CBlk013443e", 21, 120, EFixedRowKind::kEntryOnly},
    {"014415", "CBlk014415", 23, 122, EFixedRowKind::kEntryOnly},
    {"014425a", "CBlk014425a", 24, 123, EFixedRowKind::kEntryOnly},
    {"014425d", "CBlk014425d", 25, 124, EFixedRowKind::kEntryOnly},
    {"014445b", "CBlk014445b", 26, 125, EFixedRowKind::kEntryOnly},
    {"014445c", "CBlk014445c", 27, 126, EFixedRowKind::kEntryOnly},
    {"029", "CBlk029", 38, 137, EFixedRowKind::kEntryOnly},
    {"030", "CBlk030", 39, 138, EFixedRowKind::kComputing},
    {"039", "CBlk039", 48, 147, EFixedRowKind::kProposalOnly},
    {"101", "CBlkTest101", 49, 148, EFixedRowKind::kHandPlaced},
    {"103", "CBlkTest103", 51, 150, EFixedRowKind::kHandPlaced},
    {"201", "CBlkTest201", 52, 151, EFixedRowKind::kEntryOnly},
    {"202", "CBlkTest202", 53, 152, EFixedRowKind::kEntryOnly},
    {"901", "CBlkTest901", 54, 153, EFixedRowKind::kAccountCheck},
    {"902", "CBlkTest902", 55, 154, EFixedRowKind::kEntryOnly},
    {"903", "CBlkTest903", 56, 155, EFixedRowKind::kEntryOnly},
    {"L006", "CBlkTestL006", 57, 162, EFixedRowKind::kEntryOnly},
    {"035B", "CBlk035B", 68, 170, EFixedRowKind::kHandPlaced},
    {"022PLAN2", "CBlk022A", 69, 171, EFixedRowKind::kHandPlaced},
};

// The answers a member gives to the engine's operations, as the closing-transaction and closing-check functions
// and a new closing see them.
enum class EFixedRowTotal { kZero, kField, kOwn };      // zero; a copy of one sum field; computed by the member
enum class EFixedRowProposal { kNone, kStandard, kOwn };  // standard: the ledger booked to all appendices of the
                                                          // header account
enum class EFixedRowCheck { kNone, kStandard, kOwn };     // standard: the header account exists, then no proposal
struct CFixedRowSlots {
  const char* code;
  EFixedRowTotal total;
  int32_t totalField;  // the field copied for kField
  EFixedRowProposal proposal;
  EFixedRowCheck check;
  bool clearsOwnFields;  // a new closing empties some of the member's fields; otherwise they keep their values
};

// Members missing from the list (the entry-only and hand-placed ones) answer zero, none, none and keep their
// fields.
inline constexpr CFixedRowSlots kFixedRowSlots[] = {
    {"003", EFixedRowTotal::kOwn, 0, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
    {"004", EFixedRowTotal::kField, 1060, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
    {"005", EFixedRowTotal::kField, 1050, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
    {"011", EFixedRowTotal::kField, 1520, EFixedRowProposal::kStandard, EFixedRowCheck::kNone, true},
    {"012", EFixedRowTotal::kZero, 0, EFixedRowProposal::kOwn, EFixedRowCheck::kOwn, true},
    {"030", EFixedRowTotal::kOwn, 0, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
    {"039", EFixedRowTotal::kField, 1300, EFixedRowProposal::kStandard, EFixedRowCheck::kNone, false},
    {"042", EFixedRowTotal::kField, 1220, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
    {"043", EFixedRowTotal::kField, 1220, EFixedRowProposal::kStandard, EFixedRowCheck::kStandard, true},
};

// The band lists of a member's three pages (header, body, footer), each ended by 255: band 101 of the body page
// is never shown (it holds a line of the free pages 902 and 903 only).
inline constexpr int kFixedRowHiddenBand = 101;
inline constexpr int kFixedRowBands[] = {255, kFixedRowHiddenBand, 255, 255};

// The "Ny bilaga/sida" dialog that a member's button 11 opens modally; its answer is not used. The main window's
// room installs it at start-up; until then the button does nothing. An empty function removes it.
void SetFixedRowNewPageDialog(std::function<void()> dialog);

// Every member built in this room is made by the catalog; called once at start-up.
void RegisterFixedRowForms();
