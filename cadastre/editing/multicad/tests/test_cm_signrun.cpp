// The signing of a batch's PDFs: refused signing settings are told and the
// user chooses whether to go on unsigned; every file goes to the signer with
// the pass inside one progress stage, a line only when the signer failed.
#include <QStringList>
#include <vector>

#include "GenCMSignRun.h"
#include "MsgSink.h"
#include "PlovitTest.h"

namespace plovit::cadastre::editing {
namespace {

QString Romanian(int, const char* text) { return QString::fromUtf8(text); }

class TAskSink : public TMsgSink {
 public:
  int Answer = mrNo;
  QStringList Errors, Asked;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answer;
  }
};

TEST(CMSignRun, RefusedSettingsAreToldAndTheUserChoosesToGoOnUnsigned) {
  TAskSink sink;
  SetMsgSink(&sink);
  TPersAut person;
  bool ready = true;
  EXPECT_TRUE(CheckSignSettingsCM(person, ready)) << "no signing chosen: nothing to refuse";
  EXPECT_FALSE(ready);
  EXPECT_TRUE(sink.Errors.isEmpty() && sink.Asked.isEmpty());
  // A certificate file that is not there.
  person.Nume = QStringLiteral("Pop");
  person.PersSign.TypeOperSign = documents::tosFilePFX;
  person.PersSign.FilePFX = QStringLiteral("/none/cert.pfx");
  documents::SetAskPasswordDlg([](const QString&, QString& pw) {
    pw = QStringLiteral("parola");
    return true;
  });
  for (const int answer : {int(mrNo), int(mrYes)}) {
    sink.Answer = answer;
    sink.Errors.clear();
    sink.Asked.clear();
    bool ready = true;
    EXPECT_EQ(CheckSignSettingsCM(person, ready), answer == mrYes);
    EXPECT_FALSE(ready);
    EXPECT_EQ(sink.Errors.size(), 1);
    EXPECT_EQ(sink.Asked.size(), 1);
  }
  documents::SetAskPasswordDlg({});
  SetMsgSink(nullptr);
}

TEST(CMSignRun, ThePassRunsInsideOneProgressStage) {
  TPersAut person;
  documents::TPdfSign signer(person.PersSign, documents::TDocsSignInfo{}, nullptr);
  ASSERT_FALSE(signer.HasError());
  std::vector<int> stages;
  int finished = 0;
  const QStringList files = {QStringLiteral("/none/a.pdf"), QStringLiteral("/none/b.pdf")};
  const TCMSignPass r = SignPdfsCM(
      signer, files, documents::tdsPAD, Romanian, [&](int n) { stages.push_back(n); }, [&] { ++finished; });
  EXPECT_EQ(stages, (std::vector<int>{2}));
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(r.Signed, 0) << "no signer chosen";
  EXPECT_TRUE(r.Error.isEmpty()) << "no error, no line";
}

}  // namespace
}  // namespace plovit::cadastre::editing
