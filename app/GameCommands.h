#pragma once
// The driver's game commands: buttons by panel and object names, the pointer on board slots
// and the sell slot, the player record's fields, the boards' armies, a reload. Every input goes
// through the real pointer router, as a player's touch does.
namespace app {

class ScriptDriver;

void RegisterGameCommands(ScriptDriver& pDriver);

}  // namespace app
