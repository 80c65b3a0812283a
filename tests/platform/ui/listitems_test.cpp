// The items of list boxes and combo boxes: kept in blocks, they must behave as one plain sequence under any mix of
// inserts and erases, and a sorted insert must land where the collation puts it.

#include "platform/ui/listitems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> TextsOf(const ui::CItemSequence& items) {
  std::vector<std::string> texts;
  for (size_t i = 0; i < items.size(); ++i) texts.push_back(items[i].text);
  return texts;
}

// Thousands of inserts and erases at random places, across many block splits and emptied blocks, against a vector.
TEST(ItemSequence, RandomInsertsAndErasesMatchAPlainVector) {
  ui::CItemSequence items;
  std::vector<std::string> expected;
  std::mt19937 random(97);
  for (int step = 0; step < 24000; ++step) {
    const bool erase = !expected.empty() && (step > 16000 ? random() % 3 != 0 : random() % 4 == 0);
    const size_t at = size_t(random() % (expected.size() + (erase ? 0 : 1)));
    if (erase) {
      items.erase(at);
      expected.erase(expected.begin() + std::ptrdiff_t(at));
    } else {
      const std::string text = "rad " + std::to_string(step);
      items.insert(at, ui::ListItem{text, uintptr_t(step)});
      expected.insert(expected.begin() + std::ptrdiff_t(at), text);
    }
    ASSERT_EQ(items.size(), expected.size()) << "step " << step;
  }
  EXPECT_EQ(TextsOf(items), expected);
  // An item keeps its data through the moves, and a walk over all items meets them in list order.
  std::vector<std::string> walked;
  items.ForEach([&walked](ui::ListItem& item) {
    EXPECT_EQ(item.text, "rad " + std::to_string(item.data));
    walked.push_back(item.text);
  });
  EXPECT_EQ(walked, expected);
  items.clear();
  EXPECT_TRUE(items.empty());
  items.insert(0, ui::ListItem{"ny"});
  EXPECT_EQ(TextsOf(items), std::vector<std::string>{"ny"}) << "usable again after clear";
}

// A sorted list filled in random order ends in collation order, equal texts in the order they came: short texts,
// texts that differ only past their first sixteen letters, in letters that weigh alike, or by trailing blanks.
TEST(ItemSequence, SortedInsertsInRandomOrderEndSorted) {
  ui::CListItems list;
  std::vector<std::string> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back("Konto " + std::to_string(1000 + i % 1500));
  for (int i = 0; i < 600; ++i) {
    texts.push_back("Leverantörsskulder utland " + std::to_string(i % 300));
    texts.push_back(std::string(i % 2 ? "Kundfordringar v" : "Kundfordringar W") + std::to_string(i % 7));
    texts.push_back("Ab" + std::string(size_t(i % 4), ' ') + (i % 3 ? "" : "x"));
  }
  std::shuffle(texts.begin(), texts.end(), std::mt19937(2012));
  for (const std::string& text : texts) list.items.insert(size_t(list.SortedPosition(text)), ui::ListItem{text});
  const std::vector<std::string> got = TextsOf(list.items);
  std::vector<std::string> sorted = texts;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return ui::CollateItems(a, b) < 0; });
  EXPECT_EQ(got, sorted);
}

