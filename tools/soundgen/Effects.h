#pragma once
// The game's sound effects, all mono so they can be placed in 3D.
#include "tools/soundgen/Dsp.h"

namespace soundgen {

// Turns a sound at least `length + fade` long into a seamless loop of `length`
// frames: the first `fade` frames cross-fade into what followed the loop point.
Mono MakeLoop(const Mono& sound, int length, int fade);
void Normalise(Mono& sound, float peakDb);

Mono EngineHum();
Mono BulletShot();
Mono BulletHit(int variant);
Mono PlasmaBeamOpen();
Mono PlasmaBeamLoop();
Mono PlasmaBeamClose();
Mono LightningGunOpen();
Mono LightningGunLoop();
Mono LightningGunClose();
Mono GuidedMissileFlight();
Mono BombDrop();
Mono ShieldHum();
Mono SparkCurtainLoop();
Mono Explosion();
Mono PreRaceSwell();
Mono Blink();
Mono KnockoutEnemy();
Mono NextButton();
Mono BackButton();
Mono GoToRace();
Mono UpgradeButton();
Mono BuyShip();
Mono ClosePopUp();
Mono TakeItem();
Mono TakeItemElectricity();
Mono Wrong();
Mono Boost();
Mono ExtraHealth();
Mono PlayerResult();
Mono YellowStar();
Mono RewardAmount();
Mono TotalCoinsCounter();
Mono MissileWarningAlert();
Mono RewardPopUp();

}  // namespace soundgen
