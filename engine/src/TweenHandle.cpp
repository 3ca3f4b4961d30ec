/*
 * Lets a caller configure, end or query a tween by id after Tweens has created it. Setters return
 * the handle so that calls chain, and they change nothing when the handle has no Tweens or the id
 * no longer resolves. Most settings may change while the tween runs, but the delay is fixed once
 * it has begun.
 */
#include "engine/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "Tween.h"
#include "engine/Tweens.h"

namespace engine {

// The handle's setters reach into the tween through Tweens::Find, which
// returns null once the tween has ended, so a stale handle is harmless.

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (tweens_ == nullptr)
        return *this;
    if (auto* t = tweens_->Find(id_))
        t->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(double seconds) {
    if (tweens_ == nullptr)
        return *this;
    if (auto* t = tweens_->Find(id_); t != nullptr && !t->begun)
        t->delayLeft = std::max(0.0, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int count, LoopMode mode) {
    if (tweens_ == nullptr)
        return *this;
    if (auto* t = tweens_->Find(id_)) {
        // The infinite marker is tested first so that the clamp cannot alter it; other counts
        // below one become one.
        t->loops = count == kInfiniteLoops ? kInfiniteLoops : std::max(1, count);
        t->mode = mode;
    }
    return *this;
}

TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
    if (tweens_ == nullptr)
        return *this;
    if (auto* t = tweens_->Find(id_))
        t->unscaled = unscaled;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (tweens_ == nullptr)
        return *this;
    if (auto* t = tweens_->Find(id_))
        t->onComplete = std::move(callback);
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (tweens_ == nullptr)
        return;
    if (auto* t = tweens_->Find(id_)) {
        tweens_->Kill(*t, complete);
        // Compact erases list entries, so it must wait while a pass is indexing them; that pass
        // compacts when it ends.
        if (tweens_->depth_ == 0)
            tweens_->Compact();
    }
}

bool TweenHandle::IsActive() const {
    if (tweens_ == nullptr)
        return false;
    const Tweens::Tween* t = tweens_->Find(id_);
    return t != nullptr && tweens_->TargetAlive(*t);
}

}  // namespace engine
