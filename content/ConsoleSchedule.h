// Console commands given on the command line for a later frame: "@N command" runs the
// command once frame N is over (counted from the start), as if typed into the console
// then, so a scripted run can act in a scene it reaches later (the hub after the boot,
// a level after the loading scene). Kept on a persistent object.
#pragma once
#include <string>
#include <vector>

namespace content {

// Splits "@N command" into its frame and command; false for a command without "@N ".
bool ParseScheduledCommand(const std::string& text, long long& frame, std::string& command);
// Takes the "@N" commands out of commands and runs each at its frame.
void ScheduleConsoleCommands(std::vector<std::string>& commands);

}  // namespace content
