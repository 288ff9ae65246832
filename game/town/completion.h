// The town-complete splash: the medals and the run's statistics, then the next town or the end of the game.
#ifndef MAROVEL_GAME_TOWN_COMPLETION_H
#define MAROVEL_GAME_TOWN_COMPLETION_H

// While a splash shows: its timer, the key that ends it, the next town or the game end; then its screen.
void StepTownComplete();

#endif
