// The race director's graphics: camera distances, path sampling, lights and bloom.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/paths/PathFollower.h"
#include "engine/paths/WaypointPathAnimator.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "race/director/DirectorRules.h"
#include "race/director/HelperScript.h"
#include "state/GameController.h"

namespace nova {

namespace {

// An existing Bloom is reused and one is added only when the camera has none, so applying the
// settings again changes the values and does not stack a second effect.
void ApplyBloom(GameObject& cameraObject, float intensity, float threshold) {
    Bloom* bloom = cameraObject.GetComponent<Bloom>();
    if (!bloom) bloom = cameraObject.AddComponent<Bloom>();
    bloom->highPrecision = true;
    bloom->bloomIntensity = intensity;
    bloom->bloomThreshold = threshold;
}

GameObject* CameraObjectOf(Camera* camera) { return camera ? &camera->GetGameObject() : nullptr; }

}  // namespace

void HelperScript::SetGraphicQualitySettins() {
    const TrackSettings* track = CurrentTrackSettings();
    GameController* gc = GameController::Instance();
    if (!track || !gc) return;
    const GraphicQualitySettings& q = track->ForQuality(gc->gameSettings.graphicsQuality);
    if (Camera* cam = MainCamera()) {
        cam->farClipPlane = q.cameraDefaultFar;
        // This value is also the base that SetCamDrawDistanceSettings multiplies. Run that method
        // after this one: the line above writes the plain default to the camera and drops any draw
        // distance factor applied earlier.
        mainCamDefaultFar = q.cameraDefaultFar;
    }
    GameObject* paths = GameObject::Find("Paths");
    if (!paths) return;
    for (Transform* child : paths->GetTransform().Children()) {
        GameObject& path = child->GetGameObject();
        // CreateEnemyAI hands surplus paths to Destroy, and such a path may still be listed as a
        // child here.
        if (path.IsDestroying()) continue;
        if (auto* animator = path.GetComponent<WaypointPathAnimator>()) {
            animator->velocityBias = q.velocityBias;
            animator->isPreSampledPath = q.isPreSampledPath;
            animator->numberOfSamples = q.numberOfSamples;
        }
        if (auto* follower = path.GetComponent<PathFollower>()) {
            follower->precision = q.precision;
            follower->lerpFactor = q.lerpFactor;
        }
    }
}

void HelperScript::SetLevelVisualEffectSettings() {
    const TrackSettings* track = CurrentTrackSettings();
    GameController* gc = GameController::Instance();
    if (!track || !gc) return;
    const VisualEffects effects = gc->gameSettings.visualEffects;
    const VisualEffectSettings& v = track->ForVisualEffects(effects);
    const EffectCalibration& k = effectCalibration;
    // Each configured value is multiplied by its calibration factor, so a factor of 1 leaves the
    // track's own setting unchanged.
    if (RenderSystem* render = RenderSystem::Find()) render->Settings().ambientIntensity = v.ambientIntensity * k.ambient;
    if (GameObject* sun = GameObject::Find("Directional Light"))
        if (Light* light = sun->GetComponent<Light>()) light->intensity = v.directionalLightIntensity * k.directional;
    Camera* main = MainCamera();
    if (main) {
        for (Light* light : main->GetGameObject().GetComponentsInChildren<Light>(true)) {
            light->range = v.spotLightRange * k.spotRange;
            // The clamp keeps the scaled cone between 1 and 179 degrees: an angle of 120 with a
            // factor of 1.6 would give 192 and is held at 179.
            light->spotAngle = Mathf::Clamp(v.spotLightAngle * k.spotAngle, 1.0f, 179.0f);
            light->intensity = v.spotLightIntensity * k.spotIntensity;
            // Only the first light found under the main camera takes the spot light values;
            // further lights keep their own.
            break;
        }
    }
    // At Close the method ends here: the ambient, sun and spot light values above are applied, and
    // the bloom values are not.
    if (effects == VisualEffects::Close) return;
    const float intensity = v.bloomIntensity * k.bloomIntensity, threshold = v.bloomThreshold * k.bloomThreshold;
    if (GameObject* o = CameraObjectOf(main)) ApplyBloom(*o, intensity, threshold);
    if (GameObject* o = CameraObjectOf(PanningCameraComponent())) ApplyBloom(*o, intensity, threshold);
}

void HelperScript::SetCamDrawDistanceSettings() {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    const float factor = DirectorRules::DrawDistanceFactor(gc->gameSettings.cameraFar);
    // The product starts from the stored default and not from the camera's present distance, so
    // repeated calls do not compound. With a default of 1000 and a factor of 0.5 the result is 500
    // every time.
    if (Camera* cam = MainCamera()) cam->farClipPlane = mainCamDefaultFar * factor;
    if (Camera* cam = PanningCameraComponent()) cam->farClipPlane = panningCamDefaultFar * factor;
}

}  // namespace nova
