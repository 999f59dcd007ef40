/*
 * Checks that a HandleTable handle finds its value just as long as that value is in the table, and
 * that a UniqueFd closes its descriptor once. The handle tests rely on the layout of a handle: the
 * low 16 bits pick the slot, and the bits above tell successive uses of that slot apart. The
 * descriptor test asks the kernel through fcntl whether a number is still open.
 */
#include "base/HandleTable.h"
#include "base/UniqueFd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

using winlite::HandleTable;
using winlite::HandleValue;

TEST(HandleTable, LiveHandlesFindTheirValues)
{
    HandleTable<std::string> table;
    const HandleValue a = table.Add("a");
    const HandleValue b = table.Add("b");
    ASSERT_NE(a, b);
    // A value above 0xFFFF has something in its upper bits, so a bare slot number cannot equal it.
    EXPECT_GT(a, 0xFFFFu);
    EXPECT_EQ(*table.Find(a), "a");
    EXPECT_EQ(*table.Find(b), "b");
    EXPECT_EQ(table.Count(), 2u);
}

TEST(HandleTable, AStaleHandleFindsNothingAfterItsSlotIsReused)
{
    // The move-only value type shows that the table takes its values by move; Find points to the
    // stored unique_ptr, hence the double dereference below.
    HandleTable<std::unique_ptr<int>> table;
    const HandleValue first = table.Add(std::make_unique<int>(1));
    ASSERT_TRUE(table.Remove(first));
    const HandleValue second = table.Add(std::make_unique<int>(2));
    EXPECT_NE(first, second);
    EXPECT_EQ(first & 0xFFFF, second & 0xFFFF) << "the slot is reused";
    EXPECT_EQ(table.Find(first), nullptr);
    EXPECT_FALSE(table.Remove(first));
    EXPECT_EQ(**table.Find(second), 2);
}

TEST(HandleTable, NumbersThatNeverWereHandlesFindNothing)
{
    HandleTable<int> table;
    const HandleValue live = table.Add(7);
    // After zero and small numbers come the live slot without its upper bits, the neighbouring
    // slot, the live slot with one upper bit flipped, and all bits set.
    for (HandleValue value : {HandleValue{0}, HandleValue{1}, HandleValue{3}, live & 0xFFFF, live + 1, live ^ 0x10000u, HandleValue{0xFFFFFFFF}})
        EXPECT_EQ(table.Find(value), nullptr) << value;
}

TEST(HandleTable, ForEachVisitsLiveHandlesOnly)
{
    HandleTable<int> table;
    const HandleValue a = table.Add(1);
    const HandleValue b = table.Add(2);
    table.Add(3);
    table.Remove(b);
    int sum = 0;
    table.ForEach([&](HandleValue handle, int value) {
        EXPECT_TRUE(table.Contains(handle));
        sum += value;
    });
    // 1 + 3: the removed 2 is not visited.
    EXPECT_EQ(sum, 4);
    EXPECT_TRUE(table.Contains(a));
}

TEST(HandleTable, OpaqueHandlesCarryTheValueNotAnAddress)
{
    struct Opaque;
    HandleTable<int> table;
    const HandleValue value = table.Add(5);
    Opaque* handle = winlite::ToOpaqueHandle<Opaque*>(value);
    EXPECT_EQ(winlite::FromOpaqueHandle(handle), value);
    int local = 0;
    EXPECT_EQ(table.Find(winlite::FromOpaqueHandle(reinterpret_cast<Opaque*>(&local))), nullptr);
}

TEST(UniqueFd, ClosesOnceWhenItEndsOrIsReset)
{
    // The plain number is kept beside the owner so that it can be probed after the close. F_GETFD
    // fails on a closed descriptor, provided nothing reopened the number in between.
    int raw = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(raw, 0);
    {
        winlite::UniqueFd fd(raw);
        EXPECT_TRUE(fd);
        winlite::UniqueFd moved = std::move(fd);
        EXPECT_FALSE(fd);
        EXPECT_EQ(moved.Get(), raw);
    }
    EXPECT_EQ(::fcntl(raw, F_GETFD), -1) << "closed when its owner ended";

    winlite::UniqueFd held(::open("/dev/null", O_RDONLY));
    const int old = held.Get();
    held.Reset();
    EXPECT_EQ(::fcntl(old, F_GETFD), -1);
    EXPECT_FALSE(held);
}

}  // namespace
