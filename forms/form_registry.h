#pragma once
// The seventeen windows of the program. Each is a single instance that lives
// for the whole run; the main window creates and shows the others through
// this registry. The windows themselves reach what they need through the
// interfaces they were created with.
namespace pxv {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;
class TForm15;
class TForm16;
class TForm17;

struct TFormRegistry {
  TForm1* MainWindow = nullptr;                 // main window
  TForm2* BMPReduction = nullptr;               // BMP colour-reduction settings
  TForm3* MosaicSize = nullptr;                 // mosaic size
  TForm4* ColourSettings = nullptr;             // colour settings of the colour filters
  TForm5* ListViewer = nullptr;                 // list viewer
  TForm6* AviCreation = nullptr;                // AVI creation
  TForm7* PaletteController = nullptr;          // palette controller
  TForm8* About = nullptr;                      // about box
  TForm9* ImageInfo = nullptr;                  // image information
  TForm10* ScreenCapture = nullptr;             // screen capture
  TForm11* OutputSettings = nullptr;            // output settings
  TForm12* FilterStrength = nullptr;            // filter strength
  TForm13* CustomFilter = nullptr;              // custom filter
  TForm14* FontWriter = nullptr;                // anti-aliased font writer
  TForm15* FileExplorer = nullptr;              // file explorer
  TForm16* DrawingPalette = nullptr;            // drawing palette
  TForm17* Histogram = nullptr;                 // histogram
};

// The windows of the running program; a pointer is null while its window does
// not exist (during start-up before it is created, after the end).
TFormRegistry& Forms();

}  // namespace pxv
