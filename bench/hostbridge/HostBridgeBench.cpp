// What the launcher spends before a game scene appears: reading the launch
// configuration, opening a resource bundle and fetching a material from it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MGPAllResourceContainer.h"
#include "Scripts/SerializeClass/SDKConfigText.h"
#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ParseLaunchConfiguration(benchmark::State& state) {
    const std::string text = ReadFile(std::filesystem::path(MGP_EXAMPLES_DIR) / "LudoNumberMode-en.json");
    for (auto _ : state) {
        auto config = MGPSDK::ParseSDKConfig(text);
        benchmark::DoNotOptimize(config);
    }
}
BENCHMARK(BM_ParseLaunchConfiguration);

void BM_OpenResourceBundle(benchmark::State& state) {
    const std::filesystem::path path = std::filesystem::path(MGP_STREAMING_ASSETS_DIR) / "kalvexresources";
    for (auto _ : state) {
        auto bundle = engine::AssetBundle::LoadFromFile(path);
        benchmark::DoNotOptimize(bundle);
    }
}
BENCHMARK(BM_OpenResourceBundle);

// A fresh container each time, so that the material is really read and parsed.
void BM_FetchMaterial(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    MGPSDK::MGPAllResourceContainer container(MGP_STREAMING_ASSETS_DIR);
    container.LoadBundle(std::filesystem::path(MGP_STREAMING_ASSETS_DIR) / "kalvexresources");
    for (auto _ : state) {
        state.PauseTiming();
        container.LoadBundle(std::filesystem::path(MGP_STREAMING_ASSETS_DIR) / "kalvexresources");
        state.ResumeTiming();
        auto material = container.GetParticleMatirial("BladeTrail");
        benchmark::DoNotOptimize(material);
    }
}
BENCHMARK(BM_FetchMaterial);

}  // namespace
