// Marked-up statics in a dialog: the conversion at initialisation, information boxes, group captions, the text
// answered by WM_GETTEXT, and the link buttons laid over the clickable pieces.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

#include "framework/controls/ctrlmessages.h"
#include "framework/dialogs/anchorlayout.h"
#include "framework/messages/messageboxservice.h"
#include "platform/gdi/text.h"
#include "tests/framework/markup/markup_fixture.h"
#include "tests/support/fakeprogram.h"

namespace {

using markuptest::CMarkupDialog;
using markuptest::CPicture;
using markuptest::RectIn;
using markuptest::TextOf;

// Opens dialogs whose captions carry markup and examines the windows that result: text controls,
// captions laid over group boxes, and buttons laid over clickable pieces. The conversion runs
// while the dialog is created, so a test can look up its controls as soon as Open returns.
// Outcomes are read from the controls themselves, from their rectangles compared with text widths
// in the dialog's font, and from pixels of the painted window. The link tests also put a fake
// opener program and a scripted message box in place, so that a click can be followed to its end
// inside the test.
constexpr DWORD kMarkupTextVisible = WS_VISIBLE;
constexpr int kNcInfo = 100, kMarkupTextEdit = 101, kSubInfo = 102, kPlain = 103, kMarkupTextInfo = 104, kGroup = 105,
              kMarkupCheck = 106, kEmptyGroup = 107;

// The edit field stands before the #NCINFO static that surrounds it, so finding the static ahead
// of it later proves a move. The check box carries the group prefix without being a group box, and
// the last static is an area, which must be left alone here.
const DialogItemTemplate kConversionItems[] = {
    {WC_EDIT, "", kMarkupTextEdit, 10, 12, 50, 12, kMarkupTextVisible | WS_TABSTOP},
    {WC_STATIC, "#NCINFO Info {b:fet}", kNcInfo, 5, 5, 120, 30, kMarkupTextVisible},
    {WC_STATIC, "#SUBINFO Under", kSubInfo, 5, 40, 120, 20, kMarkupTextVisible},
    {WC_STATIC, "Vanlig text", kPlain, 5, 65, 120, 10, kMarkupTextVisible},
    {WC_STATIC, "{b:Fet} text", -1, 5, 80, 120, 10, kMarkupTextVisible},
    {WC_STATIC, "#INFO Ruta", kMarkupTextInfo, 140, 5, 100, 30, kMarkupTextVisible},
    {WC_BUTTON, "#GRPGrupp", kGroup, 5, 100, 150, 50, kMarkupTextVisible | BS_GROUPBOX},
    {WC_BUTTON, "#GRP Kryss", kMarkupCheck, 160, 100, 80, 10, kMarkupTextVisible | BS_AUTOCHECKBOX},
    {WC_BUTTON, "#GRP", kEmptyGroup, 160, 120, 100, 40, kMarkupTextVisible | BS_GROUPBOX},
    {WC_STATIC, "#AREA Senare", 108, 5, 160, 120, 10, kMarkupTextVisible},
};

class MarkupTextTest : public ::testing::Test {
 protected:
  void SetUp() override { markuptest::ResetWindows(); }
  // The dialog goes first, so its windows are destroyed before the window state is reset.
  void TearDown() override {
    dialog_.reset();
    markuptest::ResetWindows();
  }

