#pragma once
// The quit dialog's class-level state, read by every scene change: while
// quitButtonClicked is true no scene is activated; checkSceneAction is what the
// dialog calls to restore the scene when it closes.
#include <functional>

namespace nova {

struct QuitDialogState {
    static inline bool quitButtonClicked = false;
    static inline std::function<void()> checkSceneAction;
};

}  // namespace nova
