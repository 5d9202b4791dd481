// The entry unit of one plug-in build: its host kind and release, and the
// entry names that host looks for. Everything else is the module's.
#include "PluginCore.h"

#ifndef PLV_HOST_KIND
#error "PLV_HOST_KIND names the host family of the build"
#endif
#ifndef PLV_HOST_RELEASE
#error "PLV_HOST_RELEASE names the host release of the build"
#endif

#define PLV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr plovit::plugin::BuildInfo kPluginBuild{plovit::plugin::HostKind(PLV_HOST_KIND), PLV_HOST_RELEASE};

}  // namespace

#if PLV_HOST_KIND == 'a' || PLV_HOST_KIND == 'b'
PLV_EXPORT int acrxEntryPoint(int message, void* packet) {
  return plovit::plugin::PluginEntry(message, packet, kPluginBuild);
}
#endif

#if PLV_HOST_KIND == 'b'
// The module object the host asks for before it sends the messages.
PLV_EXPORT void* odrxCreateModuleObject() { return &plovit::plugin::Module(); }
#endif

#if PLV_HOST_KIND == 'g'
PLV_EXPORT int gcrxEntryPoint(int message, void* packet) {
  return plovit::plugin::PluginEntry(message, packet, kPluginBuild);
}
#endif

#if PLV_HOST_KIND == 'z'
PLV_EXPORT int zcrxEntryPoint(int message, void* packet) {
  return plovit::plugin::PluginEntry(message, packet, kPluginBuild);
}
#endif
