#pragma once
// One price of a ship type in one currency.
#include <string>

namespace nova {

struct ShipPrice {
    std::string Currency;  // "Coins" or "Diamond"
    float Price = 0.0f;
    std::string currencySprite;
};

}  // namespace nova
