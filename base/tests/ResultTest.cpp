/*
 * Pins down how a Result is built, tested and read, for both the general template and the void
 * form. A small function that fails on odd numbers supplies most of the outcomes.
 */
#include "base/Result.h"

#include <memory>
#include <string>
#include <variant>

#include <gtest/gtest.h>

namespace {

// Both returns convert implicitly: the error picks the failed side, the int the good one.
base::Result<int> Half(int number) {
    if (number % 2 != 0)
        return base::Error(std::to_string(number) + " is odd");
    return number / 2;
}

TEST(Result, HoldsTheValueOrTheError) {
    const auto half = Half(8);
    ASSERT_TRUE(half.has_value());
    EXPECT_TRUE(static_cast<bool>(half));
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.value_or(-1), 4);

    const auto odd = Half(7);
    ASSERT_FALSE(odd.has_value());
    EXPECT_FALSE(static_cast<bool>(odd));
    EXPECT_EQ(odd.error().Message(), "7 is odd");
    EXPECT_EQ(odd.value_or(-1), -1);
}

// The exception comes from std::get on the variant, which checks the side held on each read.
TEST(Result, ReadingTheWrongSideIsAFaultOfTheProgram) {
    const auto odd = Half(3);
    EXPECT_THROW((void)odd.value(), std::bad_variant_access);
    const auto half = Half(2);
    EXPECT_THROW((void)half.error(), std::bad_variant_access);
}

TEST(Result, AStringValueIsNeverTakenForAnError) {
    // The error type is built explicitly only, so a text is always the value.
    const base::Result<std::string> text = "hello";
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "hello");
    const base::Result<std::string> refused = base::Error("no");
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().Message(), "no");
}

TEST(Result, MovesAValueThatCannotBeCopied) {
    // The std::move picks the rvalue overload of value(), which hands the pointer out; on an
    // lvalue this line would need a copy and not compile.
    base::Result<std::unique_ptr<int>> boxed = std::make_unique<int>(5);
    std::unique_ptr<int> taken = std::move(boxed).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);
}

TEST(Result, VoidResultIsSuccessOrTheError) {
    const base::Result<void> done = base::Ok();
    EXPECT_TRUE(done.has_value());
    // The void form keeps its error in an optional, hence a different exception from the one the
    // variant throws.
    EXPECT_THROW((void)done.error(), std::bad_optional_access);
    const base::Result<void> failed = base::Error("disk full").Within("save");
    ASSERT_FALSE(failed.has_value());
    EXPECT_EQ(failed.error().Message(), "save: disk full");
}

}  // namespace
