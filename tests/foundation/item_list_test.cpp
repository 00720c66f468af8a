#include <gtest/gtest.h>

#include "foundation/item_list.h"
TEST(ItemList, Placeholder) { SUCCEED(); }
