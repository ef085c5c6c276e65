// The commands of the menu "コンバート(&C)".
#include "app/main_window.h"
#include "formats/conversion_targets.h"
#include "forms/avi_form.h"
#include "forms/batch_progress_form.h"
#include "forms/error_handler.h"
#include "forms/file_explorer_form.h"
#include "forms/file_list.h"
#include "forms/form_registry.h"
#include "platform/busy_guard.h"
#include "platform/file_names.h"
#include "platform/folder_listing.h"

namespace pxv {

void TForm1::ConnectConvertMenu() {
  Connect("ConvertAll1", &TForm1::ConvertAll1Click);
  Connect("MakeAvi1", &TForm1::MakeAvi1Click);
}

// "現在ディレクトリ全変換": every file of the explorer's list, in its order,
// loaded into the working picture and written beside its source in the output
// format. The run works on the list as it was when it started, holds the busy
// guard (a drop, a folder change or a second run is refused meanwhile) and
// stops at the first error; it ends with a summary in panel 2.
void TForm1::ConvertAll1Click() {
  const std::vector<std::string> entries = ExplorerList().Entries();
  if (entries.empty()) return;
  TBusyGuard guard(QStringLiteral("現在ディレクトリ全変換"));
  TBatchProgress progress(this, int(entries.size()));
  progress.show();
  // The output settings cannot change during the run: their dialog is refused.
  const int format = Settings().OutputFormat();
  const std::vector<TPlannedTarget> targets = PlanConversionTargets(entries, format, {});
  TTargetClaims claims;
  int converted = 0, skipped = 0;
  QStringList notConverted;
  try {
    for (std::size_t i = 0; i < entries.size() && !progress.Cancelled() && !quitRequested_; ++i) {
      const std::string& path = entries[i];
      const QString name = DisplayFileName(NameOf(path));
      progress.ShowFile(int(i) + 1, name);
      SetStatusText(3, QStringLiteral("File-") + name);
      if (targets[i].CollidesWithInput) {
        // Written, it would replace another file of the run before or after
        // that file is read.
        notConverted << NotConvertedText(path, targets[i].Target);
      } else if (!IsFile(path) || !LoadByExtension(path, picture_)) {
        ++skipped;  // nothing decoded: never save the previous picture under its name
      } else if (claims.Claim(targets[i].Target, i)) {
        notConverted << NotConvertedText(path, targets[i].Target);  // an earlier file of the run wrote it
      } else if (SaveByFormat(path, picture_, format).empty()) {
        ++skipped;  // the colour-reduction dialog was cancelled, or no output format
      } else {
        ++converted;
      }
      LetMessagesRun();
    }
  } catch (const std::exception& error) {
    progress.hide();
    ShowBatchSummary(converted, skipped, notConverted);
    RereadExplorer();
    ShowException(error);
    return;
  }
  ShowBatchSummary(converted, skipped, notConverted);
  RereadExplorer();
}

QString TForm1::BatchSummary(int converted, int skipped, int colliding) {
  return QStringLiteral("全変換: 変換 %1、スキップ %2、重複 %3").arg(converted).arg(skipped).arg(colliding);
}

void TForm1::ShowBatchSummary(int converted, int skipped, const QStringList& notConverted) {
  const int colliding = int(notConverted.size());
  const QString inFull = QStringLiteral("全変換: %1 件変換、%2 件スキップ、%3 件は他の変換元と重なるため未変換")
                             .arg(converted)
                             .arg(skipped)
                             .arg(colliding);
  SetStatusText(2, BatchSummary(converted, skipped, colliding),
                (QStringList{inFull} + notConverted).join(QLatin1Char('\n')));
}

void TForm1::RereadExplorer() { Forms().FileExplorer->Reread(); }

// "ＡＶＩの作成": the pictures of the explorer's list as a movie.
void TForm1::MakeAvi1Click() { Forms().AviCreation->OpenWithExplorerList(); }

}  // namespace pxv
