/* Test harness helper for the sanitizer build, preloaded into the game: the GL driver's libraries are never
   unloaded, so that what the driver keeps until the end of the process is still named by the leak checker
   (and matched by tests/lsan.supp) instead of showing as an unknown module. Every other dlclose is passed on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <link.h>
#include <string.h>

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
