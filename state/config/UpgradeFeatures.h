#pragma once
// One step of an upgrade track.
namespace nova {

struct UpgradeFeatures {
    int upgradeID = 0;           // label for authors
    float upgradePrice = 0.0f;   // coins
    float upgradeAmount = 0.0f;  // added to the stored stat when bought
};

}  // namespace nova
