#pragma once
// LoadByExtension: the one routine through which every picture file enters.
#include <functional>
#include <string>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace pxv {

class TSpiPlugIn;

// What the loading routine needs from its caller: the plug-in host for the
// formats it does not decode itself, the redraw of the main view that ends
// every load (empty for callers without a view), and how big the picture is
// wanted.
struct TLoadContext {
  TSpiPlugIn* PlugIns = nullptr;
  std::function<void()> RedrawView;
  // The caller shows the picture only scaled down to fit within this box
  // (thumbnails, previews): a decoder that can decode at a reduced scale
  // (JPEG, by its DCT scaling) gives the smallest picture that still covers
  // the picture's fitted size. Empty: the picture at its own size.
  TFitBox ShownWithin;
};

// Fills target from the named file, choosing the decoder by the lower-cased
// extension. Returns whether a decoder filled the target (the program ignores
// this; the converter uses it never to write a picture that was not loaded).
// Decoder failures propagate as the decoder's exception, without the redraw.
bool LoadByExtension(const std::string& fileName, TBitmap& target, const TLoadContext& context);

// Whether LoadByExtension turns a picture upright by the EXIF orientation its
// file carries (JPEG, WebP): the Orient setting, on unless pxvn.ini turns it
// off. One switch for every road in, so the view, the conversions and the
// thumbnails agree; off, pictures come as their decoders give them.
void SetOrientOnLoad(bool on);
bool OrientOnLoad();

// The extension that chooses the decoder: from the last dot of the name (not of
// its folder) to the end, lower-cased; empty without a dot.
std::string LowerExtension(const std::string& fileName);

// Which decoder LoadByExtension hands a file of that name to.
enum class TDecoderChoice { JPEG, PNG, MipPackage, BMP, PlugIns };
TDecoderChoice DecoderFor(const std::string& fileName);

}  // namespace pxv
