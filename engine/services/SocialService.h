#pragma once
// Our layer over the social network's SDK: initialise, then report app
// activations. This build has no network SDK; it keeps the same contract
// locally (initialisation completes at once, activations are counted and logged
// at info level) so the game's calls are real and testable.
#include <functional>

namespace nova {

class SocialService {
public:
    static SocialService& Get();

    bool IsInitialized() const { return initialized_; }
    // Calls onInitComplete once initialisation has completed.
    void Init(std::function<void()> onInitComplete);
    // Reports that the app was opened or came back to the foreground. Ignored
    // (with a warning) before initialisation, as the SDK would.
    void ActivateApp();
    // Reports the activation now when initialised, else initialises first and
    // reports it once that completes.
    void ReportActivation();
    int ActivationCount() const { return activations_; }

    // Tests start from a fresh service.
    void ResetForTests();

private:
    bool initialized_ = false;
    int activations_ = 0;
};

}  // namespace nova
