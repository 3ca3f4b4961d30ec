/*
 * Turns the scene bundle's settings text into a usable settings record, so that scene building
 * always gets one. A missing bundle, a missing entry or unreadable text yields the defaults as a
 * whole. Text that parses keeps its values, and just the fields out of range are replaced one by
 * one.
 */
#include "Gameplay/KalvexSceneSettings.h"

#include "engine/Log.h"
#include "engine/bundle/AssetBundle.h"
#include "wire/Reader.h"

namespace Kalvex {

namespace {

constexpr std::string_view kLogName = "KalvexSceneSettings";

}  // namespace

KalvexSceneSettings KalvexSceneSettings::FromBundle(const engine::AssetBundle* bundle) {
    if (bundle == nullptr) {
        engine::Log::Warning(kLogName, "No scene bundle; default settings");
        return {};
    }
    const auto text = bundle->ReadEntry(std::string(kEntry));
    if (!text) {
        engine::Log::Warning(kLogName, "The scene bundle has no " + std::string(kEntry) + "; default settings");
        return {};
    }
    return FromText(*text);
}

KalvexSceneSettings KalvexSceneSettings::FromText(const std::string& text) {
    auto read = wire::Read<KalvexSceneSettings>(text);
    if (!read) {
        engine::Log::Warning(kLogName, "Unreadable settings (" + read.error().Message() + "); default settings");
        return {};
    }
    KalvexSceneSettings settings = *read;
    if (settings.heartBeatPeriodSeconds <= 0) {
        engine::Log::Warning(kLogName, "heartBeatPeriodSeconds must be positive; 2 s it is");
        settings.heartBeatPeriodSeconds = kDefaultHeartBeatPeriodSeconds;
    }
    // Zero passes and is kept; only a negative limit is replaced.
    if (settings.missedBeatLimit < 0) {
        engine::Log::Warning(kLogName, "missedBeatLimit cannot be negative; 2 it is");
        settings.missedBeatLimit = kDefaultMissedBeatLimit;
    }
    // This repair is silent, unlike the two above: a height of 0 or -3 becomes 8 without a log
    // line.
    if (settings.worldHalfHeight <= 0) {
        settings.worldHalfHeight = kDefaultWorldHalfHeight;
    }
    return settings;
}

}  // namespace Kalvex
