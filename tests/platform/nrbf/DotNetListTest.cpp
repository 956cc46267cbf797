/*
 * Checks that DotNetList keeps the capacity and version numbers of a .NET list, not just its
 * contents. Both are visible state that Restore can set, so each test follows them through adds,
 * removals and failures.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>

#include "economy/UserRecords.h"
#include "platform/io/nrbf/DotNetList.h"

namespace {

struct Rec {
  int id = 0;
};
using List = DotNetList<Rec>;

std::shared_ptr<Rec> R(int id) { return std::make_shared<Rec>(Rec{id}); }

TEST(DotNetListTest, CapacityGrowsLikeTheDotNetList) {
  List list;
  EXPECT_EQ(list.capacity(), 0);
  // The first add makes room for 4, and a full list doubles: the fifth add gives 8, the ninth 16.
  const int expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
  for (int i = 0; i < 9; ++i) {
    list.Add(R(i));
    EXPECT_EQ(list.capacity(), expected[i]) << "after add " << i + 1;
  }
  for (int i = 0; i < 65 - 9; ++i) list.Add(R(i));
  // The 65th add finds 64 places full and doubles them. Growing is not a change of its own, so the
  // version equals the number of adds.
  EXPECT_EQ(list.capacity(), 128);
  EXPECT_EQ(list.version(), 65);
  while (list.size() > 0) list.RemoveAt(0);
  EXPECT_EQ(list.capacity(), 128) << "removing never shrinks";
  list.Clear();
  EXPECT_EQ(list.capacity(), 128);

  List sized(600);
  for (int i = 0; i < 3; ++i) sized.Add(R(i));
  EXPECT_EQ(sized.capacity(), 600);
  EXPECT_EQ(sized.version(), 3);
}

TEST(DotNetListTest, EveryMutationCountsOnceAndOrderIsKept) {
  List list;
  auto a = R(1), b = R(2), c = R(3), d = R(4);
  // Inserting at an index equal to the size appends. Four inserts and one removal make version 5.
  list.Insert(0, a);  // a
  list.Insert(1, b);  // a b
  list.Insert(2, d);  // a b d
  list.Insert(2, c);  // a b c d
  list.RemoveAt(0);   // b c d
  EXPECT_EQ(list.version(), 5);
  EXPECT_EQ(list.capacity(), 4);
  ASSERT_EQ(list.size(), 3);
  EXPECT_EQ(list[0], b);
  EXPECT_EQ(list[1], c);
  EXPECT_EQ(list[2], d);

  EXPECT_FALSE(list.Remove(a)) << "a is gone";
  EXPECT_EQ(list.version(), 5) << "a failed Remove changes nothing";
  EXPECT_TRUE(list.Remove(c));
  list.Set(0, a);
  EXPECT_EQ(list.version(), 7);
  list.SetCapacity(10);
  EXPECT_EQ(list.version(), 7) << "capacity changes do not count";
  list.Clear();
  EXPECT_EQ(list.version(), 8);
  EXPECT_EQ(list.size(), 0);

  // The list is empty here, so index 0 is out of range for RemoveAt and Set, and 1 is past the
  // append position for Insert. Refused calls must leave the version alone.
  EXPECT_THROW(list.RemoveAt(0), std::out_of_range);
  EXPECT_THROW(list.Insert(1, a), std::out_of_range);
  EXPECT_THROW(list.Set(0, a), std::out_of_range);
  EXPECT_EQ(list.version(), 8);
}

TEST(DotNetListTest, RestoredListKeepsItsBookkeeping) {
  // Three records, capacity 4, version 5. The fourth record fits, the fifth doubles the capacity
  // to 8, and the two adds bring the version to 7. A capacity below the record count is refused.
  auto list = List::Restore({R(1), R(2), R(3)}, 4, 5);
  EXPECT_EQ(list.capacity(), 4);
  EXPECT_EQ(list.version(), 5);
  list.Add(R(4));
  EXPECT_EQ(list.capacity(), 4);
  list.Add(R(5));
  EXPECT_EQ(list.capacity(), 8);
  EXPECT_EQ(list.version(), 7);
  EXPECT_THROW(List::Restore({R(1), R(2)}, 1, 0), std::out_of_range);
}

TEST(DotNetListTest, RecordsAreSharedWithOtherContainers) {
  DotNetList<UserItemData> items;
  std::map<int, std::shared_ptr<UserItemData>> byId;
  items.Add(std::make_shared<UserItemData>(3, 150.0));
  // The map holds the same record as the list, not a copy, so adding 50 through one shows as 200
  // in the other.
  byId[3] = items[0];
  byId[3]->value += 50;
  EXPECT_EQ(items[0]->value, 200.0);
  EXPECT_EQ(items.version(), 1) << "changing a record is not a list mutation";
}

}  // namespace
