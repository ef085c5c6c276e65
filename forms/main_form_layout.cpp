#include "forms/main_form_layout.h"

namespace pxv {
namespace {

using K = TMenuItemKind;

constexpr TMenuItemLayout kMenu[] = {
    {0, "System1", "システム(&S)"},
    {1, "ViewPic1", "画像を見る", 'E', 0, K::Plain, false, true, false},
    {1, "LoadPic1", "画像読み込み", 'L'},
    {1, "SavePic1", "画像の保存", 'S'},
    {1, "Directory1", "ディレクトリの指定", 'F'},
    {1, "ListView1", "リストビュー", 'W'},
    {1, "TempWallpaper1", "一時的に壁紙にする", 'D'},
    {1, "Wallpaper1", "壁紙にする", 'A'},
    {1, "ScreenCapture1", "スクリーンキャプチャー", 'C'},
    {1, "Twain1", "トゥエイン"},
    {2, "TwainSetup1", "設定"},
    {2, "TwainAcquire1", "実行"},
    {1, "PrintSettings1", "印刷の設定", 'G', 0, K::Plain, false, true, false},
    {1, "PrinterSetup1", "プリンタの設定", 'T', 0, K::Plain, false, true, false},
    {1, "Print1", "印刷開始", 'P'},
    {1, "Settings1", "全体の設定"},
    {1, "Exit1", "終了(&X)", 'X'},

    {0, "Edit1", "編集(&E)"},
    {1, "Undo1", "戻す", 'U'},
    {1, "Clipboard1", "クリップボード(&C)"},
    {2, "ClipboardSave1", "保存する", 'C'},
    {2, "ClipboardLoad1", "読み込む", 'V'},
    {1, "Grid1", "罫線"},
    {2, "GridNone1", "なし", 0, 1, K::RadioGroup, true},
    {2, "Grid16x16", "16x16", 0, 2, K::RadioGroup},
    {2, "Grid24x32", "24x32", 0, 3, K::RadioGroup},
    {2, "Grid32x32", "32x32", 0, 4, K::RadioGroup},
    {2, "Grid48x48", "48x48", 0, 8, K::RadioGroup},
    {2, "Grid64x64", "64x64", 0, 5, K::RadioGroup},
    {2, "Grid96x96", "96x96", 0, 6, K::RadioGroup},
    {2, "Grid128x128", "128x128", 0, 7, K::RadioGroup},
    {1, "ImageInfo1", "画像情報", 'C'},

    {0, "Convert1", "コンバート(&C)"},
    {1, "ConvertAll1", "現在ディレクトリ全変換", 'A'},
    {1, "MakeAvi1", "ＡＶＩの作成", 'O'},

    {0, "Display1", "表示(&A)"},
    {1, "FileExplorer1", "ファイルエクスプローラー", 0, 0, K::Check},
    {1, "DrawingPalette1", "お絵かきパレット", 0, 0, K::Check, true},

    {0, "Palette1", "パレット(&P)"},
    {1, "Reduce1", "減色処理"},
    {2, "N10", "２５６色に減色"},
    {2, "N11", "１６色に減色"},
    {1, "Increase1", "増色処理"},
    {2, "N47", "フルカラー化"},
    {1, "HalftoneReduce1", "ハーフトーン減色"},
    {2, "N14", "２１５ハーフトーン"},
    {2, "N15", "白黒ハーフトーン"},
    {1, "N38", "パレットコントローラー", 'Q'},

    {0, "ImageEdit1", "画像編集(&G)"},
    {1, "Contrast1", "コントラスト"},
    {1, "Cut1", "切り取り"},
    {1, "Histogram1", "ヒストグラム"},
    {1, "FineReduce1", "高精度縮小", 0, 0, K::Plain, false, false, false},
    {1, "Scale1", "拡大縮小"},
    {2, "Scale10", "10%", 0, 1},
    {2, "Scale25", "25%", 0, 2},
    {2, "Scale50", "50%", 0, 3},
    {2, "Scale200", "200%", 0, 4},
    {2, "Scale400", "400%", 0, 5},
    {1, "Position1", "位置変更"},
    {2, "Mirror1", "ミラー"},
    {2, "UpsideDown1", "上下反転"},

    {0, "Filter1", "フィルタ(&E)"},
    {1, "ColourDelete1", "色の削除"},
    {2, "DeleteRed1", "赤", 0, 3},
    {2, "DeleteYellowGreen1", "黄緑", 0, 2},
    {2, "DeleteBlue1", "青", 0, 1},
    {2, "DeleteYellow1", "黄", 0, 5},
    {2, "DeleteAqua1", "水", 0, 4},
    {2, "DeletePurple1", "紫", 0, 6},
    {1, "Mask1", "マスク処理"},
    {2, "VerticalGlass1", "縦ガラス処理"},
    {2, "HorizontalGlass1", "横ガラス処理"},
    {2, "WinMask1", "Ｗｉｎマスク"},
    {2, "FLMask1", "ＦＬマスク"},
    {2, "ColourChangeMask1", "色変化"},
    {2, "RainbowMask1", "レインボウマスク"},
    {3, "Rainbow32", "３２ドット", 0, 6},
    {3, "Rainbow16", "１６ドット", 0, 5},
    {3, "Rainbow8", "８ドット", 0, 4},
    {3, "Rainbow4", "４ドット", 0, 3},
    {3, "Rainbow2", "２ドット", 0, 2},
    {3, "Rainbow1", "１ドット", 0, 1},
    {1, "Special1", "特殊"},
    {2, "Negative1", "ネガ・反転"},
    {2, "Emboss1", "エンボス・カスタムフィルタ"},
    {2, "Watercolour1", "水彩・色抽出"},
    {2, "Blur1", "ボカシ"},
    {2, "AndOperation1", "ＡＮＤ演算処理"},
    {2, "OrOperation1", "ＯＲ演算処理"},
    {2, "Cellophane1", "セロファン"},
    {2, "FastBilinear1", "音速手抜きバイリニア"},
    {2, "EdgeExtract1", "エッジ抽出"},
    {2, "MaxColour1", "マックス色値"},
    {1, "ColourChange1", "色変化"},
    {2, "HueSum1", "色相和"},
    {2, "Sum1", "相和"},
    {2, "SuperBinarise1", "スーパー二値化"},
    {2, "Binarise1", "二値化"},
    {2, "ColourCorrect1", "色補正"},
    {1, "AntialiasFont1", "アンチエイリアスフォント"},
    {1, "MosaicPattern1", "モザイクパターン"},
    {1, "ColourMask1", "指定色のマスク作成"},

    {0, "Help1", "ヘルプ(&H)"},
    {1, "Help2", "ヘルプ", 'G'},
    {1, "About1", "ソフトウェア情報", 'I'},
};

constexpr TToolButtonLayout kToolBar[] = {
    {"OpenButton", "開く", TToolGlyph::Open},
    {"SaveButton", "保存", TToolGlyph::Save},
    {"ExitButton", "終了", TToolGlyph::Exit},
    {"PreviousButton", "戻る", TToolGlyph::Previous, true},
    {"NextButton", "次へ", TToolGlyph::Next},
    {"ConvertAllButton", "現在指定されたディレクトリの全ての画像を変換", TToolGlyph::ConvertAll, true},
    {"ListViewButton", "リストビュー", TToolGlyph::ListView, true},
};

constexpr TStatusPanelLayout kStatusBar[] = {
    {"ファイル名", 150, false},
    {"形式", 50, false},
    {"位置", 300, true},
    {"", 50, false},
};

}  // namespace

std::span<const TMenuItemLayout> MainMenuLayout() { return kMenu; }
std::span<const TToolButtonLayout> MainToolBarLayout() { return kToolBar; }
std::span<const TStatusPanelLayout> MainStatusBarLayout() { return kStatusBar; }

}  // namespace pxv
