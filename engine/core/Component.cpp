/*
 * Passes a component's requests on to the current engine: enable changes go to its lifecycle code,
 * and routines go to its scheduler with the component as owner. Stopping routines and destruction
 * do nothing when no engine is current, whereas starting a routine needs one.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace nova {

Component::~Component() {
    if (!routines_.empty())
        if (Engine* e = Engine::TryGet()) e->Routines().StopAll(*this);
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Set before the engine is told, because OnComponentEnabledChanged reads this flag to decide
    // whether the component goes live.
    enabled_ = enabled;
    if (Engine* e = Engine::TryGet()) e->OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && owner_ && owner_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    if (!owner_ || owner_->IsDestroying() || IsDestroying() || !owner_->ActiveInHierarchy()) {
        Log::warning("Routine \"{}\" not started: object '{}' is inactive or destroyed", name,
                     owner_ ? owner_->Name() : std::string("?"));
        return {};
    }
    return Engine::Get().Routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) {
    if (Engine* e = Engine::TryGet()) e->Routines().Stop(handle);
}

void Component::StopRoutines(std::string_view name) {
    if (Engine* e = Engine::TryGet()) e->Routines().StopByName(*this, name);
}

void Component::StopAllRoutines() {
    if (Engine* e = Engine::TryGet()) e->Routines().StopAll(*this);
}

}  // namespace nova
