// JSON layout of MedalAsset.json: the record fields under their own names.
#include "state/config/ConfigParsers.h"
#include "state/config/JsonObjectReader.h"

namespace nova {
namespace {

using Presence = JsonObjectReader::Presence;

// Tiers are stored in file order, without sorting by requiredMedalCompletion.
MedalFeatures ReadTier(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    MedalFeatures f;
    r.Read("medalName", f.medalName, Presence::Required);
    r.Read("requiredMedalCompletion", f.requiredMedalCompletion, Presence::Required);
    r.Read("completeImage", f.completeImage);
    r.Finish();
    return f;
}

// medalType is kept as plain text and not compared with Medals::kKnownTypes here, so an unfamiliar
// category still loads. It just never achieves a medal.
Medals ReadCategory(const nlohmann::json& value, const std::string& path) {
    JsonObjectReader r(value, path);
    Medals m;
    r.Read("medalType", m.medalType, Presence::Required);
    r.ReadList("medalFeatures", m.medalFeatures, &ReadTier, Presence::Required);
    r.Finish();
    return m;
}

}  // namespace

// The reward is a single value for the whole table, read beside the categories rather than inside
// them. An error in any tier abandons the whole asset.
MedalAsset ParseMedalAsset(const nlohmann::json& root) {
    JsonObjectReader r(root, "");
    MedalAsset asset;
    r.Read("medalReward", asset.medalReward, Presence::Required);
    r.ReadList("medals", asset.medals, &ReadCategory, Presence::Required);
    r.Finish();
    return asset;
}

}  // namespace nova
