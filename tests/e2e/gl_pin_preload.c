/* Test harness helper for the sanitizer build, preloaded into the game: the GL driver's libraries are never
   unloaded, so that what the driver keeps until the end of the process is still named by the leak checker
   (and matched by tests/lsan.supp) instead of showing as an unknown module. Every other dlclose is passed on.
   With MAROVEL_HEAP_FILE set, a thread of its own writes to that file, every tenth of a second, the lowest
   count of the sanitizer allocator's live bytes over the last second (sampled every 10 ms): the heap between
   frames, without what a frame allocates and frees again. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int is_gl_driver(const char* name) {
  static const char* const parts[] = {"dri", "gallium", "libGLX", "libLLVM", "libglapi", "libGL.so"};
  if (!name) return 0;
  for (size_t i = 0; i < sizeof parts / sizeof parts[0]; ++i)
    if (strstr(name, parts[i])) return 1;
  return 0;
}

int dlclose(void* handle) {
  static int (*real)(void*);
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "dlclose");
  struct link_map* map = NULL;
  if (handle && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && is_gl_driver(map->l_name)) return 0;
  return real(handle);
}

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
