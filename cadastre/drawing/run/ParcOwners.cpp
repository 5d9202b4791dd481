#include "ParcOwners.h"

#include "FontLst.h"
#include "FontMeasure.h"
#include "Imobile.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "PadSettings.h"
#include "Person.h"
#include "PersonList.h"

#include <algorithm>

namespace plovit::cadastre {

QString ParcOwnersText(const cadastre::TPersonList* persons) {
  if (!persons || persons->Count() == 0) return {};
  return persons->GetAllNames(QStringLiteral("\\n"));
}

double ParcOwnersWidth(const cadastre::TPersonList* persons, const QString& fontNameAndFile, double Htxt, double Wtxt,
                       double ScPlan) {
  if (!persons || persons->Count() < 2) return 0;
  TFontLst& fonts = FontLst();
  if (!fonts.FontLoaded()) fonts.LoadFonts({}, true, false, 31);
  const QString face = fonts.GetSelectedFontDraw(fonts.SelectFont(TFontLst::GetFontNameFromNameAndFile(fontNameAndFile)));
  const double h = Htxt * ScPlan / 1000.0;
  double w = 0;
  for (int i = 0; i < persons->Count(); ++i)
    w = std::max(w, TextWidthToDrawing(persons->GetPerson(i).GetTextNume(), face, h));
  return w * Wtxt;
}

bool DrawParcelsAndOwners(quint64 /*SenderHandle*/, bool BringCadToFront, cadastre::TImobile* Imobile,
                          const cadastre::TPersonList* PersonList, double ScPlan, double Htxt, double Wtxt,
                          const QString& FontNameAndFile, const QString& FNent, const TParcPersLayers& Lay,
                          const QString& iniFile) {
  if (!Imobile || !Imobile->HasParcele() || !Imobile->HasPoints()) return false;
  cadastre::TPropPADValues prop;
  {
    const auto ini = OpenOptionsReadOnly(iniFile.isEmpty() ? PadOptionsFile() : iniFile);
    prop = ReadPadPropValues(*ini);
  }
  const QString names = ParcOwnersText(PersonList);
  const double width = ParcOwnersWidth(PersonList, FontNameAndFile, Htxt, Wtxt, ScPlan);
  Imobile->SetMinMaxForAll();
  bool saved = false;
  {
    TParcPersDrawLsp d(Imobile, prop, FontNameAndFile, Htxt, Wtxt, ScPlan);
    saved = d.Draw(QString::fromLatin1(kDrawAppName), names, FNent, Lay, width);
  }
  if (saved) SendLspFileToCad(FNent, BringCadToFront);
  return saved;
}

}  // namespace plovit::cadastre
