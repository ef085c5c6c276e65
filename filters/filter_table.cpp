#include "filters/filter_table.h"

#include "filters/filter_families.h"

namespace pxv {

std::vector<TFilterFamily> FilterFamilies() {
  return {
      ColourFilterFamily(),
      ColourSurfaceFilterFamily(),
      MaskFilterFamily(),
      NeighbourhoodFilterFamily(),
      GeometryFilterFamily(),
      MosaicFilterFamily(),
      FontWriterFilterFamily(),
  };
}

namespace {

template <class Filter>
const Filter* FindIn(TFilterCode code, std::span<const Filter> TFilterFamily::*table) {
  static const std::vector<TFilterFamily> families = FilterFamilies();
  for (const TFilterFamily& family : families)
    for (const Filter& filter : family.*table)
      if (filter.Code == code) return &filter;
  return nullptr;
}

}  // namespace

const TTrueColourFilter* FindTrueColourFilter(TFilterCode code) { return FindIn(code, &TFilterFamily::TrueColour); }

const TSurfaceFilter* FindSurfaceFilter(TFilterCode code) { return FindIn(code, &TFilterFamily::Surface); }

}  // namespace pxv