  // The convertAreas flag has to be set before CreateIndirect, since the conversion happens during
  // creation. Left false, it keeps "#AREA" statics as plain statics.
  void Open(std::span<const DialogItemTemplate> items, bool convertAreas = false) {
    template_ = markuptest::MakeTemplate(items);
    dialog_ = std::make_unique<CMarkupDialog>();
    dialog_->convertAreas = convertAreas;
    ASSERT_TRUE(dialog_->CreateIndirect(&template_));
  }
  HWND Dialog() const { return dialog_->m_hWnd; }
  // Gives null both when no window object is attached to the control and when the object is of
  // another class, so null means "not converted".
  CPText* Text(int id) const { return dynamic_cast<CPText*>(CWnd::FromHandlePermanent(GetDlgItem(Dialog(), id))); }
  // A caption made for a group box has a control id of its own that the template does not know. It
  // is therefore found by walking the children and comparing the group box id it stores. Gives
  // null if no caption belongs to the box.
  CPText* CaptionOf(int groupBoxId) const {
    for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      if (auto* text = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(child)); text && text->groupBoxId == groupBoxId)
        return text;
    return nullptr;
  }
  // Measures a plain string in pixels in the dialog's font, as the yardstick for where pieces
  // start and how wide captions are. The earlier font is selected back before the device context
  // is released.
  int DialogFontExtent(const char* text) const {
    const HDC dc = GetDC(Dialog());
    const HFONT old = SelectObject(dc, dialog_->GetFont());
    SIZE size{};
    GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(Dialog(), dc);
    return size.cx;
  }

  DialogTemplate template_;
  std::unique_ptr<CMarkupDialog> dialog_;
};

