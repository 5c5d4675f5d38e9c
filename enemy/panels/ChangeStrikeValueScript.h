#pragma once
// A developer panel showing the strike values (the player's, the computer
// ships', and the computer ships' health share) with buttons that change them
// by hundredths. The values are shown only; nothing else reads them.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace nova {

class Text;

class ChangeStrikeValueScript : public Component {
public:
    static inline float playerStrike = 1.5f, enemyStrike = 1.2f, enemyHeatlhPercentage = 0.55f;
    static void ResetParameters();

    Ref<Text> playerValue, enemyValue, enemyHealthValue;

    void Reflect(Reflector& r) override;
    void Start() override;

    void ChangePlayerStrikeValueButton(float value);
    void ChangeEnemyStrikeValueButton(float value);
    void ChangeEnemyHealthPercentage(float value);

private:
    void BuildLayout();
    void ShowValues();
};

}  // namespace nova
