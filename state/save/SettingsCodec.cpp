/*
 * Converts the settings between the game's struct and a two-node object graph, a
 * PlayerGameSettings root that refers to one GameSettings record, and between that graph and
 * bytes. Writing goes struct, graph, bytes and reading goes back the same way. Writing matches
 * values to members by position, reading looks them up by name, so a new setting needs a row in
 * SaveSchema, a value in the same place in ToGraph and a read in FromGraph.
 */
#include "state/save/SettingsCodec.h"

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/SaveObjectView.h"
#include "state/save/SaveSchema.h"

namespace nova {

NrbfGraph SettingsCodec::ToGraph(const PlayerGameSettings& settings) {
    using V = NrbfValue;
    const GameSettings& s = settings.gameSettings;
    NrbfGraph graph;
    // The order is that of SaveSchema::GameSettingsLayout. Several neighbours share a type, such
    // as the three volumes, so a swap would still have matching types and would store values under
    // the wrong names. A braced list is evaluated left to right, so the calls on graph also run in
    // this order.
    std::vector<V> m{V::Int32(s.selectedGameControlID),
                     V::Boolean(s.isAutoAcceleration),
                     V::Int32(s.AutoFireIndex),
                     V::Int32(s.speedUnitIndex),
                     V::Single(s.speedUnitMultiplier),
                     graph.StringValue(s.speedUnitText),
                     graph.EnumValue(SaveSchema::kGraphicsQuality, SaveSchema::kLibraryName,
                                     static_cast<std::int32_t>(s.graphicsQuality)),
                     graph.EnumValue(SaveSchema::kVisualEffects, SaveSchema::kLibraryName,
                                     static_cast<std::int32_t>(s.visualEffects)),
                     V::Single(s.cameraFar),
                     V::Single(s.accelerometerSensitivity),
                     V::Single(s.soundFXVolume),
                     V::Single(s.musicVolume),
                     V::Single(s.GeneralVolume),
                     graph.StringValue(s.gameLanguage)};
    // The inner record is added first because the root's only member is a reference to its id.
    const NrbfNodeId inner = graph.AddObject(SaveSchema::GameSettingsLayout(), std::move(m));
    graph.SetRoot(graph.AddObject(SaveSchema::PlayerGameSettingsLayout(), {V::Reference(inner)}));
    return graph;
}

PlayerGameSettings SettingsCodec::FromGraph(const NrbfGraph& graph) {
    // The root is viewed as the expected class before a member is read, and a mismatch throws.
    // Since out is returned only at the end, a caller does not see half-read settings.
    const SaveObjectView root(graph, NrbfValue::Reference(graph.Root()), SaveSchema::kPlayerGameSettings,
                              SaveSchema::kPlayerGameSettings);
    const SaveObjectView v = root.Object("gameSettings", SaveSchema::kGameSettings);
    PlayerGameSettings out;
    GameSettings& s = out.gameSettings;
    s.selectedGameControlID = v.Int32("selectedGameControlID");
    s.isAutoAcceleration = v.Boolean("isAutoAcceleration");
    s.AutoFireIndex = v.Int32("AutoFireIndex");
    s.speedUnitIndex = v.Int32("speedUnitIndex");
    s.speedUnitMultiplier = v.Single("speedUnitMultiplier");
    s.speedUnitText = v.String("speedUnitText");
    s.graphicsQuality = static_cast<GraphicsQuality>(v.Enumeration("graphicsQuality", SaveSchema::kGraphicsQuality));
    // The cast does not check the range: a stored 5 becomes a VisualEffects that is neither Close
    // nor Open, and stays so until SaveRepair replaces it.
    s.visualEffects = static_cast<VisualEffects>(v.Enumeration("visualEffects", SaveSchema::kVisualEffects));
    s.cameraFar = v.Single("cameraFar");
    s.accelerometerSensitivity = v.Single("accelerometerSensitivity");
    s.soundFXVolume = v.Single("soundFXVolume");
    s.musicVolume = v.Single("musicVolume");
    s.GeneralVolume = v.Single("GeneralVolume");
    s.gameLanguage = v.String("gameLanguage");
    return out;
}

std::vector<std::uint8_t> SettingsCodec::Encode(const PlayerGameSettings& settings) {
    return NrbfWriter::Write(ToGraph(settings));
}

PlayerGameSettings SettingsCodec::Decode(std::span<const std::uint8_t> bytes) {
    // The stream is parsed in full before its records are looked at, so damaged bytes surface as
    // NrbfError and a sound stream with other records as SaveFormatError.
    return FromGraph(NrbfReader::Read(bytes));
}

}  // namespace nova
