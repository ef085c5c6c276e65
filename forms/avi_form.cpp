#include "forms/avi_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <filesystem>

#include "forms/avi_progress_form.h"
#include "forms/error_handler.h"
#include "forms/file_list.h"
#include "input/loader.h"
#include "platform/canvas.h"
#include "platform/file_names.h"

namespace pxv {
namespace {

constexpr int kPreviewWidth = 160, kPreviewHeight = 120;
constexpr int kPreviewPeriod = 100;  // ms: ten pictures a second

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

TForm6::TForm6(TAviHost host) : TPxForm(QStringLiteral("ＡＶＩの作成"), 420, 360), host_(std::move(host)) {
  BuildLayout();
  progress_ = new TAviProgressForm(this);
  PreviewTimer.setInterval(kPreviewPeriod);
  connect(&PreviewTimer, &QTimer::timeout, this, &TForm6::PreviewTick);
  connect(ReloadButton, &QPushButton::clicked, this, &TForm6::ReloadList);
  connect(SortButton, &QPushButton::clicked, this, &TForm6::SortOnce);
  connect(PlayButton, &QPushButton::clicked, this, &TForm6::PlayOrStop);
  connect(RewindButton, &QPushButton::clicked, this, [this] { previewPosition_ = 0; });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TForm6::ShowDuration);
  connect(OpenSoundButton, &QPushButton::clicked, this, &TForm6::OpenSound);
  connect(MakeButton, &QPushButton::clicked, this, &TForm6::MakeMovie);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(this, &QDialog::finished, this, &TForm6::StopPreview);
  ConnectWriterDialogs();
}

TForm6::~TForm6() = default;

void TForm6::BuildLayout() {
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ReloadButton = new QPushButton(QStringLiteral("再取得"), this);
  SortButton = new QPushButton(QStringLiteral("ＡＢＣ順"), this);
  PlayButton = new QPushButton(QStringLiteral("擬似再生"), this);
  RewindButton = new QPushButton(QStringLiteral("r"), this);
  PaintBox1 = new QLabel(this);
  PaintBox1->setFixedSize(kPreviewWidth, kPreviewHeight);
  PaintBox1->setFrameShape(QFrame::Box);
  SpinEdit1 = new TSpinEdit(1, 30, 24, this);
  SpinEdit1->SetMaxTypedLength(1);
  DurationLabel = new QLabel(this);
  CheckBox1 = new QCheckBox(QStringLiteral("圧縮する"), this);
  CheckBox1->setChecked(true);
  CheckBox2 = new QCheckBox(QStringLiteral("生成と同時に行う"), this);
  CheckBox2->setChecked(true);
  CheckBox3 = new QCheckBox(QStringLiteral("音声を使用"), this);
  OpenSoundButton = new QPushButton(QStringLiteral("開く"), this);
  SoundLabel = new QLabel(QStringLiteral("WAVEファイル"), this);
  FileNameEdit = new QLineEdit(QStringLiteral("Sample.AVI"), this);
  WidthEdit = new QSpinBox(this);
  WidthEdit->setRange(0, 32768);
  WidthEdit->setValue(320);
  HeightEdit = new QSpinBox(this);
  HeightEdit->setRange(0, 32768);
  HeightEdit->setValue(240);
  Bits16 = new QRadioButton(QStringLiteral("１６ビット"), this);
  Bits16->setChecked(true);
  Bits24 = new QRadioButton(QStringLiteral("２４ビット"), this);
  Gauge1 = new QProgressBar(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setRange(0, 100);
  Gauge1->setValue(0);
  MakeButton = new QPushButton(QStringLiteral("作成する"), this);
  CloseButton = new QPushButton(QStringLiteral("閉じる"), this);

  auto* listButtons = new QHBoxLayout;
  for (QPushButton* b : {ReloadButton, SortButton, PlayButton, RewindButton}) listButtons->addWidget(b);
  auto* left = new QVBoxLayout;
  left->addWidget(ListBox1);
  left->addLayout(listButtons);
  left->addWidget(PaintBox1, 0, Qt::AlignHCenter);

  auto* rate = new QHBoxLayout;
  rate->addWidget(new QLabel(QStringLiteral("秒間フレーム"), this));
  rate->addWidget(SpinEdit1);
  auto* sound = new QHBoxLayout;
  sound->addWidget(CheckBox3);
  sound->addWidget(OpenSoundButton);
  auto* size = new QGroupBox(QStringLiteral("サイズの指定"), this);
  auto* sizeLayout = new QGridLayout(size);
  sizeLayout->addWidget(new QLabel(QStringLiteral("W"), size), 0, 0);
  sizeLayout->addWidget(WidthEdit, 0, 1);
  sizeLayout->addWidget(new QLabel(QStringLiteral("H"), size), 0, 2);
  sizeLayout->addWidget(HeightEdit, 0, 3);
  sizeLayout->addWidget(new QLabel(QStringLiteral("サイズは自動的に拡大縮小されます。"), size), 1, 0, 1, 4);
  auto* bits = new QGroupBox(QStringLiteral("ビット深度の設定"), this);
  auto* bitsLayout = new QHBoxLayout(bits);
  bitsLayout->addWidget(Bits16);
  bitsLayout->addWidget(Bits24);
  auto* actions = new QHBoxLayout;
  actions->addWidget(MakeButton);
  actions->addWidget(CloseButton);
  auto* right = new QVBoxLayout;
  right->addLayout(rate);
  right->addWidget(DurationLabel);
  right->addWidget(CheckBox1);
  right->addWidget(CheckBox2);
  right->addLayout(sound);
  right->addWidget(SoundLabel);
  right->addWidget(new QLabel(QStringLiteral("ファイル名を設定する"), this));
  right->addWidget(FileNameEdit);
  right->addWidget(size);
  right->addWidget(bits);
  right->addWidget(Gauge1);
  right->addLayout(actions);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);
}

void TForm6::OpenWithExplorerList() {
  ReloadList();
  ShowModal();
}

void TForm6::ReloadList() {
  pictures_ = ExplorerList().Entries();
  previewPosition_ = 0;
  ShowList();
}

void TForm6::SortOnce() {
  std::stable_sort(pictures_.begin(), pictures_.end(),
                   [](const std::string& a, const std::string& b) { return FileNameLess(NameOf(a), NameOf(b)); });
  ShowList();
}

void TForm6::ShowList() {
  ListBox1->clear();
  for (const std::string& path : pictures_) ListBox1->addItem(DisplayFileName(NameOf(path)));
  ShowDuration();
}

QString TForm6::DurationText() const {
  const int count = int(pictures_.size());
  return QStringLiteral("再生時間は[%1]秒で総枚数は[%2]枚です").arg(count / SpinEdit1->value()).arg(count);
}

void TForm6::ShowDuration() {
  writer_.SetFrameRate(SpinEdit1->value());
  DurationLabel->setText(DurationText());
}

std::string TForm6::MovieFileName() const {
  const std::filesystem::path name(FileNameEdit->text().toStdString());
  if (name.is_absolute()) return name.string();
  return (std::filesystem::path(host_.StartFolder) / name).string();
}

void TForm6::PlayOrStop() {
  if (PreviewTimer.isActive()) {
    StopPreview();
    return;
  }
  PlayButton->setText(QStringLiteral("停止"));
  PreviewTimer.start();
}

void TForm6::StopPreview() {
  PreviewTimer.stop();
  PlayButton->setText(QStringLiteral("擬似再生"));
}

void TForm6::PreviewTick() {
  if (previewPosition_ >= pictures_.size()) {
    StopPreview();
    previewPosition_ = 0;
    return;
  }
  try {
    TBitmap picture;
    LoadByExtension(pictures_[previewPosition_], picture, host_.Loading);
    ++previewPosition_;
    if (picture.Empty()) return;
    TBitmap shown(kPreviewWidth, kPreviewHeight, TPixelFormat::pf24bit);
    shown.Canvas().StretchDraw(Rect(0, 0, kPreviewWidth, kPreviewHeight), picture);
    PaintBox1->setPixmap(QPixmap::fromImage(shown.ToQImage()));
  } catch (const std::exception& error) {
    StopPreview();
    ShowException(error);
  }
}

void TForm6::OpenSound() {
  QFileDialog dialog(this, QStringLiteral("音声ファイルの読み込み"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The file dialog's patterns match any case, so "*.WAV" takes "a.wav" too.
  dialog.setNameFilter(QStringLiteral("WAVEファイル (*.WAV)"));
  dialog.setDirectory(QString::fromStdString(ExplorerList().Folder()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SetSoundFile(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
}

void TForm6::SetSoundFile(const std::string& path) {
  soundPath_ = path;
  SoundLabel->setText(DisplayFileName(path));
  CheckBox3->setChecked(true);
}

}  // namespace pxv
