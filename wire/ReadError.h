#pragma once

// Why a text could not be read into a record: where in the text (a path such
// as "data.playerInfo[2].seatIndex"), what the record expected there and what
// the text held instead. The path is built while the reader unwinds, so the
// successful path never pays for it.

#include <cstddef>
#include <string>
#include <string_view>

namespace wire {

class ReadError {
public:
    ReadError() = default;
    ReadError(std::string expected, std::string found);

    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

    const std::string& path() const { return path_; }
    const std::string& expected() const { return expected_; }
    const std::string& found() const { return found_; }

    // "data.seatIndex: expected integer, found string"
    std::string message() const;

private:
    std::string path_;
    std::string expected_;
    std::string found_;
};

}  // namespace wire
