// A PKCS#11 module for the tests only: it hands every call to a real module
// (PLOVIT_P11SPY_REAL) and writes one line per login attempt and per
// signature into PLOVIT_P11SPY_LOG, so a test reads back how often the
// program tried a PIN. PLOVIT_P11SPY_REMOVE_AFTER=N makes the device answer
// "removed" to every signature after the N-th, as a token pulled out of the
// port in the middle of a batch.
#include <p11-kit/pkcs11.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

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

CK_RV SpyLogin(CK_SESSION_HANDLE s, CK_USER_TYPE u, CK_UTF8CHAR_PTR pin, CK_ULONG n) {
  SpyLog("login");
  return gReal->C_Login(s, u, pin, n);
}

CK_RV SpySignInit(CK_SESSION_HANDLE s, CK_MECHANISM_PTR m, CK_OBJECT_HANDLE k) {
  if (SpyRemoved()) return CKR_DEVICE_REMOVED;
  return gReal->C_SignInit(s, m, k);
}

CK_RV SpySign(CK_SESSION_HANDLE s, CK_BYTE_PTR d, CK_ULONG n, CK_BYTE_PTR sig, CK_ULONG_PTR len) {
  if (SpyRemoved()) return CKR_DEVICE_REMOVED;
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
  if (!gReal) {
    const char* real = std::getenv("PLOVIT_P11SPY_REAL");
    void* dl = real ? dlopen(real, RTLD_NOW | RTLD_LOCAL) : nullptr;
    auto get = dl ? reinterpret_cast<CK_C_GetFunctionList>(dlsym(dl, "C_GetFunctionList")) : nullptr;
    if (!get || get(&gReal) != CKR_OK || !gReal) return CKR_GENERAL_ERROR;
    gSpy = *gReal;
    gSpy.C_Login = SpyLogin;
    gSpy.C_SignInit = SpySignInit;
    gSpy.C_Sign = SpySign;
  }
  *out = &gSpy;
  return CKR_OK;
}