// Texts with marks in their first sixteen bytes, common ones and rare ones, among letters, digits and blanks: two
// texts whose sort keys differ order as their keys do, and a list filled in random order ends in collation order.
TEST(ItemSequence, TextsWithMarksOrderByTheirKeysAsByTheCollation) {
  const std::string alphabet = "aAb\xe5\xe4\xf6" "1 9-.,/()&%:'*!#+\xa7_\t";
  std::mt19937 random(515);
  std::vector<std::string> texts;
  for (int i = 0; i < 4000; ++i) {
    std::string text = i % 3 ? "Konto" : "";
    for (size_t n = random() % 20; n > 0; --n) text += alphabet[random() % alphabet.size()];
    texts.push_back(text);
  }
  for (size_t i = 0; i + 1 < texts.size(); ++i) {
    const std::string& a = texts[i];
    const std::string& b = texts[i + 1];
    const ui::CSortKey keyA = ui::SortKeyOf(a);
    const ui::CSortKey keyB = ui::SortKeyOf(b);
    const int collated = ui::CollateItems(a, b);
    if (keyA != keyB) {
      EXPECT_EQ(keyA < keyB ? -1 : 1, (collated > 0) - (collated < 0)) << a << " / " << b;
    }
  }
  ui::CListItems list;
  for (const std::string& text : texts) list.items.insert(size_t(list.SortedPosition(text)), ui::ListItem{text});
  std::vector<std::string> sorted = texts;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const std::string& a, const std::string& b) { return ui::CollateItems(a, b) < 0; });
  EXPECT_EQ(TextsOf(list.items), sorted);
}

// The place a sorted search found is where the insert that follows goes, even when erases and inserts by index came
// between other searches and their inserts: against a plain vector that finds the place by a walk.
TEST(ItemSequence, SortedInsertsAmongErasesAndPlacedInsertsGoWhereAWalkPutsThem) {
  ui::CListItems list;
  std::vector<std::string> expected;
  std::mt19937 random(4242);
  const auto walkedPosition = [&expected](const std::string& text) {
    size_t at = 0;
    while (at < expected.size() && ui::CollateItems(expected[at], text) <= 0) ++at;
    return at;
  };
  for (int step = 0; step < 6000; ++step) {
    const std::string text = "Konto " + std::to_string(random() % 900) + (step % 5 ? "" : " Kassa");
    const unsigned what = random() % 10;
    if (what < 2 && !expected.empty()) {
      const size_t at = size_t(random() % expected.size());
      list.items.erase(at);
      expected.erase(expected.begin() + std::ptrdiff_t(at));
    } else if (what < 3) {
      // Placed by index where it sorts, as a control inserts by index what it knows the place of.
      const size_t at = walkedPosition(text);
      list.items.insert(at, ui::ListItem{text});
      expected.insert(expected.begin() + std::ptrdiff_t(at), text);
    } else {
      const size_t at = size_t(list.SortedPosition(text));
      ASSERT_EQ(at, walkedPosition(text)) << "step " << step;
      if (what == 9) list.SortedPosition("Konto " + std::to_string(random() % 900));  // a search not followed
      list.items.insert(at, ui::ListItem{text});
      expected.insert(expected.begin() + std::ptrdiff_t(at), text);
    }
  }
  EXPECT_EQ(TextsOf(list.items), expected);
}

// Texts whose difference lies past a long common beginning, or in letters that weigh alike.
TEST(ItemSequence, CollationComparesPastLongCommonBeginnings) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
      {"Konto 100001 Kassa", "Konto 100002 Kassa", -1},
      {"Leverantörsskulder A", "Leverantörsskulder B", -1},
      {"Leverantörsskulder", "Leverantörsskulder inrikes", -1},  // a text sorts after its own beginning
      {"Kundfordringar utland", "KUNDFORDRINGAR UTLAND", 0},
      {"Kundfordringar vara", "Kundfordringar wara", 0},        // V and W weigh alike
      {"Fordringar hos Åkesson", "Fordringar hos Ädel", -1},     // Å before Ä
      {"Fordringar hos Ädel", "Fordringar hos Östen", -1},      // Ä before Ö
      {"Fordringar hos Zeta", "Fordringar hos Åkesson", -1},    // Z before Å
      {"Förutbetalda kostnader 16", "Förutbetalda kostnader 15", 1},
  };
  for (const Case& c : cases) {
    const int forward = ui::CollateItems(c.a, c.b);
    const int backward = ui::CollateItems(c.b, c.a);
    EXPECT_EQ((forward > 0) - (forward < 0), c.sign) << c.a << " / " << c.b;
    EXPECT_EQ((backward > 0) - (backward < 0), -c.sign) << c.b << " / " << c.a;
  }
}

}  // namespace
