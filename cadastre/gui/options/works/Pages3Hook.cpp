#include "Pages3Hook.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLayout>
#include <QPushButton>
#include <QUrl>

#include "FormCfgTab.h"
#include "FormOptVUD.h"
#include "ModelGridBox.h"
#include "MsgVUD.h"
#include "PagesCadMulti.h"
#include "PagesSector.h"
#include "PagesUat.h"
#include "OptVUDShared.h"
#include "WorkPageGroup.h"

namespace plovit::documents {

TPages3Hook::TPages3Hook(TFormOptVUD* form)
    : cm_(std::make_unique<TOptPagesCM>()),
      // The path and folder edits show the dialog's hint for a refused typed character.
      sc_(std::make_unique<TOptPagesSC>(nullptr, form)),
      uat_(std::make_unique<TOptPagesUAT>(nullptr, form)) {
  TOptPageDialogs& h = OptPageDialogs();
  h.Ask = [](int number, const QString&) { return cadastre::AskQuestionVUD(number) == 6; };
  h.ConfigTable = [](QWidget* owner, TCfgTab& work, double w, double l, double r, const QString& caption,
                     const TCfgTab& def) { return ShowFormCfgTab(owner, w, l, r, caption, def, work); };
  h.SetupPage = [](QWidget* parent, TPrnPaper& page) { return SetupAnnexPage(parent, page); };
  // The font combo of the assigned-numbers table lists the dialog's catalogue.
  sc_->SetFontList(OptVUDFontCatalogue());
  // Its items, then, carry the mark of their font's kind.
  if (OptVUDFontCatalogue())
    if (auto* c = sc_->findChild<QComboBox*>(QStringLiteral("ComboBoxFontTabNCA")))
      c->setItemDelegate(new TFontItemDelegate(c));
  h.OpenWithDesktop = [](const QString& file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
  sc_->SetFrameHeight(OptVUDPagHchen);
  if (QWidget* p29 = sc_->Page(29)) {
    ppModels_ = new TModelGridBox(p29, QStringLiteral("PP"));
    ppModels_->ProgFolder = OptVUDProgFolder;
    if (p29->layout()) p29->layout()->addWidget(ppModels_);
  }
}

TPages3Hook::~TPages3Hook() {
  // The pages the dialog took are freed with it; the groups go with this hook.
  OptPageDialogs() = {};
}

QList<int> TPages3Hook::Pages() const {
  QList<int> l;
  for (int p = 13; p <= 37; ++p)
    if (p != 28) l << p;
  return l;
}

QWidget* TPages3Hook::PageWidget(int page) {
  if (QWidget* w = cm_->Page(page)) return w;
  if (QWidget* w = sc_->Page(page)) return w;
  return uat_->Page(page);
}

void TPages3Hook::Load(const TOptVUDWork& w, int page) {
  if (page < 0 || (page >= TOptPagesCM::kFirstPage && page <= TOptPagesCM::kLastPage)) {
    if (page < 0) cm_->SetAreaDecimals(w.Rec.NoDecArea);
    cm_->LoadOptCadMulti(w.Rec.OptCadMulti, page);
  }
  if (page < 0 || (page >= TOptPagesSC::kFirstPage && page <= TOptPagesSC::kLastPage)) {
    if (page < 0) sc_->SetAreaDecimals(w.Rec.NoDecArea);
    sc_->LoadOptSectCad(w.Rec.OptSectCad, page);
    if (page < 0 || page == 29) {
      sc_->SetConfirmScriePestePP(w.Rec.ConfirmScriePestePP);
      if (ppModels_) ppModels_->LoadModel(w.ModelsPP);
    }
  }
  if (page < 0 || (page >= TOptPagesUAT::kFirstPage && page <= TOptPagesUAT::kLastPage))
    uat_->LoadOptUAT(w.Rec.OptUAT, page);
}

void TPages3Hook::Save(TOptVUDWork& w) {
  cm_->SaveOptCadMulti(w.Rec.OptCadMulti);
  sc_->SaveOptSectCad(w.Rec.OptSectCad);
  w.Rec.ConfirmScriePestePP = sc_->ConfirmScriePestePP();
  if (ppModels_) w.ModelsPP = ppModels_->SaveModel();
  uat_->SaveOptUAT(w.Rec.OptUAT);
}

void TPages3Hook::Activated(TFormOptVUD&) { sc_->Activated(); }

void RegisterPages3Hook() {
  RegisterOptVUDPageHook([](TFormOptVUD& form) { return std::make_unique<TPages3Hook>(&form); });
}

}  // namespace plovit::documents
