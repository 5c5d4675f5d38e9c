#pragma once
// Builds scene objects from template and scene nodes. Everything is created
// first with its creation callbacks held, then references are resolved; only
// when nothing failed are the callbacks run (Activate). On failure the partly
// built objects are freed without any callback and the errors name the file,
// the object and the field.
#include "engine/core/Object.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace nova {

class Engine;
class GameObject;
class Transform;
class Component;
struct RefTarget;

class ObjectBuilder {
public:
    enum class PathScope { TemplateRoot, SceneRoots };

    ObjectBuilder(Engine& engine, std::string source, PathScope scope);
    ~ObjectBuilder();

    GameObject* Build(const nlohmann::json& node, Transform* parent);
    // Resolves references; false when anything failed so far.
    bool Finish();
    void Activate();
    void Abort();

    const std::vector<std::string>& Errors() const { return errors_; }
    std::string ErrorText() const;
    const std::vector<GameObject*>& Tops() const { return tops_; }

    // Used by the field reader.
    struct PendingRef {
        RefBase* field;
        const RefTarget* target;
        nlohmann::json value;
        std::string context;
    };
    void AddError(const std::string& context, const std::string& message);
    void AddPendingRef(PendingRef ref) { refs_.push_back(std::move(ref)); }

private:
    GameObject* BuildNode(const nlohmann::json& node, Transform* parent, const std::string& path, int depth);
    void ApplyCommon(GameObject& o, const nlohmann::json& node, const std::string& context);
    void BuildComponents(GameObject& o, const nlohmann::json& list, const std::string& context);
    GameObject* ResolvePath(const std::string& path) const;

    Engine& engine_;
    std::string source_;
    PathScope scope_;
    std::vector<GameObject*> tops_;
    std::vector<GameObject*> built_;  // pre-order
    std::vector<PendingRef> refs_;
    std::vector<std::string> errors_;
    bool finished_ = false;
};

// Writes a live object (with its children) as a template node, for copies.
// References to objects inside the copied tree become {"$local": index in
// pre-order}; references outside keep pointing at the same object.
nlohmann::json WriteObjectNode(GameObject& root);

}  // namespace nova
