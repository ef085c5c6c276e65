#pragma once
// The filter families of the program, each defined in the family's own file
// beside its operations; filter_table.cpp lists them once more.
#include "filters/filter_table.h"

namespace pxv {

TFilterFamily ColourFilterFamily();         // colour_filters.cpp
TFilterFamily ColourSurfaceFilterFamily();  // colour_surface_filters.cpp
TFilterFamily MaskFilterFamily();           // mask_filters.cpp
TFilterFamily NeighbourhoodFilterFamily();  // neighbourhood_filters.cpp
TFilterFamily GeometryFilterFamily();       // geometry_filters.cpp
TFilterFamily MosaicFilterFamily();         // mosaic.cpp
TFilterFamily FontWriterFilterFamily();     // font_writer.cpp

}  // namespace pxv