TEST_F(MarkupTextTest, InitialisationConvertsMarkedUpStaticsOnly) {
  Open(kConversionItems);
  struct Case {
    int id;
    bool converted;
    const char* markup;
    bool framed;
    bool info;
  };
  // The prefix is removed but the blank after it stays: "#SUBINFO Under" becomes " Under". Of the
  // three prefixes only #INFO gives a frame, and #NCINFO does not even count as an information
  // text.
  const Case cases[] = {
      {kNcInfo, true, " Info {b:fet}", false, false},
      {kSubInfo, true, " Under", false, true},
      {kMarkupTextInfo, true, " Ruta", true, true},
      {kPlain, false, "", false, false},
      {108, false, "", false, false},  // areas come later
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CPText* text = Text(c.id);
    // Compares in both directions, so an id that should stay unconverted fails if a text control
    // turns up there. The null case then skips the checks that need the object.
    ASSERT_EQ(text != nullptr, c.converted);
    if (!text) continue;
    EXPECT_EQ(text->GetMarkup(), c.markup);
    EXPECT_EQ(text->IsFramedInfo(), c.framed);
    EXPECT_EQ(text->IsInfoText(), c.info);
    EXPECT_EQ(TextOf(text->m_hWnd), c.markup);  // WM_GETTEXT answers the markup
  }
  // The static without an id got a free one and became a text.
  CPText* unnamed = nullptr;
  // Searched by its text, because its id is assigned only during the conversion.
  for (HWND child = GetWindow(Dialog(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (TextOf(child) == "{b:Fet} text") unnamed = dynamic_cast<CPText*>(CWnd::FromHandlePermanent(child));
  ASSERT_NE(unnamed, nullptr);
  EXPECT_GE(unnamed->GetDlgCtrlID(), 20001);
  // An information text comes in the tab order right before the control inside it.
  EXPECT_EQ(GetWindow(GetDlgItem(Dialog(), kNcInfo), GW_HWNDNEXT), GetDlgItem(Dialog(), kMarkupTextEdit));
}

TEST_F(MarkupTextTest, GetTextCopiesWhatFitsTheBuffer) {
  const DialogItemTemplate items[] = {{WC_STATIC, "{b:Tjugo} tecken h\xE4r", 300, 5, 5, 120, 10, kMarkupTextVisible}};
  Open(items);
  // The full markup is 20 characters, twice the size of the buffer below, so the copy has to be
  // cut.
  ASSERT_EQ(Text(300)->GetMarkup().GetLength(), 20);
  // Ten bytes hold nine characters and the terminating null. The nine that fit are exactly
  // "{b:Tjugo}", and the returned count leaves the null out.
  char buffer[10] = "xxxxxxxxx";
  EXPECT_EQ(SendDlgItemMessage(Dialog(), 300, WM_GETTEXT, sizeof buffer, LPARAM(reinterpret_cast<intptr_t>(buffer))),
            9);
  EXPECT_STREQ(buffer, "{b:Tjugo}");
  // With a size of 0 there is no room even for the null, so the answer is 0.
  EXPECT_EQ(SendDlgItemMessage(Dialog(), 300, WM_GETTEXT, 0, LPARAM(reinterpret_cast<intptr_t>(buffer))), 0);
}

TEST_F(MarkupTextTest, InformationBoxesAreLightYellowAndFramedOnlyForInfo) {
  Open(kConversionItems);
  const CPicture picture(Dialog());
  const COLORREF yellow = CPText::kInfoBackground, face = GetSysColor(COLOR_BTNFACE);
  // The corner pixel tells the boxes apart: black where a frame is drawn, yellow for an
  // information text without a frame, and the dialog's face colour for #NCINFO.
  EXPECT_EQ(picture.At(kMarkupTextInfo, 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(picture.At(kMarkupTextInfo, 2, 2), yellow);
  EXPECT_EQ(picture.At(kSubInfo, 0, 0), yellow);
  EXPECT_EQ(picture.At(kNcInfo, 0, 0), face);
  // The framed box keeps its text 3 pixels in; the unframed one starts at its edge.
  EXPECT_FALSE(picture.AnyDark(kMarkupTextInfo, RECT{1, 1, 3, 20}));
  EXPECT_TRUE(picture.AnyDark(kMarkupTextInfo, RECT{3, 3, 40, 20}));
  EXPECT_TRUE(picture.AnyDark(kPlain, RECT{0, 0, 30, 14}));
}

TEST_F(MarkupTextTest, ADisabledTextIsDrawnGrey) {
  Open(kConversionItems);
  // Shows first that the enabled text has dark pixels in this rectangle; otherwise their absence
  // after disabling would prove nothing.
  EXPECT_TRUE(CPicture(Dialog()).AnyDark(kSubInfo, RECT{0, 0, 60, 14}));
  EnableWindow(GetDlgItem(Dialog(), kSubInfo), FALSE);
  const CPicture picture(Dialog());
  EXPECT_FALSE(picture.AnyDark(kSubInfo, RECT{0, 0, 60, 14}));
  bool grey = false;
  for (int y = 0; y < 14 && !grey; ++y)
    for (int x = 0; x < 60 && !grey; ++x) {
      const COLORREF pixel = picture.At(kSubInfo, x, y);  // the shadow colour, smoothed at the edges
      // Grey means red below 170 with red and blue less than 20 apart. The box's own yellow has
      // red 255 and blue 224, so the background fails both conditions and cannot be taken for
      // text.
      grey = GetRValue(pixel) < 170 && std::abs(GetRValue(pixel) - GetBValue(pixel)) < 20;
    }
  EXPECT_TRUE(grey);
}

TEST_F(MarkupTextTest, GroupCaptionsMoveAboveTheFrame) {
  Open(kConversionItems);
  // The box gives up its own text, so the caption is not drawn twice.
  EXPECT_EQ(TextOf(GetDlgItem(Dialog(), kGroup)), "");
  EXPECT_EQ(TextOf(GetDlgItem(Dialog(), kMarkupCheck)), "#GRP Kryss");  // not a group box
  CPText* caption = CaptionOf(kGroup);
  ASSERT_NE(caption, nullptr);
  // A blank is put in front although "#GRPGrupp" has none. An empty caption gets no blank, as the
  // "#GRP" box below shows.
  EXPECT_EQ(caption->GetMarkup(), " Grupp");
  // On top of the frame: the caption comes first in the z-order.
  HWND first = GetWindow(Dialog(), GW_CHILD);
  // Stops at whichever of the two windows comes first among the children. If that is the box, or
  // neither is found, the comparison fails.
  while (first && first != caption->m_hWnd && first != GetDlgItem(Dialog(), kGroup))
    first = GetWindow(first, GW_HWNDNEXT);
  EXPECT_EQ(first, caption->m_hWnd);
  const RECT box = RectIn(Dialog(), kGroup), label = RectIn(Dialog(), caption->GetDlgCtrlID());
  const int height = label.bottom - label.top;
  EXPECT_GE(height, 13);
  EXPECT_EQ(label.left, box.left + 9);
  // The label is centred on the frame's top line, with 13 pixels as the base height. At 13 it
  // starts level with the box; at 19 it starts (19 - 13) / 2 = 3 pixels higher.
  EXPECT_EQ(label.top, box.top - (height - 13) / 2);
  EXPECT_EQ(label.right - label.left, DialogFontExtent(" Grupp")) << "as wide as its text: the frame line runs on";

  CPText* empty = CaptionOf(kEmptyGroup);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetMarkup(), "");
  // Even without text the label keeps the minimum height.
  EXPECT_GE(RectIn(Dialog(), empty->GetDlgCtrlID()).bottom - RectIn(Dialog(), empty->GetDlgCtrlID()).top, 13);

  // The new text is given with its prefix, just as in a template. The same caption window is
  // reused and takes the width of the new text.
  CPDialogMarkup::SetGroupCaption(*dialog_, kGroup, "#GRPNy rubrik");
  EXPECT_EQ(caption->GetMarkup(), " Ny rubrik");
  const RECT resized = RectIn(Dialog(), caption->GetDlgCtrlID());
  EXPECT_EQ(resized.right - resized.left, DialogFontExtent(" Ny rubrik"));

  // An entry with id 0 is free and -1 ends the table. The caption takes the free entry, with the
  // box's horizontal value of -1 but a vertical value of 0 where the box has 1.
  AnchorEntry anchors[] = {{kPlain, 0, 0}, {kGroup, -1, 1}, {0, 0, 0}, {-1, 0, 0}};
  AddGroupCaptionToAnchors(*dialog_, anchors, kGroup);
  EXPECT_EQ(anchors[2].controlId, caption->GetDlgCtrlID());
  EXPECT_EQ(anchors[2].horizontal, -1);
  EXPECT_EQ(anchors[2].vertical, 0);
  AnchorEntry full[] = {{kGroup, -1, -1}, {-1, 0, 0}};  // no free entry: nothing changes
  AddGroupCaptionToAnchors(*dialog_, full, kGroup);
  // The end mark must survive, since whoever reads the table stops there.
  EXPECT_EQ(full[1].controlId, -1);
}

// A caption in a larger font than the dialog's keeps its whole height: the label grows to the line of the larger
// font, centred on the frame's top line, and the letters' upper half is drawn, not cut off above the label.
TEST_F(MarkupTextTest, AGroupCaptionInALargerFontShowsWhole) {
  const DialogItemTemplate items[] = {
      {WC_BUTTON, "#GRP{fss12b:Information om aktuellt fjolmar:}", kGroup, 5, 30, 200, 60,
       kMarkupTextVisible | BS_GROUPBOX},
  };
  Open(items);
  CPText* caption = CaptionOf(kGroup);
  ASSERT_NE(caption, nullptr);
  const RECT box = RectIn(Dialog(), kGroup), label = RectIn(Dialog(), caption->GetDlgCtrlID());
  const int height = label.bottom - label.top;
  // The height is checked before the position, because the offset depends on it: a label 21 pixels
  // high starts (21 - 13) / 2 = 4 pixels above the box.
  EXPECT_GE(height, 18) << "a 12-point bold line is higher than the dialog font's";
  EXPECT_EQ(label.top, box.top - (height - 13) / 2);
  const CPicture picture(Dialog());
  const int id = caption->GetDlgCtrlID();
  // The upper third and the lower half are examined separately. Letters cut off at the top would
  // still leave dark pixels in the lower half, so one check over the whole label would miss the
  // loss.
  EXPECT_TRUE(picture.AnyDark(id, RECT{0, 0, label.right - label.left, height / 3}))
      << "the upper part of the caption's letters is not drawn";
  EXPECT_TRUE(picture.AnyDark(id, RECT{0, height / 2, label.right - label.left, height}));
}

// The caption interrupts the frame's top line, also when the frame alone is painted again, and the line runs on
// to the frame's right edge after the caption.
TEST_F(MarkupTextTest, AGroupCaptionInterruptsTheFramesTopLine) {
  const DialogItemTemplate items[] = {
      {WC_BUTTON, "#GRP{fss12b:Information om aktuellt fjolmar:}", kGroup, 5, 30, 200, 60,
       kMarkupTextVisible | BS_GROUPBOX},
  };
  Open(items);
  const HWND box = GetDlgItem(Dialog(), kGroup);
  const RECT frame = RectIn(Dialog(), kGroup);
  const RECT label = RectIn(Dialog(), CaptionOf(kGroup)->GetDlgCtrlID());
  COLORREF back = 0;
  {
    const CPicture whole(Dialog());
    // This pixel, 10 in from the left and 10 up from the bottom of the box, serves as the
    // background colour that the pixels of the top line are compared with.
    back = whole.At(kGroup, 10, frame.bottom - frame.top - 10);  // inside the frame
  }
  // Only the frame is painted again, after its caption.
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  // The dialog's picture is selected into a memory device context so that single pixels can be
  // read. All readings are stored in variables, and the context is released before the assertions,
  // since a failing ASSERT leaves the test at once.
  const HDC dc = CreateCompatibleDC(nullptr);
  const auto old = SelectObject(dc, GetWindowPicture(Dialog()));
  RECT window{};
  GetWindowRect(Dialog(), &window);
  // Takes a point in the box's client coordinates, converts it to the screen and then makes it
  // relative to the dialog window's corner, where the picture starts. A pixel that differs from
  // the background counts as drawn.
  const auto drawn = [&](int x, int y) {
    POINT point{x, y};
    ClientToScreen(box, &point);
    return GetPixel(dc, point.x - window.left, point.y - window.top) != back;
  };
  int line = -1;  // the top line, found on the frame's left end before the caption
  // Column 3 lies left of the caption, which starts 9 pixels in, so the first drawn pixel going
  // down belongs to the frame. If 20 rows hold none, the value stays -1 and the assertion below
  // fails.
  for (int y = 0; y < 20 && line < 0; ++y)
    if (drawn(3, y)) line = y;
  const int captionLeft = label.left - frame.left, captionRight = label.right - frame.left;
  int gaps = 0;
  // Counts the columns under the caption where the line is missing. Letters may cross that row, so
  // a single gap is enough; a line drawn straight through would leave none. Two pixels at each end
  // are left out.
  for (int x = captionLeft + 2; x < captionRight - 2; ++x) gaps += drawn(x, line) ? 0 : 1;
  bool runsOn = true;
  // After the caption every seventh column is sampled up to the right end, and a single undrawn
  // sample makes the result false.
  for (int x = captionRight + 2; x < frame.right - frame.left - 3; x += 7) runsOn = runsOn && drawn(x, line);
  SelectObject(dc, old);
  DeleteDC(dc);
  ASSERT_GE(line, 0);
  EXPECT_LT(captionRight, frame.right - frame.left - 10) << "the caption is as wide as its text";
  EXPECT_GT(gaps, 0) << "the line is drawn through the caption";
  EXPECT_TRUE(runsOn) << "the line runs on after the caption to the frame's right end";
}

TEST_F(MarkupTextTest, SetTextReplacesTheMarkupAndRepaints) {
  const DialogItemTemplate items[] = {{WC_STATIC, "{b:F\xF6rst}", 300, 5, 5, 120, 10, kMarkupTextVisible}};
  Open(items);
  CPText* text = Text(300);
  // Carries out any pending paint first, so that the increase counted later comes from the new
  // text.
  UpdateWindow(text->m_hWnd);
  const int paints = GetPaintCount(text->m_hWnd);
  CPDialogMarkup::SetItemText(*dialog_, 300, "{b:Sedan} mer");
  EXPECT_EQ(text->GetMarkup(), "{b:Sedan} mer");
  CString read;
  CPDialogMarkup::GetItemText(*dialog_, 300, read);
  EXPECT_EQ(read, "{b:Sedan} mer");
  UpdateWindow(text->m_hWnd);
  EXPECT_GT(GetPaintCount(text->m_hWnd), paints);
  const SIZE extent = text->GetTextExtent();
  EXPECT_GT(extent.cx, DialogFontExtent("Sedan mer"));  // the bold part is wider
  EXPECT_GT(extent.cy, 0);
}

// Adds a fake "xdg-open", the usual Linux command for opening a link, so that a clicked link is
// recorded instead of starting a browser. The process id in the directory's name keeps test runs
// in parallel processes apart.
class MarkupLinkTest : public MarkupTextTest {
 protected:
  // The comma expression creates the directory before its path is handed to the fake program.
  MarkupLinkTest()
      : root_(std::filesystem::temp_directory_path() / ("markuplink-" + std::to_string(::getpid()))),
        opener_((std::filesystem::create_directories(root_), root_), "xdg-open") {}
  ~MarkupLinkTest() override { std::filesystem::remove_all(root_); }

  CPTextButton* Button(int textId, int index) const {
    const int id = CPDialogMarkup::GetTextLinkedCtrl(*dialog_, textId, index);
    return dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(GetDlgItem(Dialog(), id)));
  }
  // Sends the button the click notification directly, with its own id and handle, bypassing the
  // mouse. The button's handler therefore runs even when the button or its text is hidden or
  // disabled, and its answer comes back as the result.
  LRESULT Click(CPTextButton* button) const {
    return button->SendMessage(PWM_CTRL_COMMAND, MakeCtrlWParam(BN_CLICKED, button->GetDlgCtrlID()),
                               LPARAM(reinterpret_cast<intptr_t>(button->m_hWnd)));
  }

  // Must be declared before opener_: members are initialised in the order of their declaration,
  // and opener_ is built from this path.
  std::filesystem::path root_;
  CFakeProgram opener_;
};

TEST_F(MarkupLinkTest, ClickablePiecesGetLinkButtonsThatCarryOutTheirActions) {
  // In the link piece the part after the line break is the tool tip and does not belong to the
  // caption. The second item has a target that cannot be opened, to provoke the error message.
  const DialogItemTemplate items[] = {
      {WC_STATIC, "Se {L<https>example.se/a:h\xE4r\nTips} och {B17:knapp}", 300, 5, 5, 200, 10, kMarkupTextVisible},
      {WC_STATIC, "{L\x01x:trasig}", 301, 5, 20, 200, 10, kMarkupTextVisible},
  };
  Open(items);
  CPTextButton* link = Button(300, 0);
  CPTextButton* command = Button(300, 1);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(command, nullptr);
  // The two failures have different answers: 0 when the text exists but has no piece with that
  // index, -1 when the id belongs to no text control. This template has no control with the id
  // kPlain.
  EXPECT_EQ(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 300, 2), 0);
  EXPECT_EQ(CPDialogMarkup::GetTextLinkedCtrl(*dialog_, kPlain, 0), -1);  // no text control
  char className[32] = {};
  GetClassName(link->m_hWnd, className, sizeof className);
  EXPECT_STREQ(className, "PTextButton");
  const RECT text = RectIn(Dialog(), 300), first = RectIn(Dialog(), link->GetDlgCtrlID());
  // The button starts where its piece starts, which is the text's left edge plus the width of the
  // words before it.
  EXPECT_EQ(first.left, text.left + DialogFontExtent("Se "));
  EXPECT_GT(RectIn(Dialog(), command->GetDlgCtrlID()).left, first.right);

  char tip[1001] = {};
  // The answer is 1 when the buffer was filled and 0 for a piece without a tip, such as the
  // command button.
  EXPECT_EQ(link->SendMessage(PWM_GET_TOOLTIP, 0, LPARAM(reinterpret_cast<intptr_t>(tip))), 1);
  EXPECT_STREQ(tip, "Tips");
  EXPECT_EQ(command->SendMessage(PWM_GET_TOOLTIP, 0, LPARAM(reinterpret_cast<intptr_t>(tip))), 0);

  // Cleared first, so that finding it set afterwards must be the work of the click.
  SetCommandConsumed(false);
  Click(link);
  EXPECT_TRUE(IsCommandConsumed());
  EXPECT_EQ(opener_.Arguments(true), "https://example.se/a\n");

  Click(command);
  // The command is seen only after the waiting messages are pumped. It carries the id of the text,
  // 300, and not that of the button, together with the number 17 from the markup.
  PumpWaitingMessages();
  ASSERT_EQ(dialog_->textButtonCommands.size(), 1u);
  EXPECT_EQ(dialog_->textButtonCommands[0], std::make_pair(WPARAM(300), LPARAM(17)));

  // Has to exist before the click, so that it receives the message box the click brings up.
  CScriptedMessageBox boxes;
  Click(Button(301, 0));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Kan inte g\xE5 till ':x'");
}

TEST_F(MarkupLinkTest, LinkButtonsByIndexAndByKey) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "{B3:{fm11:6} Ett} och {B3:Tv\xE5} och {B4:Tre}", 300, 5, 5, 250, 10, kMarkupTextVisible},
  };
  Open(items);
  // Entries of 0 are free places, -1 ends the list, and 77 is already taken. Key "3" matches two
  // of the three buttons, so two places are filled and the third stays 0.
  int ids[] = {77, 0, 0, 0, -1};
  CPDialogMarkup::GetTextButtonIds(*dialog_, ids, "3");
  EXPECT_EQ(ids[0], 77);
  // Compared as a set, because the order in which the ids are filled in is not part of the rule.
  std::set<int> found{ids[1], ids[2]};
  EXPECT_EQ(found, (std::set<int>{CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 300, 0),
                                  CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 300, 1)}));
  EXPECT_EQ(ids[3], 0);
  EXPECT_EQ(ids[4], -1);

  CPTextButton* first = Button(300, 0);
  const RECT before = RectIn(Dialog(), first->GetDlgCtrlID());
  CPDialogMarkup::SetTextButtonCaption(*dialog_, 300, 0, "Ett l\xE4ngre namn");
  EXPECT_EQ(first->GetCaption(), "{fm11:6}Ett l\xE4ngre namn");  // the markup up to the first "}" stays
  const RECT after = RectIn(Dialog(), first->GetDlgCtrlID());
  // The button grows with its caption while its top edge stays in line with the text.
  EXPECT_GT(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.top, before.top);
  CPDialogMarkup::SetTextButtonCaption(*dialog_, 300, 1, "Utan klammer");  // no "}" to keep: unchanged
  EXPECT_EQ(Button(300, 1)->GetCaption(), "Tv\xE5");
  // A new caption with markup of its own replaces the old one entirely, even though the old one
  // has no "}".
  CPDialogMarkup::SetTextButtonCaption(*dialog_, 300, 1, "{b:Fet}");
  EXPECT_EQ(Button(300, 1)->GetCaption(), "{b:Fet}");

  CPDialogMarkup::EnableTextLink(*dialog_, 300, 2, FALSE);
  EXPECT_FALSE(Button(300, 2)->IsWindowEnabled());
  CPDialogMarkup::ShowTextLink(*dialog_, 300, 2, FALSE);
  EXPECT_FALSE(Button(300, 2)->IsWindowVisible());
  CPDialogMarkup::ShowTextLink(*dialog_, 300, 9, FALSE);  // no such link: nothing
}

