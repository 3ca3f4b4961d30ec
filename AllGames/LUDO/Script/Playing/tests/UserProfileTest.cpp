// The platform's player profile: its constructors and its log text.

#include <gtest/gtest.h>

#include <string>

#include "LUDO/Script/Playing/userProfile.h"

namespace LudoClassic {
namespace {

// The empty async mode is kept as "NA", which must not turn up in the text. The two balances left
// unset print as 0, and 100 prints without decimals.
TEST(UserProfile, TheTextNamesEveryFieldButTheAsyncModeInOrder) {
    userProfile profile(7, "5550100", "Amara", "https://a/p.png", "gold", true, 12, "", true);
    profile.TokenBalance = 12.5;
    profile.TotalBalance = 100;
    profile.BonusBalance = 0.25;
    // The comparison is exact, down to the missing spaces around the last two fields.
    EXPECT_EQ(profile.ToString(),
              "id: 7, mobileNumber: 5550100, displayName: Amara, avatar: https://a/p.png, tier: gold, pro: True, "
              "TokenBalance: 12.5, TotalBalance: 100, WithdrawableBalance: 0, DepositBalance: 0, BonusBalance: "
              "0.25,AppVersion:12,prime:True");
}

TEST(UserProfile, TheFullConstructorNamesAMissingAsyncMode) {
    struct Case {
        std::string given;
        std::string kept;
    };
    // Only an empty mode is replaced, and only by the constructor that takes one.
    for (const Case& c : {Case{"", "NA"}, Case{"ASYNC", "ASYNC"}}) {
        EXPECT_EQ(userProfile(1, "", "", "", "", false, 0, c.given, false).asyncMode, c.kept);
    }
    EXPECT_EQ(userProfile(1, "", "", "", "", false, 0).asyncMode, "") << "the short constructor leaves it empty";
    EXPECT_EQ(userProfile().asyncMode, "");
}

}  // namespace
}  // namespace LudoClassic
