/*
 * Serves the launch extras from a map and turns the result set last into text. SetResult only
 * stores; Finish prints the stored extras, writes the optional file and calls onFinish, in that
 * order.
 */
#include "Scripts/Host/DesktopHostBridge.h"

#include <fstream>
#include <utility>

#include "engine/Log.h"

namespace MGPSDK {

DesktopHostBridge::DesktopHostBridge(Options options) : options_(std::move(options)) {}

bool DesktopHostBridge::HasExtra(std::string_view name) const { return options_.extras.contains(name); }

std::string DesktopHostBridge::GetStringExtra(std::string_view name) const {
    const auto it = options_.extras.find(name);
    return it == options_.extras.end() ? std::string() : it->second;
}

void DesktopHostBridge::SetResult(int resultCode, const HostIntent& intent) {
    resultCode_ = resultCode;
    result_ = intent;
}

void DesktopHostBridge::Finish() {
    if (finished_)
        return;  // an Activity finishes once
    finished_ = true;
    // Extras a and b holding 1 and 2 give "a=1" and "b=2", one per line in name order. With no
    // result set the text is empty, yet the file is still truncated.
    std::string lines;
    for (const auto& [name, text] : result_.extras)
        lines += name + "=" + text + "\n";
    std::fputs(lines.c_str(), options_.output);
    std::fflush(options_.output);
    if (options_.resultFile) {
        std::ofstream file(*options_.resultFile, std::ios::binary | std::ios::trunc);
        file << lines;
        // Flushed before the stream state is read, since a buffered write may not have failed yet.
        file.flush();
        resultWritten_ = static_cast<bool>(file);
        if (!resultWritten_) {
            engine::Log::Error("DesktopHostBridge", "cannot write the result file " + options_.resultFile->string());
        }
    }
    if (options_.onFinish)
        options_.onFinish();
}

}  // namespace MGPSDK
