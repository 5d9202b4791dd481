// The person record's clipboard stream shown in the person dialog's
// controller, and the settings file's sections that outside hands may have
// edited: the last saved work's person and address, and the favourite
// localities and persons picked (one deleted, so that the list is written
// back). The first byte chooses the reader, the rest is its input.
#include <QBuffer>

#include "FavLists.h"
#include "FuzzKit.h"
#include "IntAdrCtl.h"
#include "IntPersCtl.h"
#include "Person.h"
#include "VudGlobals.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plovit::cadastre;
  plovit::fuzz::FuzzSetUp();
  const size_t mode = plovit::fuzz::FuzzPick(data, size, 3);
  switch (mode) {
    case 0: {
      QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
      QBuffer b(&bytes);
      b.open(QIODevice::ReadOnly);
      TPerson p;
      bool oom = false;
      if (p.LoadFromStream(b, oom)) {
        TIntPersCtl c;
        c.SetAllCfgValue(true, QString(), -1, 0, p);
        c.ReadPerson().GetTextWithLegalPerson();
      }
      break;
    }
    case 1: {
      const QString file = plovit::fuzz::FuzzFile(data, size, QStringLiteral("last.ini"));
      TPerson p;
      p.ReadFromIniFile(file, QStringLiteral("Address person setting"));
      TAddress a;
      a.ReadFromIniFile(file, QStringLiteral("Address imobil setting"));
      TIntAdrCtl c;
      c.SetAllCfgValue(atLand, QString(), a);
      c.HasAddressData();
      break;
    }
    default: {
      plovit::cadastre::VudIniFileName = plovit::fuzz::FuzzFile(data, size, QStringLiteral("VUD.ini"));
      const TFavChooser chooser = [](const QString&, plovit::TStringList& items, int& selected, bool& changed) {
        selected = 0;
        changed = items.Count() > 1;
        if (changed) items.Delete(items.Count() - 1);
        return true;
      };
      TLocalitate loc;
      TPerson pers;
      int count = 0;
      plovit::cadastre::LoadLocFromFav(chooser, true, loc, count);
      plovit::cadastre::LoadPersFromFav(chooser, pers, count);
      break;
    }
  }
  return 0;
}
