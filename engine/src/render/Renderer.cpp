#include "engine/render/Renderer.h"

#include <atomic>

namespace engine::render {

namespace {

std::atomic<std::uint64_t> g_nextRendererId{1};

}  // namespace

Renderer::Renderer() : id_(g_nextRendererId.fetch_add(1)) {}

}  // namespace engine::render
