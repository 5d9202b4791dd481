// The address record's readers (stream, CSV string, exchange values, free
// text), the surveyor's stream and the three register files. The first byte
// chooses the reader, the rest is its input.
#include <QBuffer>

#include "AddressVUD.h"
#include "CodPostVUD.h"
#include "FuzzKit.h"
#include "OcpiInfoVUD.h"
#include "PersAutVUD.h"
#include "SirutaVUD.h"
#include "StrList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  if (size < 1) return 0;
  const uint8_t mode = data[0] % 6;
  QByteArray bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  const QString text = QString::fromUtf8(bytes);
  bool oom = false;
  switch (mode) {
    case 0: {
      QBuffer b(&bytes);
      b.open(QIODevice::ReadOnly);
      TAddress a;
      if (a.LoadFromStream(&b, oom)) a.GetText();
      break;
    }
    case 1: {
      QString s = text;
      TAddress a;
      while (!s.isEmpty() && a.LoadFromCsvString(s, u';')) {
        a.GetElemDifWith(TAddress());
        if (s == text) break;
      }
      break;
    }
    case 2: {
      TAddrValues v;
      const QStringList parts = text.split(u'\n');
      for (int i = 0; i < kCPAddrCount && i < parts.size(); ++i) v[i] = parts.at(i);
      TAddress a;
      a.LoadFromAddrValues(v);
      plovit::cadastre::TPersAut p;
      int32_t id = 0;
      if (a.IsInfoPersAut()) p.LoadFromAddress(a, id);
      break;
    }
    case 3: {
      TAddress a;
      QString rem;
      a.LoadFromTextLine(text, rem);
      break;
    }
    case 4: {
      QBuffer b(&bytes);
      b.open(QIODevice::ReadOnly);
      plovit::cadastre::TPersAut p;
      if (p.LoadFromStream(&b, oom)) p.GetTextCerere();
      break;
    }
    default: {
      ResetVocabRegisters();
      const QString f = plovit::fuzz::FuzzFile(data + 1, size - 1, QStringLiteral("r.csv"));
      ObjSiruta().LoadFromFile(f);
      ObjCodPost().LoadFromFile(f);
      ObjOcpiInfo().LoadOcpiInfoFromFile(f);
      plovit::TStringList lines;
      QString code;
      bool ext = false;
      for (int i = 0; i < ObjCodPost().Count() && i < 8; ++i) {
        const TCodPostRec r = ObjCodPost().GetRec(i);
        ObjCodPost().FindCodPost(r.Siruta, r.NrEnum, 13, r.StrName, r.NrEnum, r.BlEnum, QString(),
                                 StreetTypeTable(), &lines, code, ext);
        ObjSiruta().GetLocalitateCuTip(r.Siruta, true, false);
      }
      break;
    }
  }
  return 0;
}
