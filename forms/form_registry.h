#pragma once
// The seventeen windows of the program. Each is a single instance that lives
// for the whole run, and any window reaches any other through this registry.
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
  TForm1* Form1 = nullptr;    // main window
  TForm2* Form2 = nullptr;    // BMP colour-reduction settings
  TForm3* Form3 = nullptr;    // mosaic size
  TForm4* Form4 = nullptr;    // colour settings of the colour filters
  TForm5* Form5 = nullptr;    // list viewer
  TForm6* Form6 = nullptr;    // AVI creation
  TForm7* Form7 = nullptr;    // palette controller
  TForm8* Form8 = nullptr;    // about box
  TForm9* Form9 = nullptr;    // image information
  TForm10* Form10 = nullptr;  // screen capture
  TForm11* Form11 = nullptr;  // output settings
  TForm12* Form12 = nullptr;  // filter strength
  TForm13* Form13 = nullptr;  // custom filter
  TForm14* Form14 = nullptr;  // anti-aliased font writer
  TForm15* Form15 = nullptr;  // file explorer
  TForm16* Form16 = nullptr;  // drawing palette
  TForm17* Form17 = nullptr;  // histogram
};

// The windows of the running program; a pointer is null while its window does
// not exist (during start-up before it is created, after the end).
TFormRegistry& Forms();

}  // namespace pxv
