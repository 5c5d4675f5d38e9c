// The save tool's JSON-to-save path: JSON text to a progress or a settings
// record, written as a file that must read back as the same record.
#include "engine/serial/NrbfError.h"
#include "state/save/ProgressCodec.h"
#include "state/save/SaveFormatError.h"
#include "state/save/SaveJson.h"
#include "state/save/SettingsCodec.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace nova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;
    for (const bool progress : {true, false}) {
        try {
            if (progress) {
                const PlayerData record = SaveJson::progressFromJson(json);
                const PlayerData back = ProgressCodec::decode(ProgressCodec::encode(record));
                // NaN never equals itself; the bytes must still round-trip.
                if (!(back == record) && ProgressCodec::encode(back) != ProgressCodec::encode(record)) std::abort();
            } else {
                const PlayerGameSettings record = SaveJson::settingsFromJson(json);
                const PlayerGameSettings back = SettingsCodec::decode(SettingsCodec::encode(record));
                if (!(back == record) && SettingsCodec::encode(back) != SettingsCodec::encode(record)) std::abort();
            }
        } catch (const SaveFormatError&) {
        } catch (const NrbfError&) {
        }
    }
    return 0;
}
