# The 640x480 mode's 8x16 character set, generated at build time from Debian's
# console fonts (package console-setup-linux) so that no font file is needed at
# run time. Included from platform/CMakeLists.txt; sets HYG_CONSOLE_GLYPHS_SOURCE.
#
# The fonts are searched in this order for the character each code shows:
# FullGreek-VGA16 has the half blocks, the dark shade, the double box lines and
# the symbols of the control codes; Uni2-VGA16 adds the few accented letters
# FullGreek lacks.
find_package(ZLIB REQUIRED)

set(hyg_console_fonts)
foreach(font FullGreek-VGA16 Uni2-VGA16)
  find_file(HYG_FONT_${font} ${font}.psf.gz PATHS /usr/share/consolefonts NO_DEFAULT_PATH)
  if(NOT HYG_FONT_${font})
    message(FATAL_ERROR "console font ${font}.psf.gz not found: install the Debian package console-setup-linux")
  endif()
  list(APPEND hyg_console_fonts ${HYG_FONT_${font}})
endforeach()

# Reading the fonts, and the table it makes, as a library of its own: the
# generator runs before the platform library exists.
add_library(hyg_fontgen_lib STATIC ${CMAKE_CURRENT_LIST_DIR}/console_font.cpp ${CMAKE_CURRENT_SOURCE_DIR}/cp437.cpp)
target_include_directories(hyg_fontgen_lib PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(hyg_fontgen_lib PRIVATE ZLIB::ZLIB charset)

add_executable(hyg_fontgen ${CMAKE_CURRENT_LIST_DIR}/fontgen.cpp)
target_link_libraries(hyg_fontgen PRIVATE hyg_fontgen_lib)
# A build tool, not a program of the system: kept out of bin/.
set_target_properties(hyg_fontgen PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

if(HYG_TESTS)
  hyg_tests(platform_fontgen_tests ${CMAKE_CURRENT_LIST_DIR}/console_font_test.cpp)
  target_link_libraries(platform_fontgen_tests PRIVATE hyg_fontgen_lib)
endif()

set(HYG_CONSOLE_GLYPHS_SOURCE ${CMAKE_CURRENT_BINARY_DIR}/console_glyphs.cpp)
add_custom_command(
  OUTPUT ${HYG_CONSOLE_GLYPHS_SOURCE}
  COMMAND hyg_fontgen ${HYG_CONSOLE_GLYPHS_SOURCE} ${hyg_console_fonts}
  DEPENDS hyg_fontgen ${hyg_console_fonts}
  COMMENT "Generating the 8x16 PC character set from the console fonts"
  VERBATIM)
