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

    void PrependKey(std::string_view key);
    void PrependIndex(std::size_t index);

    const std::string& Path() const { return path_; }
    const std::string& Expected() const { return expected_; }
    const std::string& Found() const { return found_; }

    // "data.seatIndex: expected integer, found string"
    std::string Message() const;

private:
    std::string path_;
    std::string expected_;
    std::string found_;
};

}  // namespace wire
