#pragma once
// What the engine hum reads from the flight model. The flight model component
// inherits this next to Component, so GetComponent<EngineReadings>() finds it.
namespace nova {

class EngineReadings {
public:
    virtual ~EngineReadings() = default;
    virtual float EnginePower() const = 0;     // current engine force
    virtual float MaxEnginePower() const = 0;  // engine force at full throttle
    virtual float ForwardSpeed() const = 0;    // m/s along the ship's forward axis
};

}  // namespace nova
