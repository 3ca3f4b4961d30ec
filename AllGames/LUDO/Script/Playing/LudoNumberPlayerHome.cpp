/*
 * Draws a seat's line box by box up to a token's position, and blinks that line in the seat's
 * colour. AnimateLine checks that drawing is possible and starts LineRoutine, which adds one point
 * per step through AddLinePoint and then opens the token's away popup. BlinkLine works apart from
 * this, on the same line. Both take a callback for the end and also call it at once when they
 * cannot draw, so that a waiting caller can go on.
 */
#include "LUDO/Script/Playing/LudoNumberPlayerHome.h"

#include <algorithm>

#include "LUDO/Script/Playing/CoockieMovement.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ObjectMatrix.h"

namespace LudoClassic {

namespace {
constexpr std::string_view kLogName = "LudoNumberPlayerHome";
}

void LudoNumberPlayerHome::AnimateLine(int endPoint, int tokenID, bool isRight, std::function<void()> callBack) {
    // -1 is a token still in the yard: nothing to draw. The server's position
    // is peer input, so anything below -1 is treated alike.
    if (endPoint < 0 || linePoints.empty() || !Object().ActiveInHierarchy()) {
        if (endPoint >= 0)
            engine::Log::Warning(kLogName, "AnimateLine || line " + Object().Name() + " cannot draw; calling back");
        if (callBack)
            callBack();
        return;
    }
    StartRoutine(LineRoutine(endPoint, tokenID, isRight, std::move(callBack)));
}

// The callback is taken by value because the routine outlives the call that started it.
engine::Routine LudoNumberPlayerHome::LineRoutine(int endPoint, int tokenID, bool isRight,
                                                  std::function<void()> callBack) {
    // Both ends count: position 3 draws boxes 0 to 3, four points. A position beyond the line
    // stops at its last box, while the popup still receives the position as given.
    const int last = std::min(endPoint, static_cast<int>(linePoints.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        if (const engine::SceneObject* box = linePoints[static_cast<std::size_t>(i)])
            AddLinePoint(*box);
        co_await engine::WaitSeconds{kPointStep};
    }
    if (tokenID >= 0 && static_cast<std::size_t>(tokenID) < AllTokensForThisHome.size() &&
        AllTokensForThisHome[static_cast<std::size_t>(tokenID)] != nullptr) {
        AllTokensForThisHome[static_cast<std::size_t>(tokenID)]->ShowAwayPopup(endPoint, isRight);
    } else {
        engine::Log::Warning(kLogName, "AnimateLine || no token " + std::to_string(tokenID) + " on line " +
                                           Object().Name() + " for the away popup");
    }
    if (callBack)
        callBack();
}

void LudoNumberPlayerHome::AddLinePoint(const engine::SceneObject& box) {
    if (line == nullptr)
        return;
    // The box's centre in the line's own frame, wherever the two sit in the board.
    engine::render::Affine2 toLine;
    // A line whose transform cannot be inverted, such as one scaled to zero, has no frame to place
    // the point in, so it is skipped.
    if (!engine::ui::ObjectMatrix::World(line->Object()).Invert(toLine))
        return;
    const engine::Vec2 centre = engine::ui::ObjectMatrix::World(box).Apply({0.0f, 0.0f});
    // Extends a copy of the current points and sets it back, so new points follow those already on
    // the line.
    std::vector<engine::Vec2> points = line->Points();
    points.push_back(toLine.Apply(centre));
    line->SetPoints(std::move(points));
}

void LudoNumberPlayerHome::BlinkLine(std::function<void()> callBack) {
    const engine::render::Rgba8 q = GetLineColor();
    const engine::Color colour = engine::render::FromBytes(q.r, q.g, q.b, q.a);
    if (line == nullptr || !Object().ActiveInHierarchy()) {
        if (callBack)
            callBack();
        return;
    }
    // Each loop fades from the seat's colour to white and starts over. The last one ends on white,
    // so the completion step restores the colour before calling back.
    GetRuntime()
        .GetTweens()
        .Value(Object(), 0.0f, 1.0f, kBlinkStep,
               [this, colour](float t) { SetLineColour(engine::Lerp(colour, engine::render::kWhite, t)); })
        .SetEase(engine::Ease::Linear)
        .SetLoops(kBlinkCount, engine::LoopMode::Restart)
        .OnComplete([this, colour, callBack = std::move(callBack)] {
            SetLineColour(colour);
            if (callBack)
                callBack();
        });
}

void LudoNumberPlayerHome::SetLineColour(engine::Color colour) {
    if (line != nullptr)
        line->SetColors(colour, colour);
}

engine::render::Rgba8 LudoNumberPlayerHome::GetLineColor() const {
    switch (color) {
        case COLOR::red:
            return {255, 0, 0, 255};
        case COLOR::green:
            return {0, 255, 0, 255};
        case COLOR::yellow:
            return {255, 235, 4, 255};
        case COLOR::blue:
            return {0, 0, 255, 255};
    }
    // Reached only if the field holds a value outside the four cases; the line is then white.
    return {255, 255, 255, 255};
}

}  // namespace LudoClassic
