/* Benchmark probe, preloaded into the game. Three things, each switched on by its environment variable:
   - MAROVEL_PROBE_FILE: counts buffer swaps and writes "<swaps> <seconds>" to that file every quarter second
     (monotonic clock), so a script can read the frame rate from outside;
   - MAROVEL_PROBE_PIXEL="x y rmax gmin bmax": before each swap reads the back buffer's pixel (x, y), counted
     from the bottom left, until its red is below rmax, its green above gmin and its blue below bmax (the
     chooser's green play button), then writes the wall clock of that swap ("<seconds>") to
     MAROVEL_PROBE_PIXEL_FILE and reads no more pixels;
   - MAROVEL_PROBE_ALLOCS: when the file "<that>.start" appears, counts every allocation over the next 100
     swaps (malloc, calloc, realloc, the aligned allocators, operator new) and writes the counts to "<that>",
     each charged to the first caller on the stack outside the C and C++ runtimes: the game's executable, the
     GL driver, SDL, OpenAL, X or other libraries; the game's call sites are listed as offsets into the
     executable for addr2line. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static double now(int clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* ---- allocation counting ---- */

enum { OWNER_GAME, OWNER_DRIVER, OWNER_SDL, OWNER_OPENAL, OWNER_X, OWNER_OTHER, OWNER_RUNTIME, OWNER_COUNT };
static const char* const kOwnerNames[OWNER_COUNT] = {"game", "GL driver", "SDL", "OpenAL", "X", "other", "runtime"};
/* Library names by owner; a frame in a runtime library is skipped to find the caller behind it. */
static const struct {
  const char* part;
  int owner;
} kLibraries[] = {
    {"swap_probe", OWNER_RUNTIME}, {"libc.so", OWNER_RUNTIME}, {"libstdc++", OWNER_RUNTIME},
    {"libgcc", OWNER_RUNTIME},     {"libm.so", OWNER_RUNTIME}, {"ld-linux", OWNER_RUNTIME},
    {"libGL", OWNER_DRIVER},       {"libglapi", OWNER_DRIVER}, {"libgallium", OWNER_DRIVER},
    {"_dri.so", OWNER_DRIVER},     {"libLLVM", OWNER_DRIVER},  {"libEGL", OWNER_DRIVER},
    {"libGLU", OWNER_DRIVER},      {"libGLEW", OWNER_DRIVER},  {"libSDL", OWNER_SDL},
    {"libopenal", OWNER_OPENAL},   {"libX", OWNER_X},          {"libxcb", OWNER_X},
};

enum { kFramesCounted = 100, kSiteCap = 64, kDepth = 24 };
static void* (*real_malloc)(size_t);
static void* (*real_calloc)(size_t, size_t);
static void* (*real_realloc)(void*, size_t);
static int (*real_posix_memalign)(void**, size_t, size_t);
static void* (*real_aligned_alloc)(size_t, size_t);
static void* (*real_memalign)(size_t, size_t);

static volatile int counting;
static long counts[OWNER_COUNT];
static long bytes[OWNER_COUNT];
static uintptr_t exe_lo = UINTPTR_MAX, exe_hi, exe_base;
static struct {
  uintptr_t offset;
  long count;
} sites[kSiteCap];
static int site_count;
static volatile int site_lock;
static __thread int inside;

/* Bytes handed out while dlsym looks up the real allocators (it may call calloc). */
static char bootstrap[4096];
static size_t bootstrap_used;

static void* bootstrap_alloc(size_t n) {
  n = (n + 15) & ~(size_t)15;
  if (bootstrap_used + n > sizeof bootstrap) return NULL;
  void* p = bootstrap + bootstrap_used;
  bootstrap_used += n;
  return p;
}

