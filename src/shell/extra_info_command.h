// extra_info_command.h — the commands around a person's extra-information file: "F6)
// MEHR-INFO" (109) and the choice of the editor, "    EDITOR" (119).
#pragma once

namespace shell {

// Command 109: makes the current person's extra-information file when it is missing (after
// asking), asks for an editor when none is set, leaves "EDITGQ.BAT" and ends the program with
// exit code 1, so that the launcher runs the editor and starts GQ again at the person.
void mehrInfo();

// Command 119: edits the editor command and offers to save the settings.
void editorWaehlen();

}  // namespace shell
