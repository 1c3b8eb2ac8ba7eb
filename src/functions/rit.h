#pragma once

// The RIT travels coarse ('J', 100 Hz steps) beyond +-800 Hz and fine ('j', 10 Hz) inside.
struct RitCommand {
    char letter;
    int value;
};
RitCommand ritCommand(int rit);
