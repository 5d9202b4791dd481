#include "GeneralPages.h"

#include "EditReal.h"
#include <QComboBox>
#include <QLineEdit>

#include "FontLst.h"
#include "FormOptVUD.h"
#include "OptVUDShared.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "OcpiInfoVUD.h"
#include "PageAutorizat.h"
#include "PageGoogleEarth.h"
#include "PageGeneral.h"
#include "PagePostalNumbers.h"
#include "PageTextFormat.h"
#include "PageWorksRegister.h"
#include "PageSignature.h"

namespace plovit::cadastre::gui {

int OptPagesCoordDecimals = 3;

TPersAutArray PersonsOfFavList(const TFavList& list) {
  TPersAutArray out;
  for (const TFavSection& sec : list.Sections) {
    TIniFis ini(QString(), true);  // in memory only
    for (const auto& kv : sec.Keys) ini.WriteString(sec.Name, kv.first, kv.second);
    TPersAut p;
    p.ReadFromIniFile(ini, sec.Name);
    out.push_back(p);
  }
  return out;
}

TFavList FavListOfPersons(const TPersAutArray& persons) {
  TFavList l;
  TIniFis ini(QString(), true);
  for (size_t i = 0; i < persons.size(); ++i) {
    TFavSection sec;
    sec.Name = QStringLiteral("AuthorizedFav%1").arg(i);
    persons[i].WriteToIniFile(&ini, sec.Name);
    QStringList lines;
    ini.ReadSectionValues(sec.Name, lines);
    for (const QString& kv : lines) sec.Keys.append({kv.section(u'=', 0, 0), kv.section(u'=', 1)});
    l.Sections.append(sec);
  }
  return l;
}

namespace {

// Typed characters of a page's file edits pass as path characters.
void FilterPathEdits(QWidget* page, TFormOptVUD& form, std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (auto* e = page->findChild<QLineEdit*>(QString::fromLatin1(name))) InstallPathCharFilter(e, &form);
}

template <class P>
P* PageOf(const TFormOptVUD& form, const char* key) {
  return dynamic_cast<P*>(form.PageWidget(QLatin1String(key)));
}

}  // namespace

void RegisterGeneralPages() {
  // The pages are saved in this order; the area notices go with the general page.
  RegisterOptPage<TOptPageGeneral>(
      QStringLiteral("general"),
      {.Load =
           [](TOptPageGeneral& p, const TOptVUDWork& w) {
             // The notices are pending as the working copy says while the pages load.
             OptAreaNotices() = {w.ShowMsgZec, w.ShowMsgProcMaxRedSup, w.ShowMsgProcMaxMajSup};
             p.Load(w.Rec);
           },
       .Save =
           [](TOptPageGeneral& p, TOptVUDWork& w) {
             p.Save(w.Rec);
             w.ResetMsg = p.ResetMsg();
             w.ShowMsgZec = OptAreaNotices().ShowMsgZec;
             w.ShowMsgProcMaxRedSup = OptAreaNotices().ShowMsgProcMaxRedSup;
             w.ShowMsgProcMaxMajSup = OptAreaNotices().ShowMsgProcMaxMajSup;
           },
       .Joined =
           [](TOptPageGeneral& p, TFormOptVUD& form) {
             p.SetOptFile(FileOptVUDPath());
             p.SetCoordDecimals(OptPagesCoordDecimals);
             // The dialog's font catalogue (the one the runner handed over).
             const TFontLst* fonts = OptVUDFontCatalogue();
             p.SetFontCatalogue(fonts);
             if (fonts) {
               // Each item with the mark of its font's kind.
               if (auto* c = p.findChild<QComboBox*>(QStringLiteral("ComboBoxFontHbDr")))
                 c->setItemDelegate(new TFontItemDelegate(c));
             }
             p.OnMinAreaDecimals = [&form](int decimals) {
               // The minimum-area edits of the multiple-cadastre and sector pages.
               for (const char* name : {"EditRealEtiSminCM", "EditRealEtiSminSC"})
                 if (auto* e = qobject_cast<TEditReal*>(form.FindPageControl(QString::fromLatin1(name))))
                   e->Options().SetNoDec(decimals);
             };
           }});
  RegisterOptPage<TOptPageAutorizat>(
      QStringLiteral("autorizat"),
      {.Load =
           [](TOptPageAutorizat& p, const TOptVUDWork& w) {
             p.SetPersAut(w.Rec.PersAut);
             // A loaded configuration's favourites (with the file's) while the dialog is open.
             p.LstPersAutFav = PersonsOfFavList(w.Fav[0]);
             if (!p.LstPersAutFav.empty()) p.SetFavoritesAvailable(true);
           },
       .Save =
           [](TOptPageAutorizat& p, TOptVUDWork& w) {
             w.Rec.PersAut = p.GetPersAut();
             w.Fav[0] = FavListOfPersons(p.LstPersAutFav);
           },
       .Joined =
           [](TOptPageAutorizat& p, TFormOptVUD& form) {
             if (auto* sign = PageOf<TOptPageSemnElectr>(form, "semn_electr")) JoinSignaturePage(p, *sign);
             p.SetOptFile(FileOptVUDPath());
             // The issuers: "ANCPI" and the county offices of the register.
             QStringList counties;
             for (int i = 0; i < cadastre::ObjOcpiInfo().CountJudete(); ++i)
               counties << cadastre::ObjOcpiInfo().GetJudet(i);
             p.SetIssuerCounties(counties);
             FilterPathEdits(&p, form, {"ButtonedEditFisSemnAut"});
             p.ShowWarnHint = [&form, &p](const QString& t) { form.ShowWarnHint(&p, t); };
             // Its errors (the grey level, the cleaning of the scanned
             // signature) are error boxes, as the dialog's others.
             p.ShowError = [](const QString& t) { MsgSink().ShowErrMsg(t, true, false, true); };
           }});
  RegisterOptPage<TOptPageSemnElectr>(
      QStringLiteral("semn_electr"),
      {.Load =
           [](TOptPageSemnElectr& p, const TOptVUDWork& w) {
             p.SetPersSignInfo(w.Rec.PersAut.PersSign);
             p.SetDocsSignInfo(w.Rec.DocsSign);
           },
       // The signer's part of the person goes with the surveyor's page.
       .Save = [](TOptPageSemnElectr& p, TOptVUDWork& w) { w.Rec.DocsSign = p.GetDocsSignInfo(); },
       .Joined =
           [](TOptPageSemnElectr& p, TFormOptVUD& form) {
             FilterPathEdits(&p, form, {"ButtonedEditFisSemnSE", "ButtonedEditFisPFX"});
             p.ShowWarnHint = [&form, &p](const QString& t) { form.ShowWarnHint(&p, t); };
             p.SelectPage = [&form] { form.SelectPage(QStringLiteral("semn_electr")); };
             p.MoveMouse = [&form] {
               const auto* g = PageOf<TOptPageGeneral>(form, "general");
               return g && g->MovesMouse();
             };
             // A signing error is an error box, as the dialog's others.
             p.ShowError = [](const QString& t) { MsgSink().ShowErrMsg(t, true, false, true); };
           },
       .Activated = [](TOptPageSemnElectr& p, TFormOptVUD&) { p.SetActivated(true); },
       // The certificate's check before saving is told as a signing error:
       // its message, its focus and pointer. One the surveyor chose not to
       // save unchecked (no message) is the dialog's.
       .Report =
           [](TOptPageSemnElectr& p, const TOptCheckFail& f) {
             if (f.Check != QLatin1String("7") || f.Message < 0) return false;
             p.ShowSignError(f.Message == 0 ? 0 : f.Message - kSignMsgBase, f.Args.value(0));
             return true;
           }});
  RegisterOptPage<TOptPageFormatTexte>(
      QStringLiteral("formtxt"), {.Load = [](TOptPageFormatTexte& p, const TOptVUDWork& w) { p.Load(w.Rec); },
                                  .Save = [](TOptPageFormatTexte& p, TOptVUDWork& w) { p.Save(w.Rec); }});
  RegisterOptPage<TOptPageNrPost>(
      QStringLiteral("nrpost"),
      {.Load = [](TOptPageNrPost& p, const TOptVUDWork& w) { p.LoadOptNrPost(w.Rec.OptNrPost); },
       .Save = [](TOptPageNrPost& p, TOptVUDWork& w) { p.SaveOptNrPost(w.Rec.OptNrPost); },
       .Joined =
           [](TOptPageNrPost& p, TFormOptVUD& form) {
             FilterPathEdits(&p, form, {"ButtonedEditBlkNrPost"});
             p.OnCsvNrZecChange = [&form] {
               if (auto* g = PageOf<TOptPageGeneral>(form, "general")) g->SpinEditUMNrZecSuprChange();
             };
           }});
  RegisterOptPage<TOptPageDrawGE>(
      QStringLiteral("deseneGE"),
      {.Load = [](TOptPageDrawGE& p, const TOptVUDWork& w) { p.LoadOptDrawGE(w.Rec.OptDrawGE); },
       .Save = [](TOptPageDrawGE& p, TOptVUDWork& w) { p.SaveOptDrawGE(w.Rec.OptDrawGE); }});
  RegisterOptPage<TOptPageRegLucr>(
      QStringLiteral("reg_lucr"),
      {.Load = [](TOptPageRegLucr& p, const TOptVUDWork& w) { p.LoadOptRegLucr(w.Rec.OptRegLucr); },
       .Save = [](TOptPageRegLucr& p, TOptVUDWork& w) { p.SaveOptRegLucr(w.Rec.OptRegLucr); }});
}

}  // namespace plovit::cadastre::gui
