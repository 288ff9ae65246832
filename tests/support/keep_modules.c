/* Test helper preloaded into display tests: shared objects are never unloaded, so that the leak checker can still
   name the GL driver's modules at exit and the system-library suppressions match what the driver keeps. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
