// The Linux entry point: hands the command line to the game's main function.
#include "game/play/app.h"

int main(int argc, char** argv) { return SDL_main(argc, argv); }
