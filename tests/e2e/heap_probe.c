/* Test harness helper for the sanitizer build's soak, preloaded into the game beside the module keeper
   (tests/support/keep_modules.c): with MAROVEL_HEAP_FILE set, a thread of its own writes to that file, every
   tenth of a second, the lowest count of the sanitizer allocator's live bytes over the last second (sampled
   every 10 ms): the heap between frames, without what a frame allocates and frees again. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

enum { kSamples = 100, kSamplesPerWrite = 10 };

static void* write_heap(void* arg) {
  const char* path = (const char*)arg;
  size_t (*live)(void) = (size_t(*)(void))dlsym(RTLD_DEFAULT, "__sanitizer_get_current_allocated_bytes");
  if (!live) return NULL;
  char tmp[4096];
  if (snprintf(tmp, sizeof tmp, "%s.tmp", path) >= (int)sizeof tmp) return NULL;
  static size_t samples[kSamples];
  const struct timespec pause = {0, 10 * 1000 * 1000};
  for (unsigned long n = 0;; ++n) {
    samples[n % kSamples] = live();
    if (n % kSamplesPerWrite == kSamplesPerWrite - 1) {
      const unsigned long count = n + 1 < kSamples ? n + 1 : kSamples;
      size_t lowest = samples[0];
      for (unsigned long i = 1; i < count; ++i)
        if (samples[i] < lowest) lowest = samples[i];
      FILE* f = fopen(tmp, "w");
      if (f) {
        fprintf(f, "%zu\n", lowest);
        fclose(f);
        rename(tmp, path);
      }
    }
    nanosleep(&pause, NULL);
  }
  return NULL;
}

__attribute__((constructor)) static void start_heap_writer(void) {
  const char* path = getenv("MAROVEL_HEAP_FILE");
  if (!path || !*path) return;
  pthread_t thread;
  if (pthread_create(&thread, NULL, write_heap, (void*)path) == 0) pthread_detach(thread);
}
