#include "WorkPages.h"
#include "ShellOpen.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QLayout>
#include <QUrl>

#include "FormCfgTab.h"
#include "FormOptVUD.h"
#include "ModelGridBox.h"
#include "MsgVUD.h"
#include "OptPageKit.h"
#include "OptVUDShared.h"
#include "PagesCadMulti.h"
#include "PagesSector.h"
#include "PagesUat.h"

namespace plovit::cadastre::gui {

namespace {

// The key a group loads: none for every page of the group.
struct TKeyArg {
  explicit TKeyArg(const QString& key) : bytes(key.toLatin1()) {}
  const char* get() const { return bytes.isEmpty() ? nullptr : bytes.constData(); }
  QByteArray bytes;
};

// The hook of a group of pages G over one record.
template <class G>
class TWorkGroupHook : public TOptVUDPageHook {
 public:
  explicit TWorkGroupHook(std::unique_ptr<G> group) : group_(std::move(group)) {}
  QStringList Keys() const override { return group_->Keys(); }
  QWidget* PageWidget(const QString& key) override { return group_->Page(key); }

 protected:
  // The group owns the pages the dialog has not taken; it goes with the hook.
  std::unique_ptr<G> group_;
};

class TCadMultiHook : public TWorkGroupHook<TOptPagesCM> {
 public:
  TCadMultiHook() : TWorkGroupHook(std::make_unique<TOptPagesCM>()) {}
  void Load(const TOptVUDWork& w, const QString& key) override {
    if (key.isEmpty()) group_->SetAreaDecimals(w.Rec.NoDecArea);
    group_->LoadOptCadMulti(w.Rec.OptCadMulti, TKeyArg(key).get());
  }
  void Save(TOptVUDWork& w) override { group_->SaveOptCadMulti(w.Rec.OptCadMulti); }
};

class TSectorHook : public TWorkGroupHook<TOptPagesSC> {
 public:
  // The path and folder edits show the dialog's hint for a refused typed character.
  explicit TSectorHook(TFormOptVUD& form) : TWorkGroupHook(std::make_unique<TOptPagesSC>(nullptr, &form)) {
    TOptPageDialogs& h = OptPageDialogs();
    h.Ask = [](int number, const QString&) { return cadastre::AskQuestionVUD(number) == 6; };
    h.ConfigTable = [](QWidget* owner, TCfgTab& work, double w, double l, double r, const QString& caption,
                       const TCfgTab& def) { return ShowFormCfgTab(owner, w, l, r, caption, def, work); };
    h.SetupPage = [](QWidget* parent, TPrnPaper& page) { return SetupAnnexPage(parent, page); };
    h.OpenWithDesktop = [](const QString& file) { plovit::OpenLocalPath(file); };
    // The font combo of the assigned-numbers table lists the dialog's catalogue.
    group_->SetFontList(OptVUDFontCatalogue());
    // Its items, then, carry the mark of their font's kind.
    if (OptVUDFontCatalogue())
      if (auto* c = group_->findChild<QComboBox*>(QStringLiteral("ComboBoxFontTabNCA")))
        c->setItemDelegate(new TFontItemDelegate(c));
    group_->SetFrameHeight(OptVUDPagHchen);
    // The parcel plan's document models (the grid of the files page, second instance).
    if (QWidget* p = group_->Page(QStringLiteral("sc_pp_savedocs"))) {
      ppModels_ = new TModelGridBox(p, QStringLiteral("PP"));
      ppModels_->ProgFolder = OptVUDProgFolder;
      if (p->layout()) p->layout()->addWidget(ppModels_);
    }
  }
  ~TSectorHook() override { OptPageDialogs() = {}; }
  void Load(const TOptVUDWork& w, const QString& key) override {
    if (key.isEmpty()) group_->SetAreaDecimals(w.Rec.NoDecArea);
    group_->LoadOptSectCad(w.Rec.OptSectCad, TKeyArg(key).get());
    if (key.isEmpty() || key == QLatin1String("sc_pp_savedocs")) {
      group_->SetConfirmScriePestePP(w.Rec.ConfirmScriePestePP);
      if (ppModels_) ppModels_->LoadModel(w.ModelsPP);
    }
  }
  void Save(TOptVUDWork& w) override {
    group_->SaveOptSectCad(w.Rec.OptSectCad);
    w.Rec.ConfirmScriePestePP = group_->ConfirmScriePestePP();
    if (ppModels_) w.ModelsPP = ppModels_->SaveModel();
  }
  void Activated(TFormOptVUD&) override { group_->Activated(); }

 private:
  // Owned by its page.
  TModelGridBox* ppModels_ = nullptr;
};

class TUatHook : public TWorkGroupHook<TOptPagesUAT> {
 public:
  explicit TUatHook(TFormOptVUD& form) : TWorkGroupHook(std::make_unique<TOptPagesUAT>(nullptr, &form)) {}
  void Load(const TOptVUDWork& w, const QString& key) override {
    group_->LoadOptUAT(w.Rec.OptUAT, TKeyArg(key).get());
  }
  void Save(TOptVUDWork& w) override { group_->SaveOptUAT(w.Rec.OptUAT); }
};

}  // namespace

void RegisterWorkPages() {
  RegisterOptVUDPageHook([](TFormOptVUD&) { return std::make_unique<TCadMultiHook>(); });
  RegisterOptVUDPageHook([](TFormOptVUD& form) { return std::make_unique<TSectorHook>(form); });
  RegisterOptVUDPageHook([](TFormOptVUD& form) { return std::make_unique<TUatHook>(form); });
}

}  // namespace plovit::cadastre::gui
