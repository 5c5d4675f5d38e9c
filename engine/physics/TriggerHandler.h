#pragma once
// Mix-in for components that react to trigger volumes. A component that also
// derives from this class gets the events of every collider pair in which its
// object's collider, or a collider of its object's body, takes part:
//
//   class Checkpoint : public Component, public TriggerHandler {
//       void OnTriggerEnter(Collider& other) override;
//   };
//
// Enter comes in the first step a pair overlaps, stay in every later step it
// still overlaps, exit in the first step it no longer does. A collider that is
// disabled, deactivated or destroyed ends its pairs without an exit.
namespace nova {

class Collider;

class TriggerHandler {
public:
    virtual ~TriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace nova
