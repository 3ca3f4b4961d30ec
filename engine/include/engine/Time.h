#pragma once

namespace engine {

// Which clock a wait or a call counts on.
enum class TimeKind {
    Scaled,  // game time: slowed, sped up or frozen by the time scale
    Real,    // the clock on the wall: ignores the time scale and keeps running while paused
};

// The runtime's view of time for the current frame.
//
// Scaled time follows the time scale; unscaled time is the same frame clock
// without the scale; both advance by at most kMaxFrameDelta a frame so that a
// long stall (the app in the background) does not replay as one huge step.
// Real time is the raw clock reading and has no such cap.
class Time {
public:
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;
    static constexpr double kDefaultFixedStep = 0.02;
    static constexpr int kMaxFixedStepsPerFrame = 8;

    double Now() const { return scaledNow_; }
    double Delta() const { return scaledDelta_; }
    double UnscaledNow() const { return unscaledNow_; }
    double UnscaledDelta() const { return unscaledDelta_; }
    double RealNow() const { return realNow_; }
    double Now(TimeKind kind) const { return kind == TimeKind::Scaled ? scaledNow_ : realNow_; }
    long long FrameCount() const { return frameCount_; }

    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale);

    double FixedStep() const { return fixedStep_; }
    void SetFixedStep(double seconds);

    // Called by the runtime when it starts, then at the start of each frame,
    // with the clock's reading.
    void Start(double realNow);
    void BeginFrame(double realNow);
    // How many fixed steps are due this frame; consumes them.
    int TakeFixedSteps();

private:
    double scaledNow_ = 0.0;
    double scaledDelta_ = 0.0;
    double unscaledNow_ = 0.0;
    double unscaledDelta_ = 0.0;
    double realNow_ = 0.0;
    double lastRealNow_ = 0.0;
    long long frameCount_ = 0;
    double timeScale_ = 1.0;
    double fixedStep_ = kDefaultFixedStep;
    double fixedAccumulator_ = 0.0;
};

}  // namespace engine
