// The rooms inside buildings: the small room and the hall with its counter.
// A hall's save room is a small room entered by the hall's back door.
#pragma once

#include "game/box.h"
#include "game/game.h"

namespace game {

// BuildingState::interior_kind: the room the hero is in.
inline constexpr Number kSmallRoomKind = 1;
inline constexpr Number kHallKind = 2;  // a hall with a teller's counter

// The colours a room's ground is cleared in. A save room keeps its hall's.
inline constexpr Number kSmallRoomGround = 0;
inline constexpr Number kHallGround = 14;

// The teller's counter in the hall's top-left corner: the hero reaches it at
// x < 75 and y < 115. The hall's own bounds already keep him at x 50 and
// y 100 or more, so the counter's left and top are open.
inline constexpr Box kCounter{.left = -kUnbounded, .top = -kUnbounded, .right = 75, .bottom = 115};

// Walls, figures, exits, back door; the hall's counter opens the teller.
void interior_rooms(GameState& s, Runtime& rt);

// Puts the hero at the start of a hall's save room, as the hall's back door
// does. The ground colour, the music and the visit's flags stay as they are.
void enter_save_room(GameState& s);

}  // namespace game
