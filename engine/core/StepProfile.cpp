/*
 * Adds up own time and calls per class and kind. Begin looks up the class's entry, reads the clock
 * and pushes a record on a stack; End pops it, credits the entry and passes the full span to the
 * enclosing pair. Open records and both caches refer to entries by index, so entries are never
 * erased, and the vector may still grow while pairs are open.
 */
#include "engine/core/StepProfile.h"

#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace nova {
namespace {

std::string Demangled(const std::type_info& type) {
    std::string name = type.name();
#if defined(__GNUG__)
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    // The demangler allocates its result with malloc, hence the free deleter; on failure the raw
    // name stays.
    if (status == 0 && plain) name = plain.get();
#endif
    // Leave out namespaces: "nova::PhysicsWorld" -> "PhysicsWorld".
    std::size_t depth = 0, cut = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>' && depth > 0) --depth;
        // Separators inside template arguments don't count: "nova::Pool<nova::Ship>" cuts at 6 and
        // gives "Pool<nova::Ship>".
        if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace

StepProfile::~StepProfile() {
    // Otherwise a later Scope would pick up a dangling pointer.
    if (current_ == this) current_ = nullptr;
}

void StepProfile::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled) {
        current_ = this;
        // Room taken up front keeps allocations out of the timed steps until these counts are
        // passed.
        entries_.reserve(64);
        componentCache_.reserve(64);
        systemCache_.reserve(16);
        open_.reserve(16);
    } else if (current_ == this) {
        current_ = nullptr;
    }
}

void StepProfile::Reset() {
    // Open Begin/End pairs keep their entries; only the figures go.
    for (Entry& e : entries_) {
        e.nanoseconds = 0;
        e.calls = 0;
    }
    steps_ = 0;
    stepNanoseconds_ = 0;
}

std::vector<StepProfile::Entry> StepProfile::ByTime() const {
    std::vector<Entry> out;
    for (const Entry& e : entries_)
        if (e.calls > 0) out.push_back(e);
    // Stable, so classes with equal times stay in the order they were first timed.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.nanoseconds > b.nanoseconds; });
    return out;
}

std::string StepProfile::NameOf(const Entry& e) {
    if (!e.type) return {};
    if (e.kind == Kind::Component)
        if (const ComponentRegistry::Entry* r = ComponentRegistry::Global().Find(*e.type)) return r->name;
    return Demangled(*e.type);
}

const StepProfile::Entry* StepProfile::Find(const std::type_info& type, Kind kind) const {
    for (const Entry& e : entries_)
        if (e.kind == kind && e.calls > 0 && *e.type == type) return &e;
    return nullptr;
}

const StepProfile::Entry* StepProfile::FindByName(const std::string& name, Kind kind) const {
    for (const Entry& e : entries_)
        if (e.kind == kind && e.calls > 0 && NameOf(e) == name) return &e;
    return nullptr;
}

std::int64_t StepProfile::Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::uint32_t StepProfile::EntryFor(const std::type_info& type, Kind kind) {
    auto& cache = kind == Kind::Component ? componentCache_ : systemCache_;
    // Compares addresses only, which is cheap; the slower search below runs once per type info
    // address and kind.
    for (const auto& [seen, index] : cache)
        if (seen == &type) return index;
    // The same class may have more than one type info object (one per shared
    // library); they compare equal.
    std::uint32_t index = 0;
    while (index < entries_.size() && !(entries_[index].kind == kind && *entries_[index].type == type)) ++index;
    if (index == entries_.size()) {
        Entry e;
        e.type = &type;
        e.kind = kind;
        entries_.push_back(e);
    }
    cache.emplace_back(&type, index);
    return index;
}

void StepProfile::Begin(const std::type_info& type, Kind kind) {
    // Looked up before the clock is read, so the search isn't charged to this class.
    const std::uint32_t entry = EntryFor(type, kind);
    open_.push_back({entry, Now(), 0});
}

void StepProfile::End() {
    if (open_.empty()) return;
    const Open o = open_.back();
    open_.pop_back();
    const std::int64_t elapsed = Now() - o.start;
    Entry& e = entries_[o.entry];
    // An outer span of 100 ns holding an inner one of 30 is credited 70, the inner 30. The parent
    // is handed the whole elapsed time, deeper pairs included, so nothing is subtracted twice.
    e.nanoseconds += elapsed - o.nested;
    ++e.calls;
    if (!open_.empty()) open_.back().nested += elapsed;
}

}  // namespace nova
