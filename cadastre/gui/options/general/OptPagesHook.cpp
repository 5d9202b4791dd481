#include "OptPagesHook.h"

#include "EditReal.h"
#include <QComboBox>
#include <QLineEdit>

#include "FontLst.h"
#include "FormOptVUD.h"
#include "OptVUDShared.h"
#include "MyIniFis.h"
#include "OcpiInfoVUD.h"
#include "PageAutorizat.h"
#include "PageGoogleEarth.h"
#include "PageGeneral.h"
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

TOptPagesHook::TOptPagesHook(TFormOptVUD* form) {
  auto own = [this](auto* w) {
    FOwn.emplace_back(w);
    return w;
  };
  FGeneral = own(new TOptPageGeneral);
  FAutorizat = own(new TOptPageAutorizat);
  FSemnElectr = own(new TOptPageSemnElectr);
  FFormatTexte = own(new TOptPageFormatTexte);
  FNrPost = own(new TOptPageNrPost);
  FDrawGE = own(new TOptPageDrawGE);
  FRegLucr = own(new TOptPageRegLucr);
  JoinSignaturePage(*FAutorizat, *FSemnElectr);
  const QString optFile = FileOptVUDPath();
  FGeneral->SetOptFile(optFile);
  FAutorizat->SetOptFile(optFile);
  FNrPost->OnCsvNrZecChange = [this] { FGeneral->SpinEditUMNrZecSuprChange(); };
  FGeneral->SetCoordDecimals(OptPagesCoordDecimals);
  // The dialog's font catalogue (the one the runner handed over).
  const TFontLst* fonts = OptVUDFontCatalogue();
  FGeneral->SetFontCatalogue(fonts);
  if (fonts) {
    // Each item with the mark of its font's kind.
    if (auto* c = FGeneral->findChild<QComboBox*>(QStringLiteral("ComboBoxFontHbDr")))
      c->setItemDelegate(new TFontItemDelegate(c));
  }
  // The issuers: "ANCPI" and the county offices of the register.
  QStringList counties;
  for (int i = 0; i < cadastre::ObjOcpiInfo().CountJudete(); ++i) counties << cadastre::ObjOcpiInfo().GetJudet(i);
  FAutorizat->SetIssuerCounties(counties);
  if (form) {
    // Typed characters of the file edits pass as path characters.
    for (const char* name : {"ButtonedEditBlkNrPost", "ButtonedEditFisSemnAut", "ButtonedEditFisSemnSE",
                             "ButtonedEditFisPFX"})
      for (auto& w : FOwn)
        if (auto* e = w->findChild<QLineEdit*>(QString::fromLatin1(name))) InstallPathCharFilter(e, form);
    FAutorizat->ShowWarnHint = [form, this](const QString& t) { form->ShowWarnHint(FAutorizat, t); };
    FSemnElectr->ShowWarnHint = [form, this](const QString& t) { form->ShowWarnHint(FSemnElectr, t); };
    FSemnElectr->SelectPage = [form] { form->SelectPage(kPageSemnElectr); };
    FGeneral->OnMinAreaDecimals = [form](int decimals) {
      // The minimum-area edits of the multiple-cadastre and sector pages.
      for (const char* name : {"EditRealEtiSminCM", "EditRealEtiSminSC"})
        if (auto* e = qobject_cast<TEditReal*>(form->FindPageControl(QString::fromLatin1(name))))
          e->Options().SetNoDec(decimals);
    };
  }
}

TOptPagesHook::~TOptPagesHook() {
  // A page the dialog took into its scrolled area is freed with the dialog.
  for (auto& w : FOwn)
    if (w && w->parent()) (void)w.release();
}

QList<int> TOptPagesHook::Pages() const {
  return {kPageGeneral, kPageAutorizat, kPageSemnElectr, kPageFormatTexte, kPageNrPost, kPageDrawGE, kPageRegLucr};
}

QWidget* TOptPagesHook::PageWidget(int page) {
  switch (page) {
    case kPageGeneral: return FGeneral;
    case kPageAutorizat: return FAutorizat;
    case kPageSemnElectr: return FSemnElectr;
    case kPageFormatTexte: return FFormatTexte;
    case kPageNrPost: return FNrPost;
    case kPageDrawGE: return FDrawGE;
    case kPageRegLucr: return FRegLucr;
    default: return nullptr;
  }
}

void TOptPagesHook::Load(const TOptVUDWork& w, int page) {
  auto on = [page](int p) { return page < 0 || page == p; };
  // The notices are pending as the working copy says while the pages load.
  OptAreaNotices() = {w.ShowMsgZec, w.ShowMsgProcMaxRedSup, w.ShowMsgProcMaxMajSup};
  if (on(kPageGeneral)) FGeneral->Load(w.Rec);
  if (on(kPageAutorizat)) {
    FAutorizat->SetPersAut(w.Rec.PersAut);
    // A loaded configuration's favourites (with the file's) while the dialog is open.
    FAutorizat->LstPersAutFav = PersonsOfFavList(w.Fav[0]);
    if (!FAutorizat->LstPersAutFav.empty()) FAutorizat->SetFavoritesAvailable(true);
  }
  if (on(kPageSemnElectr)) {
    FSemnElectr->SetPersSignInfo(w.Rec.PersAut.PersSign);
    FSemnElectr->SetDocsSignInfo(w.Rec.DocsSign);
  }
  if (on(kPageFormatTexte)) FFormatTexte->Load(w.Rec);
  if (on(kPageNrPost)) FNrPost->LoadOptNrPost(w.Rec.OptNrPost);
  if (on(kPageDrawGE)) FDrawGE->LoadOptDrawGE(w.Rec.OptDrawGE);
  if (on(kPageRegLucr)) FRegLucr->LoadOptRegLucr(w.Rec.OptRegLucr);
}

void TOptPagesHook::Save(TOptVUDWork& w) {
  FGeneral->Save(w.Rec);
  w.ResetMsg = FGeneral->ResetMsg();
  w.Rec.PersAut = FAutorizat->GetPersAut();
  w.Fav[0] = FavListOfPersons(FAutorizat->LstPersAutFav);
  w.Rec.DocsSign = FSemnElectr->GetDocsSignInfo();
  FFormatTexte->Save(w.Rec);
  FNrPost->SaveOptNrPost(w.Rec.OptNrPost);
  FDrawGE->SaveOptDrawGE(w.Rec.OptDrawGE);
  FRegLucr->SaveOptRegLucr(w.Rec.OptRegLucr);
  w.ShowMsgZec = OptAreaNotices().ShowMsgZec;
  w.ShowMsgProcMaxRedSup = OptAreaNotices().ShowMsgProcMaxRedSup;
  w.ShowMsgProcMaxMajSup = OptAreaNotices().ShowMsgProcMaxMajSup;
}

void TOptPagesHook::Activated(TFormOptVUD&) { FSemnElectr->SetActivated(true); }

void RegisterOptPagesHook() {
  RegisterOptVUDPageHook([](TFormOptVUD& form) { return std::make_unique<TOptPagesHook>(&form); });
}

}  // namespace plovit::cadastre::gui