static int find_executable(struct dl_phdr_info* info, size_t size, void* data) {
  (void)size;
  (void)data;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)* ph = &info->dlpi_phdr[i];
    if (ph->p_type != PT_LOAD) continue;
    const uintptr_t lo = info->dlpi_addr + ph->p_vaddr, hi = lo + ph->p_memsz;
    if (lo < exe_lo) exe_lo = lo;
    if (hi > exe_hi) exe_hi = hi;
  }
  exe_base = info->dlpi_addr;
  return 1; /* the first object is the executable */
}

static void resolve(void) {
  static int resolving;
  if (real_malloc || resolving) return;
  resolving = 1;
  real_calloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "calloc");
  real_malloc = (void* (*)(size_t))dlsym(RTLD_NEXT, "malloc");
  real_realloc = (void* (*)(void*, size_t))dlsym(RTLD_NEXT, "realloc");
  real_posix_memalign = (int (*)(void**, size_t, size_t))dlsym(RTLD_NEXT, "posix_memalign");
  real_aligned_alloc = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "aligned_alloc");
  real_memalign = (void* (*)(size_t, size_t))dlsym(RTLD_NEXT, "memalign");
  dl_iterate_phdr(find_executable, NULL);
  resolving = 0;
}

static int owner_of(void* address) {
  const uintptr_t a = (uintptr_t)address;
  if (a >= exe_lo && a < exe_hi) return OWNER_GAME;
  Dl_info info;
  if (!dladdr(address, &info) || !info.dli_fname) return OWNER_OTHER;
  for (size_t i = 0; i < sizeof kLibraries / sizeof kLibraries[0]; ++i)
    if (strstr(info.dli_fname, kLibraries[i].part)) return kLibraries[i].owner;
  return OWNER_OTHER;
}

static void note_site(uintptr_t offset) {
  while (__atomic_exchange_n(&site_lock, 1, __ATOMIC_ACQUIRE)) {
  }
  int i = 0;
  while (i < site_count && sites[i].offset != offset) ++i;
  if (i == site_count && site_count < kSiteCap) sites[site_count++].offset = offset;
  if (i < site_count) ++sites[i].count;
  __atomic_store_n(&site_lock, 0, __ATOMIC_RELEASE);
}

static void record(size_t size) {
  if (!counting || inside) return;
  inside = 1;
  void* frames[kDepth];
  const int n = backtrace(frames, kDepth);
  int owner = OWNER_RUNTIME;
  int k = 1; /* frame 0 is record itself */
  for (; k < n; ++k) {
    owner = owner_of(frames[k]);
    if (owner != OWNER_RUNTIME) break;
  }
  __atomic_fetch_add(&counts[owner], 1, __ATOMIC_RELAXED);
  __atomic_fetch_add(&bytes[owner], (long)size, __ATOMIC_RELAXED);
  if (owner == OWNER_GAME) note_site((uintptr_t)frames[k] - exe_base);
  inside = 0;
}

void* malloc(size_t n) {
  if (!real_malloc) {
    resolve();
    if (!real_malloc) return bootstrap_alloc(n);
  }
  record(n);
  return real_malloc(n);
}

void* calloc(size_t n, size_t size) {
  if (!real_calloc) {
    resolve();
    if (!real_calloc) return bootstrap_alloc(n * size); /* static bytes are zero */
  }
  record(n * size);
  return real_calloc(n, size);
}

void free(void* p) {
  static void (*real_free)(void*);
  if ((char*)p >= bootstrap && (char*)p < bootstrap + sizeof bootstrap) return;
  if (!real_free) real_free = (void (*)(void*))dlsym(RTLD_NEXT, "free");
  real_free(p);
}

void* realloc(void* p, size_t n) {
  if (!real_realloc) resolve();
  if ((char*)p >= bootstrap && (char*)p < bootstrap + sizeof bootstrap) {
    const size_t left = (size_t)(bootstrap + sizeof bootstrap - (char*)p);
    void* q = malloc(n);
    if (q) memcpy(q, p, n < left ? n : left);
    return q;
  }
  record(n);
  return real_realloc(p, n);
}

