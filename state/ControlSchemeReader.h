#pragma once
// Something that shows and uses the control scheme of the settings and reads
// it again when asked: the player's ship. The pause menu's options ask it
// after the scheme or the acceleration choice changed mid-race.
namespace nova {

class ControlSchemeReader {
public:
    virtual ~ControlSchemeReader() = default;
    virtual void SetCurrentControl() = 0;
};

}  // namespace nova
