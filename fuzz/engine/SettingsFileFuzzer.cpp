// The stored-settings file is read back at every start; whatever is on the
// disk must neither crash the reader nor change meaning when written again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "engine/StoredSettings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    const engine::StoredSettings::Values first = engine::StoredSettings::Parse(contents, "fuzz");
    const engine::StoredSettings::Values again =
        engine::StoredSettings::Parse(engine::StoredSettings::Serialize(first), "fuzz");
    if (again != first)
        std::abort();
    return 0;
}
