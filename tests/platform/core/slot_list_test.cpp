#include "platform/core/slot_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace tw::platform {
namespace {

// An item as the engine's systems hold them; a pass may run a hook of the test on it.
struct Item {
  int id = 0;
  ListSlot listSlot_;
  std::function<void()> onStep;
};

std::vector<int> Pass(SlotList<Item>& list) {
  std::vector<int> seen;
  list.ForEach([&](Item& item) {
    seen.push_back(item.id);
    if (item.onStep) item.onStep();
  });
  return seen;
}

TEST(SlotList, StepsItemsInTheOrderTheyWereLastAdded) {
  SlotList<Item> list;
  Item a{1};
  Item b{2};
  Item c{3};
  list.Add(a);
  list.Add(b);
  list.Add(c);
  list.Add(b);  // already held: stays where it is
  EXPECT_EQ(Pass(list), (std::vector<int>{1, 2, 3}));
  SlotList<Item>::Leave(a);
  list.Add(a);  // back again: at the end
  EXPECT_EQ(Pass(list), (std::vector<int>{2, 3, 1}));
  EXPECT_EQ(list.Count(), 3u);
}

TEST(SlotList, HolesAreClosedBeforeTheNextPassAndTheirPlacesTakenUp) {
  SlotList<Item> list;
  Item items[4] = {{1}, {2}, {3}, {4}};
  for (Item& item : items) list.Add(item);
  SlotList<Item>::Leave(items[0]);
  SlotList<Item>::Leave(items[2]);
  EXPECT_EQ(list.Count(), 2u);
  EXPECT_EQ(items[0].listSlot_.index, -1);
  EXPECT_FALSE(list.Holds(items[0]));
  EXPECT_EQ(Pass(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(items[1].listSlot_.index, 0);
  EXPECT_EQ(items[3].listSlot_.index, 1);
  Item late{5};
  list.Add(late);
  EXPECT_EQ(late.listSlot_.index, 2);  // the next place after the closed holes
  EXPECT_EQ(Pass(list), (std::vector<int>{2, 4, 5}));
}

TEST(SlotList, APassSurvivesItemsComingAndGoingDuringIt) {
  SlotList<Item> list;
  Item a{1};
  Item b{2};
  Item c{3};
  Item joiner{4};
  list.Add(a);
  list.Add(b);
  list.Add(c);
  // The first item takes the last out and brings a new one in; the second takes itself out.
  a.onStep = [&] {
    SlotList<Item>::Leave(c);
    list.Add(joiner);
  };
  b.onStep = [&] { SlotList<Item>::Leave(b); };
  EXPECT_EQ(Pass(list), (std::vector<int>{1, 2}));  // c at once out, the joiner from the next pass
  a.onStep = nullptr;
  EXPECT_EQ(Pass(list), (std::vector<int>{1, 4}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST(SlotList, AnItemIsInOneListAtATime) {
  SlotList<Item> first;
  SlotList<Item> second;
  Item a{1};
  Item b{2};
  first.Add(a);
  first.Add(b);
  second.Add(a);  // taken out of the first
  EXPECT_TRUE(second.Holds(a));
  EXPECT_FALSE(first.Holds(a));
  EXPECT_EQ(Pass(first), (std::vector<int>{2}));
  EXPECT_EQ(Pass(second), (std::vector<int>{1}));
  SlotList<Item>::Leave(a);
  SlotList<Item>::Leave(a);  // in none: nothing happens
  EXPECT_EQ(second.Count(), 0u);
  EXPECT_EQ(first.Count(), 1u);
}

}  // namespace
}  // namespace tw::platform