// A page's anchor layout moves the text when the page grows: its link buttons, separate children, go along.
TEST_F(MarkupLinkTest, LinkButtonsMoveWithTheirText) {
  const DialogItemTemplate items[] = {
      {WC_STATIC, "Se {B17:knapp} och {B18:mer}", 300, 5, 5, 200, 10, kMarkupTextVisible},
  };
  Open(items);
  // All three rectangles are taken before the move. Only the text is moved below, so a button that
  // changes place must have followed it.
  const RECT text = RectIn(Dialog(), 300);
  const RECT first = RectIn(Dialog(), Button(300, 0)->GetDlgCtrlID());
  const RECT second = RectIn(Dialog(), Button(300, 1)->GetDlgCtrlID());
  ::MoveWindow(GetDlgItem(Dialog(), 300), text.left + 30, text.top + 120, text.right - text.left,
               text.bottom - text.top, TRUE);
  // Both buttons must shift by the same 30 and 120 pixels and keep their widths.
  for (const auto& [index, before] : {std::pair{0, first}, std::pair{1, second}}) {
    const RECT after = RectIn(Dialog(), Button(300, index)->GetDlgCtrlID());
    EXPECT_EQ(after.left, before.left + 30) << index;
    EXPECT_EQ(after.top, before.top + 120) << index;
    EXPECT_EQ(after.right - after.left, before.right - before.left) << index;
  }
}

