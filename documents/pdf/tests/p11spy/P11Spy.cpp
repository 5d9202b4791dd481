// A PKCS#11 module for the tests only: it hands every call to a real module
// (PLOVIT_P11SPY_REAL) and writes one line per login attempt and per
// signature into PLOVIT_P11SPY_LOG, so a test reads back how often the
// program tried a PIN. PLOVIT_P11SPY_REMOVE_AFTER=N makes the device answer
// "removed" to every signature after the N-th, as a token pulled out of the
// port in the middle of a batch. PLOVIT_P11SPY_FLAGS adds token flags
// (decimal): a locked PIN (then every login answers "locked"), a final try,
// or a PIN pad, whose login without a PIN is made with PLOVIT_P11SPY_PADPIN
// as the pad would. PLOVIT_P11SPY_HANG_AFTER=N with PLOVIT_P11SPY_HANG_FILE
// makes every signature after the N-th not return while that file exists,
// as a device that no longer answers.
#include <p11-kit/pkcs11.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

CK_FUNCTION_LIST gSpy;
CK_FUNCTION_LIST* gReal = nullptr;
int gSigns = 0;

void SpyLog(const char* what) {
  if (const char* f = std::getenv("PLOVIT_P11SPY_LOG")) {
    if (FILE* o = std::fopen(f, "a")) {
      std::fprintf(o, "%s\n", what);
      std::fclose(o);
    }
  }
}

bool SpyRemoved() {
  const char* n = std::getenv("PLOVIT_P11SPY_REMOVE_AFTER");
  return n && *n && gSigns >= std::atoi(n);
}

CK_FLAGS SpyFlags() {
  const char* f = std::getenv("PLOVIT_P11SPY_FLAGS");
  return f && *f ? CK_FLAGS(std::strtoul(f, nullptr, 10)) : 0;
}

CK_RV SpyTokenInfo(CK_SLOT_ID slot, CK_TOKEN_INFO_PTR info) {
  const CK_RV rv = gReal->C_GetTokenInfo(slot, info);
  if (rv == CKR_OK) info->flags |= SpyFlags();
  return rv;
}

CK_RV SpyLogin(CK_SESSION_HANDLE s, CK_USER_TYPE u, CK_UTF8CHAR_PTR pin, CK_ULONG n) {
  SpyLog(pin ? "login" : "login-pad");
  if (SpyFlags() & CKF_USER_PIN_LOCKED) return CKR_PIN_LOCKED;
  if (!pin && (SpyFlags() & CKF_PROTECTED_AUTHENTICATION_PATH)) {
    const char* pad = std::getenv("PLOVIT_P11SPY_PADPIN");
    if (!pad) return CKR_PIN_INCORRECT;
    return gReal->C_Login(s, u, reinterpret_cast<CK_UTF8CHAR_PTR>(const_cast<char*>(pad)), CK_ULONG(std::strlen(pad)));
  }
  return gReal->C_Login(s, u, pin, n);
}

CK_RV SpySignInit(CK_SESSION_HANDLE s, CK_MECHANISM_PTR m, CK_OBJECT_HANDLE k) {
  if (SpyRemoved()) return CKR_DEVICE_REMOVED;
  return gReal->C_SignInit(s, m, k);
}

// True after a hang: the call then fails without reaching the real module,
// which the process may be tearing down by then.
bool SpyHang() {
  const char* n = std::getenv("PLOVIT_P11SPY_HANG_AFTER");
  const char* f = std::getenv("PLOVIT_P11SPY_HANG_FILE");
  if (!n || !*n || !f || gSigns < std::atoi(n)) return false;
  SpyLog("hang");
  while (access(f, F_OK) == 0) usleep(20000);
  return true;
}

CK_RV SpySign(CK_SESSION_HANDLE s, CK_BYTE_PTR d, CK_ULONG n, CK_BYTE_PTR sig, CK_ULONG_PTR len) {
  if (SpyRemoved()) return CKR_DEVICE_REMOVED;
  if (SpyHang()) return CKR_DEVICE_REMOVED;
  const CK_RV rv = gReal->C_Sign(s, d, n, sig, len);
  if (rv == CKR_OK && sig) {
    ++gSigns;
    SpyLog("sign");
  }
  return rv;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) CK_RV C_GetFunctionList(CK_FUNCTION_LIST_PTR_PTR out) {
  if (!out) return CKR_ARGUMENTS_BAD;
  // A module left loaded by an earlier case (one whose call did not return)
  // is loaded again in front of the real module named now.
  static char gRealPath[4096];
  const char* now = std::getenv("PLOVIT_P11SPY_REAL");
  if (gReal && now && std::strncmp(now, gRealPath, sizeof gRealPath) != 0) {
    gReal = nullptr;
    gSigns = 0;
  }
  if (!gReal) {
    const char* real = now;
    if (real) std::snprintf(gRealPath, sizeof gRealPath, "%s", real);
    void* dl = real ? dlopen(real, RTLD_NOW | RTLD_LOCAL) : nullptr;
    auto get = dl ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(dl, "C_GetFunctionList")) : nullptr;
    if (!get || get(&gReal) != CKR_OK || !gReal) return CKR_GENERAL_ERROR;
    gSpy = *gReal;
    gSpy.C_Login = SpyLogin;
    gSpy.C_GetTokenInfo = SpyTokenInfo;
    gSpy.C_SignInit = SpySignInit;
    gSpy.C_Sign = SpySign;
  }
  *out = &gSpy;
  return CKR_OK;
}
