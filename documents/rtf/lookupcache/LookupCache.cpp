// A cache of the dynamic loader's address lookups (dladdr), loaded first into
// the office converter's process (LD_PRELOAD) by the conversions.
//
// The office finds the folder of a module from the address of one of its
// functions each time it loads a further module relative to it, and its
// locale data does so over and over for every document. The loader answers
// each lookup by walking every symbol of the object that holds the address:
// for the office's main library (over 40,000 symbols) about a third of a
// millisecond a lookup, some 150 lookups for a batch of 16 small documents,
// a fifth of the whole run. The same address asked again gets the answer the
// loader gave it the first time.
//
// An answer holds only while the objects loaded stay the same: the table is
// emptied whenever the loader has loaded or unloaded an object since it was
// filled (the counters dl_iterate_phdr hands out). Nothing else is changed:
// a lookup that fails, a null address, a loader without those counters, or a
// lookup that meets the table in use on another thread (or in a signal
// handler interrupting this one) goes to the loader as it is.
//
// Built without sanitizers and with no dependency but the C library: it is
// loaded into a program of its own build.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using TLookup = int (*)(const void*, Dl_info*);

TLookup LoaderLookup = nullptr;

__attribute__((constructor)) void FindLoaderLookup() {
  LoaderLookup = reinterpret_cast<TLookup>(dlsym(RTLD_NEXT, "dladdr"));
}

// How many objects the loader has loaded and unloaded so far.
struct TGeneration {
  unsigned long long Adds = 0, Subs = 0;
  bool Known = false;
  bool operator==(const TGeneration& o) const { return Known && o.Known && Adds == o.Adds && Subs == o.Subs; }
};

int ReadGeneration(dl_phdr_info* info, size_t size, void* data) {
  auto* g = static_cast<TGeneration*>(data);
  if (size >= offsetof(dl_phdr_info, dlpi_subs) + sizeof info->dlpi_subs) {
    g->Adds = info->dlpi_adds;
    g->Subs = info->dlpi_subs;
    g->Known = true;
  }
  return 1;  // the first object tells the counters
}

TGeneration CurrentGeneration() {
  TGeneration g;
  dl_iterate_phdr(ReadGeneration, &g);
  return g;
}

constexpr size_t kSlots = 1024;  // a power of two

struct TSlot {
  const void* Address = nullptr;
  Dl_info Info{};
};

pthread_mutex_t TableMutex = PTHREAD_MUTEX_INITIALIZER;
TSlot Table[kSlots];
TGeneration TableGeneration;
unsigned long long Hits = 0;

size_t SlotOf(const void* address) {
  return size_t((uint64_t(uintptr_t(address)) * 0x9E3779B97F4A7C15ull) >> 54) & (kSlots - 1);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int dladdr(const void* address, Dl_info* info) {
  if (!LoaderLookup) FindLoaderLookup();
  if (!LoaderLookup) return 0;
  if (!address) return LoaderLookup(address, info);
  const TGeneration now = CurrentGeneration();
  if (!now.Known) return LoaderLookup(address, info);
  const size_t slot = SlotOf(address);
  if (pthread_mutex_trylock(&TableMutex) == 0) {
    if (!(TableGeneration == now)) {
      std::memset(static_cast<void*>(Table), 0, sizeof Table);
      TableGeneration = now;
    }
    if (Table[slot].Address == address) {
      *info = Table[slot].Info;
      ++Hits;
      pthread_mutex_unlock(&TableMutex);
      return 1;
    }
    pthread_mutex_unlock(&TableMutex);
  }
  const int found = LoaderLookup(address, info);
  // Kept only under the objects counted before the lookup: an object loaded
  // or unloaded meanwhile has moved the counters, and the next lookup empties
  // the table.
  if (found != 0 && pthread_mutex_trylock(&TableMutex) == 0) {
    if (TableGeneration == now) {
      Table[slot].Address = address;
      Table[slot].Info = *info;
    }
    pthread_mutex_unlock(&TableMutex);
  }
  return found;
}

// How many lookups the table has answered (for the checks of this cache).
__attribute__((visibility("default"))) unsigned long long PlovitLookupCacheHits() {
  pthread_mutex_lock(&TableMutex);
  const unsigned long long n = Hits;
  pthread_mutex_unlock(&TableMutex);
  return n;
}

}  // extern "C"
