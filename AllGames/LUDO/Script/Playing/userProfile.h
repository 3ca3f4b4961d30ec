#pragma once
// A player's profile as the host's platform knows it: the element of the
// player list that a host scene hands to the Ludo connection.

#include <string>

namespace LudoClassic {

struct userProfile {
    int id = 0;
    std::string mobileNumber;
    std::string displayName;
    std::string avatar;
    std::string tier;
    bool pro = false;
    double TokenBalance = 0.0;
    double TotalBalance = 0.0;
    double WithdrawableBalance = 0.0;
    double DepositBalance = 0.0;
    double BonusBalance = 0.0;
    int appVersion = 0;
    std::string asyncMode;
    bool prime = false;

    // Stands for a mode the platform did not name.
    static constexpr const char* kNoAsyncMode = "NA";

    userProfile() = default;
    userProfile(int id, std::string mobileNum, std::string displayName, std::string avatar, std::string tier, bool pro,
                int appVersion);
    userProfile(int id, std::string mobileNum, std::string displayName, std::string avatar, std::string tier, bool pro,
                int appVersion, std::string asyncMode, bool prime);

    // Every field but `asyncMode`, in declaration order, for the log.
    std::string ToString() const;
};

}  // namespace LudoClassic
