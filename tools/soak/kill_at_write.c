// Preloaded into the game by kill_sweep.sh: counts the renames and links of the save
// file (what its writes are made of), in the order any thread makes them, and stops
// the process with SIGKILL at the one numbered KILL_AT_CALL: on entering it, or with
// KILL_AFTER=1 just after it returned. KILL_LOG names a file that gets one line per call;
// KILL_STATES a folder that gets a copy of each state put in place (n.json, n the call).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static atomic_long calls;

static long Number(const char* name) {
  const char* text = getenv(name);
  return text ? atol(text) : 0;
}

static int OfTheSave(const char* path) { return path && strstr(path, "1923791e-3b5f-131ee-be56-0242ac120002") != NULL; }

// The number of this call, logged.
static long Count(const char* call, const char* to) {
  const long n = atomic_fetch_add(&calls, 1) + 1;
  const char* log = getenv("KILL_LOG");
  if (log) {
    FILE* out = fopen(log, "a");
    if (out) {
      fprintf(out, "%ld %s %s\n", n, call, to);
      fclose(out);
    }
  }
  return n;
}

// A copy of the new file a rename is about to put in place of the save.
static void KeepState(const char* from, const char* to, long n) {
  const char* folder = getenv("KILL_STATES");
  const size_t length = strlen(to);
  if (!folder || length < 5 || strcmp(to + length - 5, ".json") != 0) return;
  char path[4096];
  snprintf(path, sizeof path, "%s/%06ld.json", folder, n);
  FILE* in = fopen(from, "rb");
  FILE* out = in ? fopen(path, "wb") : NULL;
  char buffer[65536];
  size_t got;
  while (out && (got = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, got, out);
  if (out) fclose(out);
  if (in) fclose(in);
}

static int Call(const char* name, const char* from, const char* to) {
  int (*real)(const char*, const char*) = (int (*)(const char*, const char*))dlsym(RTLD_NEXT, name);
  if (!OfTheSave(to)) return real(from, to);
  const long n = Count(name, to);
  if (strcmp(name, "rename") == 0) KeepState(from, to, n);
  const int after = Number("KILL_AFTER") != 0;
  if (n == Number("KILL_AT_CALL") && !after) kill(getpid(), SIGKILL);
  const int result = real(from, to);
  if (n == Number("KILL_AT_CALL") && after) kill(getpid(), SIGKILL);
  return result;
}

int rename(const char* from, const char* to) { return Call("rename", from, to); }
int link(const char* from, const char* to) { return Call("link", from, to); }
