#include "OptDrawGE.h"

#include "MyIniFis.h"

namespace plovit::cadastre {

void TOptDrawGE::Init() {
#define X(name, key, def) name = QString::fromUtf8(def);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) name = def;
  PLOVIT_GE_REALS(X)
  PLOVIT_GE_BOOLS(X)
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
#define X(name, key, def) name = ini.ReadString(s, QStringLiteral(key), name);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) name = ini.ReadFloat(s, QStringLiteral(key), name);
  PLOVIT_GE_REALS(X)
#undef X
#define X(name, key, def) name = ini.ReadBool(s, QStringLiteral(key), name);
  PLOVIT_GE_BOOLS(X)
#undef X
#define X(name, key, def) name = ini.ReadInteger(s, QStringLiteral(key), name);
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::WriteToIniFile(TIniFis& ini, const QString& s) const {
#define X(name, key, def) ini.WriteString(s, QStringLiteral(key), name);
  PLOVIT_GE_TEXTS(X)
#undef X
#define X(name, key, def) ini.WriteFloat(s, QStringLiteral(key), name);
  PLOVIT_GE_REALS(X)
#undef X
#define X(name, key, def) ini.WriteBool(s, QStringLiteral(key), name);
  PLOVIT_GE_BOOLS(X)
#undef X
#define X(name, key, def) ini.WriteInteger(s, QStringLiteral(key), name);
  PLOVIT_GE_INTS(X)
#undef X
}

void TOptDrawGE::DeleteKeysTromIniFile(TIniFis& ini, const QString& s) const {
#define X(name, key, def) ini.DeleteKey(s, QStringLiteral(key));
  PLOVIT_GE_TEXTS(X)
  PLOVIT_GE_REALS(X)
  PLOVIT_GE_BOOLS(X)
  PLOVIT_GE_INTS(X)
#undef X
  for (const char* old : {"PlgHtmlColor", "PlgLinWidth", "AddInfo2"})
    ini.DeleteKey(s, QString::fromLatin1(old));
}

}  // namespace plovit::cadastre
