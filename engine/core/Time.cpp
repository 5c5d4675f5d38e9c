/*
 * Answers time queries from the running engine's single TimeState, which SetTimeScale also writes.
 * During a fixed step, game time and delta come from the physics clock, so callers need not ask
 * which kind of step they are in.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace nova {

double Time::GameTime() {
    const TimeState& t = Engine::Get().Clock();
    return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::RealTime() { return Engine::Get().Clock().unscaledTime; }
float Time::DeltaTime() {
    const TimeState& t = Engine::Get().Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() { return Engine::Get().Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Engine::Get().Clock().fixedDeltaTime; }
float Time::TimeScale() { return Engine::Get().Clock().timeScale; }
// NaN fails the comparison and so also becomes 0.
void Time::SetTimeScale(float scale) { Engine::Get().Clock().timeScale = scale > 0.0f ? scale : 0.0f; }
long long Time::FrameCount() { return Engine::Get().Clock().frameCount; }
bool Time::InFixedStep() { return Engine::Get().Clock().inFixedStep; }

}  // namespace nova
