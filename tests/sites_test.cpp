// The in-memory property bag, and the sites of one headless container: what they forward
// to the container, and what each keeps for itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "entrybox/headless/HeadlessPlatform.h"
#include "entrybox/platform/MemoryPropertyBag.h"

namespace entrybox {
namespace {

struct BagWrite {
  const char* key;
  Variant value;
  Variant defaultValue;
};

struct BagCase {
  const char* name;
  std::vector<BagWrite> writes;
  std::vector<std::pair<std::string, Variant>> pairs;
};

TEST(MemoryPropertyBag, KeepsNonDefaultPairsInWriteOrder) {
  const std::vector<BagCase> cases = {
      {"write order", {{"A", 1.0, 0.0}, {"B", 2.0, 0.0}}, {{"A", 1.0}, {"B", 2.0}}},
      {"rewrite moves to the end",
       {{"A", 1.0, 0.0}, {"B", 2.0, 0.0}, {"A", 3.0, 0.0}},
       {{"B", 2.0}, {"A", 3.0}}},
      {"default removes", {{"A", 1.0, 0.0}, {"B", 2.0, 0.0}, {"A", 0.0, 0.0}}, {{"B", 2.0}}},
      {"default never stored", {{"A", 0.0, 0.0}}, {}},
      {"text is not the number", {{"A", std::u16string(u"0"), 0.0}}, {{"A", std::u16string(u"0")}}},
  };
  for (const BagCase& c : cases) {
    MemoryPropertyBag bag;
    for (const BagWrite& w : c.writes)
      bag.WriteProperty(w.key, w.value, w.defaultValue);
    EXPECT_EQ(bag.Pairs(), c.pairs) << c.name;
  }
}

TEST(MemoryPropertyBag, ReadsStoredValueOrDefault) {
  const MemoryPropertyBag bag({{"A", 7.0}});
  EXPECT_EQ(bag.ReadProperty("A", 0.0), Variant(7.0));
  EXPECT_EQ(bag.ReadProperty("a", 0.0), Variant(0.0));  // keys match exactly
  EXPECT_EQ(bag.ReadProperty("B", std::u16string(u"x")), Variant(std::u16string(u"x")));
}

// Two controls of one container see its services and answers, and each keeps its own
// size and events.
TEST(HeadlessSite, ForwardsToItsContainerAndKeepsItsOwnSize) {
  HeadlessContainer container;
  ControlEvents firstEvents, secondEvents;
  auto first = container.NewSite(firstEvents);
  auto second = container.NewSite(secondEvents);

  // Each site's clipboard is the container's (seen through the field, so that a drop can
  // stand in for it): what one control copies, the other pastes.
  first->Clipboard().SetText(u"12");
  EXPECT_EQ(container.clipboard.GetText(), u"12");
  EXPECT_EQ(second->Clipboard().GetText(), u"12");
  EXPECT_EQ(&first->Clock(), &container.clock);
  EXPECT_EQ(&first->Forms(), &container.forms);
  EXPECT_EQ(&first->Events(), &firstEvents);
  EXPECT_EQ(&second->Events(), &secondEvents);

  container.ambientFont = Font{u"Serif", 12};
  EXPECT_EQ(second->AmbientFont(), (Font{u"Serif", 12}));

  EXPECT_TRUE(first->CanPropertyChange("Text"));
  container.allowChanges = false;
  EXPECT_FALSE(first->CanPropertyChange("Text"));

  first->PropertyChanged("Text");
  second->PropertyChanged("Enabled");
  EXPECT_EQ(container.notified, (std::vector<std::string>{"Text", "Enabled"}));

  EXPECT_EQ(first->ScaleWidth(), 2000);
  EXPECT_EQ(first->ScaleHeight(), 300);
  first->SetSize(3000, 450);
  EXPECT_EQ(first->ScaleWidth(), 3000);
  EXPECT_EQ(first->ScaleHeight(), 450);
  EXPECT_EQ(second->ScaleWidth(), 2000);

  first->Refresh();
  first->Refresh();
  EXPECT_EQ(first->RefreshCount(), 2);
  EXPECT_EQ(second->RefreshCount(), 0);
}

}  // namespace
}  // namespace entrybox
