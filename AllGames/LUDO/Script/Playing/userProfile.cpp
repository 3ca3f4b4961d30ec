/*
 * Fills a player's profile from constructor arguments and turns it into one line of text for the
 * log. The longer constructor hands the common fields to the shorter one and adds the last two
 * itself. No constructor takes the balances, so they stay 0 until a caller assigns them. ToString
 * joins the fields with the help of Flag and Number.
 */
#include "LUDO/Script/Playing/userProfile.h"

#include <array>
#include <charconv>
#include <utility>

namespace LudoClassic {

userProfile::userProfile(int id, std::string mobileNum, std::string displayName, std::string avatar, std::string tier,
                         bool pro, int appVersion)
    : id(id),
      mobileNumber(std::move(mobileNum)),
      displayName(std::move(displayName)),
      avatar(std::move(avatar)),
      tier(std::move(tier)),
      pro(pro),
      appVersion(appVersion) {}

userProfile::userProfile(int id, std::string mobileNum, std::string displayName, std::string avatar, std::string tier,
                         bool pro, int appVersion, std::string asyncMode, bool prime)
    : userProfile(id, std::move(mobileNum), std::move(displayName), std::move(avatar), std::move(tier), pro,
                  appVersion) {
    // The parameter hides the field of the same name, hence `this->`. A constructor that delegates
    // cannot have other initializers, so both fields are assigned in the body.
    this->asyncMode = asyncMode.empty() ? std::string(kNoAsyncMode) : std::move(asyncMode);
    this->prime = prime;
}

namespace {

const char* Flag(bool value) { return value ? "True" : "False"; }

// The shortest text that reads back as the same number (12.5, 0, 1e+21).
std::string Number(double value) {
    // The longest shortest form of a double has 24 characters, so 32 are enough. to_chars writes
    // no terminating zero; the length comes from the returned end pointer.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// Balances go through Number because std::to_string would print 12.5 as 12.500000.
std::string userProfile::ToString() const {
    return "id: " + std::to_string(id) + ", mobileNumber: " + mobileNumber + ", displayName: " + displayName +
           ", avatar: " + avatar + ", tier: " + tier + ", pro: " + Flag(pro) +
           ", TokenBalance: " + Number(TokenBalance) + ", TotalBalance: " + Number(TotalBalance) +
           ", WithdrawableBalance: " + Number(WithdrawableBalance) + ", DepositBalance: " + Number(DepositBalance) +
           ", BonusBalance: " + Number(BonusBalance) + ",AppVersion:" + std::to_string(appVersion) +
           ",prime:" + Flag(prime);
}

}  // namespace LudoClassic
