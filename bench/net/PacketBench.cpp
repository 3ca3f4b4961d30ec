// Encoding and decoding one event with a 1 KB text argument, the size of a
// large game message.

#include <benchmark/benchmark.h>

#include <string>

#include "net/EngineIoPacket.h"
#include "net/SocketIoPacket.h"

namespace {

std::string KilobyteText() {
    std::string text = "{\"EVENT\":\"USER_TURN_STARTED\",\"data\":{\"note\":\"";
    while (text.size() < 1000) {
        text += "a\\\"quoted\\\" word ";
    }
    return text + "\"}}";
}

void BM_EncodeEvent1K(benchmark::State& state) {
    const net::Args args{KilobyteText()};
    for (auto _ : state) {
        std::string frame(1, static_cast<char>(net::EngineIoType::Message));
        frame += net::SocketIoPacket::EncodeEvent("res", args, 17);
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * args[0].get_ref<const std::string&>().size()));
}
BENCHMARK(BM_EncodeEvent1K);

void BM_DecodeEvent1K(benchmark::State& state) {
    std::string frame(1, static_cast<char>(net::EngineIoType::Message));
    frame += net::SocketIoPacket::EncodeEvent("res", {KilobyteText()}, 17);
    for (auto _ : state) {
        const auto engine = net::EngineIoPacket::Decode(frame);
        auto packet = net::SocketIoPacket::Decode(engine->data);
        auto args = packet->Arguments();
        benchmark::DoNotOptimize(args);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * frame.size()));
}
BENCHMARK(BM_DecodeEvent1K);

}  // namespace
