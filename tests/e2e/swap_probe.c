/* Benchmark probe, preloaded into the game: counts buffer swaps and writes "<swaps> <seconds>" to the file
   named by MAROVEL_PROBE_FILE every quarter second, so a script can read the frame rate from outside. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapBuffers(void) {
  static void (*real)(void);
  static long swaps;
  static double last;
  static const char* path;
  if (!real) {
    real = (void (*)(void))dlsym(RTLD_NEXT, "SDL_GL_SwapBuffers");
    path = getenv("MAROVEL_PROBE_FILE");
  }
  real();
  ++swaps;
  const double t = now();
  if (path && t - last >= 0.25) {
    last = t;
    FILE* f = fopen(path, "w");
    if (f) {
      fprintf(f, "%ld %.6f\n", swaps, t);
      fclose(f);
    }
  }
}
