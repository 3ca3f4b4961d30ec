/*
 * Decides from the players' scores and endings whether a match is settled, and returns no value
 * while it must go on. One player is handled by DecideSolo and two by DecidePair; other counts
 * never get a result. In a pair, departures are judged before scores.
 */
#include "kalvex_server/MatchResult.h"

namespace servers::kalvex {

namespace {

MatchResult ByScore(const PlayerMatch& first, const PlayerMatch& second) {
    if (first.Score() == second.Score()) {
        return {ResultKind::Tie, -1};
    }
    return {ResultKind::Winner, first.Score() > second.Score() ? 0 : 1};
}

std::optional<MatchResult> DecideSolo(const PlayerMatch& player, bool timeUp) {
    if (timeUp || !player.IsPlaying()) {
        return MatchResult{ResultKind::Winner, 0};
    }
    return std::nullopt;
}

std::optional<MatchResult> DecidePair(const PlayerMatch& first, const PlayerMatch& second, bool timeUp) {
    const bool firstLeft = first.End() == PlayerEnd::Left;
    const bool secondLeft = second.End() == PlayerEnd::Left;
    if (firstLeft && secondLeft) {
        return MatchResult{ResultKind::Tie, -1};
    }
    // Scores do not matter here: if seat 0 leaves with 40 against 10, seat 1 still wins.
    if (firstLeft || secondLeft) {
        return MatchResult{ResultKind::SingleWinner, firstLeft ? 1 : 0};
    }
    if (timeUp || (!first.IsPlaying() && !second.IsPlaying())) {
        return ByScore(first, second);
    }
    // One game is over: the other player wins as soon as they pass its score,
    // since that score can no longer grow.
    if (!first.IsPlaying() && second.Score() > first.Score()) {
        return MatchResult{ResultKind::Winner, 1};
    }
    // The comparison is strict, so at 20 against 20 the remaining player plays on and may still
    // win or tie.
    if (!second.IsPlaying() && first.Score() > second.Score()) {
        return MatchResult{ResultKind::Winner, 0};
    }
    return std::nullopt;
}

}  // namespace

std::optional<MatchResult> DecideResult(std::span<const PlayerMatch> players, bool timeUp) {
    if (players.size() == 1) {
        return DecideSolo(players[0], timeUp);
    }
    if (players.size() == 2) {
        return DecidePair(players[0], players[1], timeUp);
    }
    return std::nullopt;
}

}  // namespace servers::kalvex
