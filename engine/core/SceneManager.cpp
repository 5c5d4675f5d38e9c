/*
 * Loads scenes in two stages: a worker thread parses the file, then Update, on the caller's
 * thread, swaps the scene in. Operations wait in operations_ until their parse is done and
 * activation is allowed, and are dropped once finished or failed. ActivateNow skips that list and
 * does both stages at once; both ways end in Activate, which replaces the old objects only after
 * the new ones have been built without errors.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Template.h"

#include <chrono>

namespace nova {

// A caller may still hold an operation, so its future can outlive this manager; waiting here
// ensures no parse is left running. Futures already read by Update are no longer valid and are
// skipped.
SceneManager::~SceneManager() {
    for (auto& op : operations_)
        if (op->parsing.valid()) op->parsing.wait();
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

// Without a builder this runs a full parse on the calling thread, and a file that fails to parse
// counts as no scene.
bool SceneManager::HasScene(const std::string& name) const {
    if (builders_.count(name)) return true;
    std::string error;
    return SceneFile::Parse(name, error) != nullptr;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>();
    op->sceneName = name;
    op->progress = 0.0f;
    // Parse the file on a worker; a scene made only in code has no file.
    op->parsing = std::async(std::launch::async, [name]() -> std::shared_ptr<SceneFile> {
        std::string error;
        auto file = SceneFile::Parse(name, error);
        if (!file) {
            // The worker passes its failure on as a result: Update recognises the null roots and
            // reads the error text from source.
            auto failed = std::make_shared<SceneFile>();
            failed->name = name;
            failed->source = error;
            failed->roots = nullptr;  // marks the failure
            return failed;
        }
        return file;
    });
    operations_.push_back(op);
    return op;
}

void SceneManager::LoadScene(const std::string& name) { LoadSceneAsync(name)->allowSceneActivation = true; }

void SceneManager::Update() {
    for (std::size_t i = 0; i < operations_.size();) {
        std::shared_ptr<SceneLoadOperation> keep = operations_[i];  // erase below must not free it
        SceneLoadOperation& op = *keep;
        if (!op.parseFinished && waitForFiles_) op.parsing.wait();
        // A future can be read only once, so parseFinished keeps later passes away from it.
        if (!op.parseFinished &&
            op.parsing.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            op.parsed = op.parsing.get();
            op.parseFinished = true;
            if (op.parsed->roots.is_null()) {
                if (builders_.count(op.sceneName)) {
                    op.codeOnly = true;  // no file: the builder makes the scene
                } else {
                    op.error = op.parsed->source;
                    Log::error("Scene \"{}\" cannot be loaded: {}", op.sceneName, op.error);
                    op.isDone = true;
                }
            }
            if (!op.isDone) op.progress = 0.9f;
        }
        if (op.parseFinished && !op.isDone && op.allowSceneActivation) {
            Activate(op);
            op.isDone = true;
        }
        // Only a successful activation ends the loop. If A and B are both ready, B waits for the
        // next frame, but if A fails, B may still activate in this one.
        if (op.isDone)
            operations_.erase(operations_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
        // One activation per frame; later ones wait for the next frame.
        if (op.isDone && op.error.empty()) break;
    }
}

// Operations already pending are left alone and can still replace this scene in a later Update.
bool SceneManager::ActivateNow(const std::string& name) {
    SceneLoadOperation op;
    op.sceneName = name;
    std::string error;
    op.parsed = SceneFile::Parse(name, error);
    if (!op.parsed) {
        if (!builders_.count(name)) {
            Log::error("Scene \"{}\" cannot be loaded: {}", name, error);
            return false;
        }
        op.codeOnly = true;
    }
    op.parseFinished = true;
    return Activate(op);
}

bool SceneManager::Activate(SceneLoadOperation& op) {
    std::unique_ptr<ObjectBuilder> builder;
    if (!op.codeOnly) {
        // Build the new objects held, so a broken file leaves the old scene alone.
        builder = std::make_unique<ObjectBuilder>(engine_, op.parsed->source, ObjectBuilder::PathScope::SceneRoots);
        for (const auto& node : op.parsed->roots) builder->Build(node, nullptr);
        // Nothing of the old scene has been touched yet, so returning here leaves its objects and
        // activeScene_ as they were.
        if (!builder->Finish()) {
            op.error = builder->ErrorText();
            Log::error("Scene \"{}\" cannot be loaded:\n{}", op.sceneName, op.error);
            builder->Abort();
            op.progress = 1.0f;
            return false;
        }
    }
    std::vector<RefBase> fresh;
    if (builder)
        for (GameObject* o : builder->Tops()) fresh.emplace_back(o);
    // Everything else that is not persistent goes.
    std::vector<RefBase> old;
    // The objects just built may already be among the roots, so they are told apart from the old
    // ones here.
    for (GameObject* r : engine_.Roots()) {
        bool isNew = false;
        for (const RefBase& f : fresh)
            if (f.GetObject() == r) isNew = true;
        if (!isNew && !r->IsPersistent()) old.emplace_back(r);
    }
    // Walks a list gathered beforehand, as destroying objects can change the engine's roots; a
    // reference that has become null is skipped.
    for (const RefBase& r : old)
        if (auto* o = static_cast<GameObject*>(r.GetObject())) engine_.DestroyObjectNowPublic(o);
    // Set before the builder and the creation callbacks run, so they already see the new name and
    // a reload from them targets this scene.
    activeScene_ = op.sceneName;
    // The code-built part first (a track's road, checkpoints and paths), so the
    // file's objects find it in their creation callbacks.
    if (auto it = builders_.find(op.sceneName); it != builders_.end()) it->second(engine_);
    if (builder) builder->Activate();
    engine_.NotifySceneActivated();
    op.progress = 1.0f;
    return true;
}

}  // namespace nova
