/*
 * Defines the base state's constructors and destructor where CPlayer is a complete type; the
 * header only forward-declares it.
 */
#include "gameplay/player/states/PlayerState.h"

#include "gameplay/player/CPlayer.h"

namespace Vornek::PlayerStateMachine {

PlayerState::PlayerState() = default;
PlayerState::PlayerState(platform::Ref<Vornek::Tuv_Tamplate::Components::CPlayer> owner) : player(std::move(owner)) {}
PlayerState::~PlayerState() = default;

}  // namespace Vornek::PlayerStateMachine
