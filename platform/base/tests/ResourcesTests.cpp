/*
 * Checks the lookup of embedded files: the whole name must match, in any case.
 */
#include "base/Resources.h"

#include <gtest/gtest.h>

// A const at namespace scope is local to its source file unless declared extern.
extern const std::span<const winlite::BinaryResource> kTestResources;

namespace {

TEST(Resources, EmbeddedFilesAreFoundByNameInAnyCase)
{
    winlite::RegisterResources(kTestResources);
    const auto tiny = winlite::FindResource("idb_tiny");
    ASSERT_TRUE(tiny.has_value());
    ASSERT_EQ(tiny->size(), 4u);
    EXPECT_EQ((*tiny)[0], 'B');
    EXPECT_EQ((*tiny)[3], 0x02);

    const auto empty = winlite::FindResource("EMPTY");
    // An empty file is found with size 0, which differs from not being found.
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_FALSE(winlite::FindResource("IDB_TIN").has_value());
}

TEST(Resources, LaterTablesAreSearchedFirst)
{
    static const unsigned char other[] = {7};
    static const winlite::BinaryResource table[] = {{"IDB_TINY", other, 1}};
    winlite::RegisterResources(kTestResources);
    winlite::RegisterResources(table);
    // Size 1 instead of 4 shows which table answered.
    EXPECT_EQ(winlite::FindResource("IDB_TINY")->size(), 1u);
}

}  // namespace
