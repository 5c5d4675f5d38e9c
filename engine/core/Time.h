#pragma once
// The clocks of the running engine. Game time is scaled; real time is not.
// Inside a physics callback DeltaTime() is the fixed step.
namespace nova {

struct TimeState {
    double time = 0;               // scaled game time, seconds
    double unscaledTime = 0;       // real time, seconds
    double fixedTime = 0;          // game time of the last physics step
    float deltaTime = 0;           // scaled frame time (0 at time scale 0)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // cap on a frame's scaled time
    int maximumPhysicsStepsPerFrame = 8;
    long long frameCount = 0;
    long long physicsStepCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static double GameTime();
    static double RealTime();
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are taken as 0
    static long long FrameCount();
    static bool InFixedStep();
};

}  // namespace nova
