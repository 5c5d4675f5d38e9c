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
                const PlayerData record = SaveJson::ProgressFromJson(json);
                const PlayerData back = ProgressCodec::Decode(ProgressCodec::Encode(record));
                // NaN never equals itself; the bytes must still round-trip.
                if (!(back == record) && ProgressCodec::Encode(back) != ProgressCodec::Encode(record)) std::abort();
            } else {
                const PlayerGameSettings record = SaveJson::SettingsFromJson(json);
                const PlayerGameSettings back = SettingsCodec::Decode(SettingsCodec::Encode(record));
                if (!(back == record) && SettingsCodec::Encode(back) != SettingsCodec::Encode(record)) std::abort();
            }
        } catch (const SaveFormatError&) {
        } catch (const NrbfError&) {
        }
    }
    return 0;
}
