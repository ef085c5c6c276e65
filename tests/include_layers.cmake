# Checks the layers of the source tree (run as a test: cmake -P with
# SOURCE_DIR and QT_HEADERS, the folder that holds QtCore/, QtWidgets/ ...):
#  - every #include "<folder>/..." names the file's own folder or one below it;
#  - no file outside the windows includes a Qt Widgets or Qt Print Support
#    header.
# Fails with one line per broken include.
cmake_minimum_required(VERSION 3.25)

# The one order of the layers, lowest first. A folder may include its own step
# and the steps before it; the folders of one step may include each other.
set(steps "platform" "colour" "input formats" "filters capture" "forms" "app")
# The steps that make up the core, and the folders built over the core only.
set(core_steps 4)
set(over_core tools plugins)

# The folders whose files may include Qt Widgets and Qt Print Support.
set(window_folders forms app tests/gui tests/bench)

set(source_folders platform colour input formats filters capture plugins tools forms app desktop
    tests/support tests/core tests/plugins tests/fuzz tests/gui tests/bench)

# allowed_<folder>: the folders it may include.
set(below "")
set(step_index 0)
foreach(step IN LISTS steps)
  string(REPLACE " " ";" step "${step}")
  list(APPEND below ${step})
  foreach(folder IN LISTS step)
    set(allowed_${folder} ${below})
  endforeach()
  math(EXPR step_index "${step_index} + 1")
  if(step_index EQUAL core_steps)
    set(core ${below})
  endif()
endforeach()
foreach(folder IN LISTS over_core)
  set(allowed_${folder} ${core} ${folder})
endforeach()
set(allowed_desktop ${core} forms)  # the icons are drawn from the about box's artwork
foreach(folder tests/support tests/core tests/plugins tests/fuzz)
  set(allowed_${folder} ${core} ${over_core} support tests)
endforeach()
foreach(folder tests/gui tests/bench)
  set(allowed_${folder} ${below} ${over_core} support tests)
endforeach()

file(GLOB widget_headers RELATIVE ${QT_HEADERS}/QtWidgets ${QT_HEADERS}/QtWidgets/*)
file(GLOB printer_headers RELATIVE ${QT_HEADERS}/QtPrintSupport ${QT_HEADERS}/QtPrintSupport/*)
if(NOT "QWidget" IN_LIST widget_headers OR NOT "QPrinter" IN_LIST printer_headers)
  message(FATAL_ERROR "the Qt Widgets and Qt Print Support headers are not in ${QT_HEADERS}")
endif()
set(window_headers ${widget_headers} ${printer_headers} QtWidgets QtPrintSupport)

set(faults 0)
foreach(folder IN LISTS source_folders)
  file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp
       ${SOURCE_DIR}/${folder}/*.c)
  foreach(file IN LISTS files)
    file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(line MATCHES "include[ \t]*\"([a-z_]+)/([^\"]*)\"")
        set(target_folder ${CMAKE_MATCH_1})
        set(included "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        if(NOT target_folder IN_LIST allowed_${folder})
          string(REPLACE ";" ", " allowed "${allowed_${folder}}")
          message("${file}: includes \"${included}\"; ${folder}/ may include only ${allowed}")
          math(EXPR faults "${faults} + 1")
        endif()
      elseif(line MATCHES "include[ \t]*<([^>]*)>")
        set(header "${CMAKE_MATCH_1}")
        string(REGEX REPLACE "/.*" "" module "${header}")
        if(header IN_LIST window_headers OR module STREQUAL "QtWidgets" OR module STREQUAL "QtPrintSupport")
          set(window_header TRUE)
        else()
          set(window_header FALSE)
        endif()
        if(window_header AND NOT folder IN_LIST window_folders)
          message("${file}: includes <${header}>, a window header; window code lives in forms/ and app/")
          math(EXPR faults "${faults} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  string(REPLACE " " ", " order "${steps}")
  string(REPLACE ";" " < " order "${order}")
  message(FATAL_ERROR "${faults} includes break the layers (${order}; tools and plugins over the core)")
endif()
