#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace engine {

// Runs one hook or callback so that a failure inside it ends that call only:
// the error is logged and the frame goes on with the next one. Returns false
// when the call failed.
template <class F>
bool RunGuarded(std::string_view where, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Exception, where, std::string("failed: ") + e.what());
    } catch (...) {
        Log::Write(LogLevel::Exception, where, "failed with an unknown error");
    }
    return false;
}

}  // namespace engine