TEST_F(MarkupLinkTest, AButtonOfAHiddenOrDisabledTextDoesNothing) {
  const DialogItemTemplate items[] = {{WC_STATIC, "{B5:knapp}", 300, 5, 5, 200, 10, kMarkupTextVisible}};
  Open(items);
  CPTextButton* button = Button(300, 0);
  ASSERT_NE(button, nullptr);
  ShowWindow(GetDlgItem(Dialog(), 300), SW_HIDE);
  // The click is answered with 1 and goes no further, since the text is hidden; the button itself
  // was not touched.
  EXPECT_EQ(Click(button), 1);
  ShowWindow(GetDlgItem(Dialog(), 300), SW_SHOW);
  EnableWindow(GetDlgItem(Dialog(), 300), FALSE);
  EXPECT_EQ(Click(button), 1);
  EXPECT_FALSE(button->IsWindowEnabled());  // it took over its text's state
  // Pumped before the check, because a command still waiting in the queue would otherwise go
  // unnoticed.
  PumpWaitingMessages();
  EXPECT_TRUE(dialog_->textButtonCommands.empty());
  // Only the text is enabled again. The button, disabled by the click before, still carries out
  // the next click, because its text's state decides. The final count of 1 also confirms that the
  // two earlier clicks left nothing behind.
  EnableWindow(GetDlgItem(Dialog(), 300), TRUE);
  Click(button);
  PumpWaitingMessages();
  EXPECT_EQ(dialog_->textButtonCommands.size(), 1u);
}

TEST_F(MarkupTextTest, LinkColoursFollowTheTableAndTheBackground) {
  const DialogItemTemplate items[] = {{WC_STATIC, "{B:knapp}", 300, 5, 5, 200, 10, kMarkupTextVisible}};
  Open(items);
  const int id = CPDialogMarkup::GetTextLinkedCtrl(*dialog_, 300, 0);
  auto* button = dynamic_cast<CPTextButton*>(CWnd::FromHandlePermanent(GetDlgItem(Dialog(), id)));
  ASSERT_NE(button, nullptr);
  // The dialog answers black as its background (it does not answer the colour message): dark blue inverts.
  EXPECT_EQ(button->MapLinkColour(RGB(0, 0, 192)), RGB(255, 255, 63));
  // Pure red stays as it is on the same black background, so not every colour is inverted.
  EXPECT_EQ(button->MapLinkColour(RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(button->MapLinkColour(RGB(12, 34, 56)), RGB(243, 221, 199));  // outside the table: kept, then inverted
  // With the highlight on, the dark blue that was inverted above comes back unchanged.
  button->highlight = true;
  EXPECT_EQ(button->MapLinkColour(RGB(0, 0, 192)), RGB(0, 0, 192));
}

}  // namespace
