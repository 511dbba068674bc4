/*
 * Fills the platform's identity record with fixed text: name, title, description and the help for
 * this program's own options. The raw strings keep line breaks and leading spaces as typed, so
 * reindenting them changes the printed text.
 */
#include "Apps/Tools/GameIdentity.h"

ProgramIdentity GameIdentity() {
    // Designated initializers must follow the order in which ProgramIdentity declares its fields.
    return {.name = "unipede",
            .title = "Unipede",
            .about = R"(Unipede: kick a one-legged ball through thirteen levels. Without options it opens a
window on scene 0 (the main menu); the mouse acts as a finger, Escape as the back key.
)",
            .tool_options =
                R"(  --demo               play the levels' solutions (Content/replays/levelNN.txt) one after
                       another, closing each advert by a tap on its close button; in a
                       window, or headless with a line a level where there is no display
  --map FILE           render the whole level of --scene off-screen into one PNG: ground,
                       obstacles and their paths, checkpoints, the statue, and with
                       --input the ball's path under the replay drawn over it
)"};
}
