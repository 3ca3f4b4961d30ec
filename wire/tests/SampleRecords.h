/*
 * Record types shared by the reader and writer tests. Each struct names its fields a second time
 * in WIRE_RECORD, in declaration order, which is the order the writer tests expect.
 */
#pragma once

// A small record family that uses every field shape the mechanism supports.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wire/Wire.h"

namespace wire::test {

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    WIRE_RECORD(Point, x, y)
};

struct Chain {
    std::string name;
    // A struct cannot contain itself by value, so the nested record sits in a Box, which may be
    // empty and so ends the chain.
    Box<Chain> data;
    WIRE_RECORD(Chain, name, data)
};

struct Sample {
    std::string text;
    std::int32_t count = 0;
    std::int64_t stamp = 0;
    float ratio = 0;
    double amount = 0;
    bool flag = false;
    Point origin;
    std::vector<Point> path;
    std::vector<std::int32_t> numbers;
    std::optional<Point> maybe;
    Free extra;
    std::vector<Free> others;
    WIRE_RECORD(Sample, text, count, stamp, ratio, amount, flag, origin, path, numbers, maybe, extra, others)
};

}  // namespace wire::test
