#pragma once
// Binds parts of a race scene's canvases by path, and says at scene load which
// paths are missing instead of leaving null references that fail silently
// later: every missing path is logged as an error naming the path, the part
// it should carry and the component that asked for it.
//
// A path is looked up from the roots; its last steps may be inactive (panels
// and spinners are hidden in the template until they are needed).
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace nova {

class HudPaths {
public:
    explicit HudPaths(std::string owner) : owner_(std::move(owner)) {}

    // The object at `path`; null (and reported) when there is none.
    GameObject* Object(const std::string& path);
    // Component T on the object at `path`; null (and reported) when either is missing.
    template <typename T>
    T* Get(const std::string& path, const char* what) {
        GameObject* o = Find(path);
        T* t = o ? o->GetComponent<T>() : nullptr;
        if (!t) Missing(path, what);
        return t;
    }

    // The paths reported so far, in binding order.
    const std::vector<std::string>& MissingPaths() const { return missing_; }

    // Looks a path up without reporting it.
    static GameObject* Find(const std::string& path);

private:
    void Missing(const std::string& path, const char* what);

    std::string owner_;
    std::vector<std::string> missing_;
};

}  // namespace nova
