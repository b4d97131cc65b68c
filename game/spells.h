// The three spells: flash kill, turn and beast form.
#pragma once

#include "game/game.h"

namespace game {

// A spell's stock of charges. Learning it at a teller adds `gain`, and so
// does every frame of the day clock's recharge hour once it is learned.
struct SpellCharges {
  Number Inventory::*learned;
  Number Inventory::*charges;
  Number gain;
};

inline constexpr SpellCharges kFlashKillCharges{.learned = &Inventory::flash_kill_learned,
                                                .charges = &Inventory::flash_kill_charges,
                                                .gain = 14};
inline constexpr SpellCharges kTurnCharges{
    .learned = &Inventory::turn_learned, .charges = &Inventory::turn_charges, .gain = 7};
inline constexpr SpellCharges kBeastCharges{
    .learned = &Inventory::beast_learned, .charges = &Inventory::beast_charges, .gain = 3};

inline void gain_charges(Inventory& inventory, const SpellCharges& spell) {
  Number& charges = inventory.*spell.charges;
  charges = plus(charges, spell.gain);
}

void flash_kill_update(GameState& s, Runtime& rt);
// Runs instead of the chase while the turn effect is active.
void turn_flee(GameState& s, Runtime& rt);
void beast_update(GameState& s, Runtime& rt);

}  // namespace game
