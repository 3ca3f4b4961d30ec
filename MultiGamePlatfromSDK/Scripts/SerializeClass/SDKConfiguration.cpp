/*
 * Joins a user's identity fields into one labelled line; empty fields keep their labels.
 */
#include "SDKConfiguration.h"

namespace MGPSDK {

std::string SDKConfiguration::SelfUserDetails::ToString() const {
    return "userID: " + userID + ", mobileNumber: " + mobileNumber + ", displayName: " + displayName +
           ", avatar: " + avatar;
}

}  // namespace MGPSDK
