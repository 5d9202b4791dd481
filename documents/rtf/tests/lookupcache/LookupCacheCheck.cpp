// Run with the lookup cache loaded first (LD_PRELOAD): every answer of
// dladdr, which the cache gives, is compared with dladdr1's, which goes to the
// loader itself, for addresses in the program, in the C library and in a
// library loaded, unloaded and loaded again, from several threads while
// another thread loads and unloads it. Prints "ok" and the cache's hits;
// exits 1 on the first answer that differs, 2 when the cache is not loaded.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::atomic<int> Differences{0};

std::string Show(int found, const Dl_info& i) {
  if (!found) return "not found";
  char buf[512];
  std::snprintf(buf, sizeof buf, "%s @%p %s @%p", i.dli_fname ? i.dli_fname : "(null)", i.dli_fbase,
                i.dli_sname ? i.dli_sname : "(null)", i.dli_saddr);
  return buf;
}

// The cached answer against the loader's own, for one address.
bool Same(const void* address, const char* what) {
  Dl_info cached{}, loader{};
  void* extra = nullptr;
  const int a = dladdr(address, &cached);
  const int b = dladdr1(address, &loader, &extra, RTLD_DL_LINKMAP);
  bool same = (a != 0) == (b != 0);
  if (same && a)
    same = cached.dli_fbase == loader.dli_fbase && cached.dli_saddr == loader.dli_saddr &&
           (cached.dli_fname == loader.dli_fname ||
            (cached.dli_fname && loader.dli_fname && std::strcmp(cached.dli_fname, loader.dli_fname) == 0)) &&
           (cached.dli_sname == loader.dli_sname ||
            (cached.dli_sname && loader.dli_sname && std::strcmp(cached.dli_sname, loader.dli_sname) == 0));
  if (!same && Differences++ == 0)
    std::printf("%s (%p): cached %s, loader %s\n", what, address, Show(a, cached).c_str(), Show(b, loader).c_str());
  return same;
}

int Local(int x) { return x * 3 + 1; }
int LocalData = 7;

std::vector<const void*> StableAddresses() {
  const char* inMiddle = reinterpret_cast<const char*>(&Local) + 3;
  return {reinterpret_cast<const void*>(&Local), inMiddle,  &LocalData,
          reinterpret_cast<const void*>(&std::printf), reinterpret_cast<const void*>(&std::malloc),
          reinterpret_cast<const void*>(&pthread_create), reinterpret_cast<const void*>(&std::strlen)};
}

std::atomic<bool> Churning{true};

void* Ask(void*) {
  const std::vector<const void*> addresses = StableAddresses();
  for (int round = 0; round < 20000 && Differences == 0; ++round)
    for (const void* a : addresses) Same(a, "while another thread loads and unloads");
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  using THits = unsigned long long (*)();
  const auto hits = reinterpret_cast<THits>(dlsym(RTLD_DEFAULT, "PlovitLookupCacheHits"));
  if (!hits) {
    std::printf("the lookup cache is not loaded\n");
    return 2;
  }
  const char* library = argc > 1 ? argv[1] : "libz.so.1";
  const char* symbol = argc > 2 ? argv[2] : "zlibVersion";

  // Asked twice: once from the loader, once from the table.
  int stackLocal = 0;
  for (int twice = 0; twice < 2; ++twice) {
    for (const void* a : StableAddresses()) Same(a, "a program or C library address");
    Same(&stackLocal, "a stack address");
    Same(nullptr, "the null address");
  }
  const unsigned long long afterStable = hits();

  // A library loaded, asked, unloaded, asked again: the old answer must not
  // outlive it.
  void* h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!h) {
    std::printf("cannot load %s: %s\n", library, dlerror());
    return 1;
  }
  const void* f = dlsym(h, symbol);
  if (!f) {
    std::printf("%s has no %s\n", library, symbol);
    return 1;
  }
  Same(f, "a function of the loaded library");
  Same(f, "a function of the loaded library, asked again");
  Dl_info map{};
  void* lm = nullptr;
  dladdr1(f, &map, &lm, RTLD_DL_LINKMAP);
  dlclose(h);
  Same(f, "the same address after the library was unloaded");
  h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (h) {
    Same(dlsym(h, symbol), "the function of the library loaded again");
    Same(f, "the old address after the library was loaded again");
  }

  // Several threads asking while this one loads and unloads the library.
  pthread_t threads[4];
  for (pthread_t& t : threads) pthread_create(&t, nullptr, Ask, nullptr);
  for (int k = 0; k < 300 && Differences == 0; ++k) {
    if (h) dlclose(h);
    h = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    if (h) Same(dlsym(h, symbol), "the function of the library loaded once more");
  }
  for (pthread_t& t : threads) pthread_join(t, nullptr);
  if (h) dlclose(h);

  if (Differences != 0) {
    std::printf("%d answers differed\n", Differences.load());
    return 1;
  }
  // The table must have answered the second round of the stable addresses.
  if (afterStable == 0) {
    std::printf("the table answered nothing\n");
    return 1;
  }
  std::printf("ok, %llu answers from the table\n", hits());
  return 0;
}
