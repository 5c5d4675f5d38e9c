/*
 * Converts the player's settings to and from a record graph, and that graph to and from bytes.
 * Saving goes through toGraph and then NrbfWriter; loading goes through NrbfReader and then
 * fromGraph. Both directions handle the same fourteen members of an inner settings object that a
 * root object refers to, so a member added on one side is also needed on the other and in the
 * SaveSchema layout.
 */
#include "state/save/SettingsCodec.h"

#include "engine/serial/NrbfReader.h"
#include "engine/serial/NrbfWriter.h"
#include "state/save/SaveObjectView.h"
#include "state/save/SaveSchema.h"

namespace nova {

NrbfGraph SettingsCodec::toGraph(const PlayerGameSettings& settings) {
    using V = NrbfValue;
    const GameSettings& s = settings.gameSettings;
    NrbfGraph graph;
    // The values carry no names here: position alone ties each one to its member, so the list must
    // keep the written order of SaveSchema::gameSettings(). Swapping soundFXVolume and
    // musicVolume, for example, would still fit the types but store each under the other's name.
    std::vector<V> m{V::int32(s.selectedGameControlID),
                     V::boolean(s.isAutoAcceleration),
                     V::int32(s.AutoFireIndex),
                     V::int32(s.speedUnitIndex),
                     V::single(s.speedUnitMultiplier),
                     graph.stringValue(s.speedUnitText),
                     graph.enumValue(SaveSchema::kGraphicsQuality, SaveSchema::kLibraryName,
                                     static_cast<std::int32_t>(s.graphicsQuality)),
                     graph.enumValue(SaveSchema::kVisualEffects, SaveSchema::kLibraryName,
                                     static_cast<std::int32_t>(s.visualEffects)),
                     V::single(s.cameraFar),
                     V::single(s.accelerometerSensitivity),
                     V::single(s.soundFXVolume),
                     V::single(s.musicVolume),
                     V::single(s.GeneralVolume),
                     graph.stringValue(s.gameLanguage)};
    // The inner object is added first because the root's only member is a reference to its id.
    const NrbfNodeId inner = graph.addObject(SaveSchema::gameSettings(), std::move(m));
    graph.setRoot(graph.addObject(SaveSchema::playerGameSettings(), {V::reference(inner)}));
    return graph;
}

PlayerGameSettings SettingsCodec::fromGraph(const NrbfGraph& graph) {
    const SaveObjectView root(graph, NrbfValue::reference(graph.root()), SaveSchema::kPlayerGameSettings,
                              SaveSchema::kPlayerGameSettings);
    const SaveObjectView v = root.object("gameSettings", SaveSchema::kGameSettings);
    PlayerGameSettings out;
    GameSettings& s = out.gameSettings;
    // Members are looked up by name, so unlike in toGraph the order of these lines does not
    // matter.
    s.selectedGameControlID = v.int32("selectedGameControlID");
    s.isAutoAcceleration = v.boolean("isAutoAcceleration");
    s.AutoFireIndex = v.int32("AutoFireIndex");
    s.speedUnitIndex = v.int32("speedUnitIndex");
    s.speedUnitMultiplier = v.single("speedUnitMultiplier");
    s.speedUnitText = v.string("speedUnitText");
    s.graphicsQuality = static_cast<GraphicsQuality>(v.enumeration("graphicsQuality", SaveSchema::kGraphicsQuality));
    // The enum has a fixed 32-bit type, so the cast itself keeps an integer outside Close and
    // Open, such as 2, unchanged.
    s.visualEffects = static_cast<VisualEffects>(v.enumeration("visualEffects", SaveSchema::kVisualEffects));
    s.cameraFar = v.single("cameraFar");
    s.accelerometerSensitivity = v.single("accelerometerSensitivity");
    s.soundFXVolume = v.single("soundFXVolume");
    s.musicVolume = v.single("musicVolume");
    s.GeneralVolume = v.single("GeneralVolume");
    s.gameLanguage = v.string("gameLanguage");
    return out;
}

std::vector<std::uint8_t> SettingsCodec::encode(const PlayerGameSettings& settings) {
    return NrbfWriter::write(toGraph(settings));
}

PlayerGameSettings SettingsCodec::decode(std::span<const std::uint8_t> bytes) {
    return fromGraph(NrbfReader::read(bytes));
}

}  // namespace nova
