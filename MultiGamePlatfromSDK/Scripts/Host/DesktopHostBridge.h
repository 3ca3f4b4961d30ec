#pragma once
// The host on the desktop: `mgp-games run` hands in the launch text as the
// extra "data", and finishing prints each result extra as one line,
// "<name>=<text>", to standard output and, when given, to a result file.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "Scripts/Host/HostBridge.h"

namespace MGPSDK {

class DesktopHostBridge : public HostBridge {
public:
    struct Options {
        std::map<std::string, std::string, std::less<>> extras;
        std::FILE* output = stdout;
        std::optional<std::filesystem::path> resultFile;
        std::function<void()> onFinish;  // the app stops its frame loop here
    };

    explicit DesktopHostBridge(Options options);

    bool HasExtra(std::string_view name) const override;
    std::string GetStringExtra(std::string_view name) const override;
    void SetResult(int resultCode, const HostIntent& intent) override;
    void Finish() override;

    bool Finished() const { return finished_; }
    // False when the result file could not be written.
    bool ResultWritten() const { return resultWritten_; }
    std::optional<int> ResultCode() const { return resultCode_; }

private:
    Options options_;
    std::optional<int> resultCode_;
    HostIntent result_;
    bool finished_ = false;
    bool resultWritten_ = true;
};

}  // namespace MGPSDK
