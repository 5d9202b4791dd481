#include "MasTexts.h"

#include "LangFile.h"
#include "MsgSink.h"

namespace plovit::survey {

namespace {

// The built-in texts, messages 900 to 931.
const char* const kMasMsg[] = {
    "Există staţii dar nu există puncte cunoscute!",
    "Există puncte cunoscute dar nu există staţii!",
    "Două puncte cunoscute au acelaşi nume!",
    "Staţia „...” nu are un punct cunoscut sau care poate fi calculat!",
    "Staţia „...” are măsurători dar nu are vize de orientare!",
    "Viza ... are numele staţiei!",
    "Punctul vizei ... nu este cunoscut şi nu poate fi calculat!",
    "Punctul vizei ... coincide cu staţia!",
    "Orientarea vizei ... depăşeşte toleranţa cu ...!",
    "Punctul „...”, necesar ca staţie sau viză, depăşeşte toleranţa în plan cu ...!",
    "Punctul „...”, necesar ca staţie sau viză, depăşeşte toleranţa pe cotă cu ...!",
    "Punctul radiat „...” depăşeşte toleranţa în plan cu ...!",
    "Punctul radiat „...” depăşeşte toleranţa pe cotă cu ...!",
    "Direcţia spre punctul „...” nu are pereche pentru intersecţie!",
    "Ambele direcţii spre punctul „...” sunt din aceeaşi staţie!",
    "Intersecţia punctului „...”: cele două staţii coincid!",
    "Intersecţia punctului „...”: cele două direcţii nu se intersectează!",
    "Intersecţia punctului „...”: punctul de intersecţie este în spatele unei staţii!",
    "Fişierul nu conţine nicio staţie!",
    "Staţia „...”: punctul staţiei are cota 0.",
    "Staţia „...” are înălţimea instrumentului 0.",
    "Staţia „...” are aceeaşi înălţime a instrumentului ca staţia anterioară.",
    "Staţia „...”: prima înălţime a semnalului este egală cu ultima a staţiei anterioare.",
    "O măsurătoare a fost folosită la calculul punctului „...”, necesar ca staţie sau viză.",
    "Măsurătoarea ... are citirea orizontală 0.",
    "Măsurătoarea spre „...” este îndreptată spre propria staţie.",
    "Staţia „...” nu are măsurători.",
    "Măsurătoarea ... nu are distanţă: înălţimea semnalului a fost pusă 0.",
    "Staţia „...” are o măsurătoare fără numele punctului.",
    "Nu este setat niciun cod de identificare a staţiilor: nicio staţie din fişier nu va fi recunoscută după cod.",
    "Nu este setat niciun cod de identificare a vizelor: nicio viză din fişier nu va fi recunoscută după cod.",
    "Linia ... a fişierului nu a fost citită (nicio regulă a formatului nu o ia, sau nu are o staţie înaintea ei): „...”.",
};

// The program's language file read without its line limit (loaded again
// when that file changes).
frame::TLangFile& SurveyLangFile() {
  static frame::TLangFile lang(kMasLangFirst + 100);
  const QString file = frame::LangFile().FileName();
  if (!file.isEmpty() && file != lang.FileName()) lang.LoadLangFromFile(file);
  return lang;
}

}  // namespace

QString MasMsgText(int nr, const QString& t1, const QString& t2) {
  QString text;
  if (!frame::LangFile().FileName().isEmpty()) text = SurveyLangFile().GetLangCapt(MasMsgLine(nr));
  if (text.isEmpty() && nr >= 900 && nr <= 931) text = QString::fromUtf8(kMasMsg[nr - 900]);
  return FillDots(text, {t1, t2});
}

}  // namespace plovit::survey