int posix_memalign(void** out, size_t alignment, size_t n) {
  if (!real_posix_memalign) resolve();
  record(n);
  return real_posix_memalign(out, alignment, n);
}

void* aligned_alloc(size_t alignment, size_t n) {
  if (!real_aligned_alloc) resolve();
  record(n);
  return real_aligned_alloc(alignment, n);
}

void* memalign(size_t alignment, size_t n) {
  if (!real_memalign) resolve();
  record(n);
  return real_memalign(alignment, n);
}

/* operator new and new[] (plain and nothrow) reach malloc through libstdc++, which the walk skips. */

static void write_allocations(const char* path) {
  char tmp[4096];
  snprintf(tmp, sizeof tmp, "%s.part", path);
  FILE* f = fopen(tmp, "w");
  if (!f) return;
  for (int i = 0; i < OWNER_COUNT; ++i)
    fprintf(f, "%s: %ld allocations, %ld bytes\n", kOwnerNames[i], counts[i], bytes[i]);
  for (int i = 0; i < site_count; ++i) fprintf(f, "site 0x%lx %ld\n", (unsigned long)sites[i].offset, sites[i].count);
  fclose(f);
  rename(tmp, path);
}

static void count_allocations(void) {
  static const char* path;
  static char start[4096];
  static int frames, checked;
  if (!checked) {
    checked = 1;
    path = getenv("MAROVEL_PROBE_ALLOCS");
    if (path) {
      snprintf(start, sizeof start, "%s.start", path);
      /* The unwinder loads and sets itself up here, not inside the first counted allocation. */
      void* warm[4];
      backtrace(warm, 4);
    }
  }
  if (!path) return;
  if (counting) {
    if (++frames < kFramesCounted) return;
    counting = 0;
    write_allocations(path);
    return;
  }
  if (access(start, F_OK) == 0 && unlink(start) == 0) {
    memset(counts, 0, sizeof counts);
    memset(bytes, 0, sizeof bytes);
    site_count = 0;
    frames = 0;
    counting = 1;
  }
}

/* ---- the chooser's first frame ---- */

static void watch_pixel(void) {
  static int state; /* 0 not read yet, 1 watching, 2 done */
  static int x, y, rmax, gmin, bmax;
  static const char* out;
  static void (*read_pixels)(int, int, int, int, unsigned, unsigned, void*);
  if (state == 2) return;
  if (state == 0) {
    const char* spec = getenv("MAROVEL_PROBE_PIXEL");
    out = getenv("MAROVEL_PROBE_PIXEL_FILE");
    read_pixels = (void (*)(int, int, int, int, unsigned, unsigned, void*))dlsym(RTLD_DEFAULT, "glReadPixels");
    state = (spec && out && read_pixels && sscanf(spec, "%d %d %d %d %d", &x, &y, &rmax, &gmin, &bmax) == 5) ? 1 : 2;
    if (state == 2) return;
  }
  unsigned char rgba[4] = {0, 0, 0, 0};
  read_pixels(x, y, 1, 1, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rgba);
  if (rgba[0] < rmax && rgba[1] > gmin && rgba[2] < bmax) {
    state = 2;
    inside = 1;
    FILE* f = fopen(out, "w");
    if (f) {
      fprintf(f, "%.6f\n", now(CLOCK_REALTIME));
      fclose(f);
    }
    inside = 0;
  }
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
  watch_pixel();
  real();
  ++swaps;
  count_allocations();
  const double t = now(CLOCK_MONOTONIC);
  if (path && t - last >= 0.25) {
    last = t;
    inside = 1; /* the probe's own file is not the game's allocation */
    FILE* f = fopen(path, "w");
    if (f) {
      fprintf(f, "%ld %.6f\n", swaps, t);
      fclose(f);
    }
    inside = 0;
  }
}
