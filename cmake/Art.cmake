# Pictures: SVG sources under assets/Art/<Kind>/<Name>.svg (written by tools/art and
# committed) are rasterised by our own tool (tools/rasterize_svg.cpp) into the build's generated
# asset root, Game/Textures/<Kind>/<Name>.png. Part of the default build; the tool runs every
# build but redraws only pictures whose SVG (or manifest line) is newer than their PNG, so an
# unchanged tree costs a few milliseconds. Include this after the tool and test targets exist
# (end of the root list).

get_filename_component(TW_ART_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(TW_ART_SRC ${TW_ART_ROOT}/assets/Art)
if(NOT DEFINED TW_GENERATED_ASSETS)
  set(TW_GENERATED_ASSETS ${CMAKE_BINARY_DIR}/assets)
endif()
set(TW_ART_OUT ${TW_GENERATED_ASSETS}/Game/Textures)
# Optional "<Kind>/<Name> <W>x<H>" lines for pictures drawn at another size than their SVG's own.
set(TW_ART_MANIFEST ${TW_ART_SRC}/sizes.txt)

# The root list makes an executable of every tools/*.cpp; make it here only when included alone.
if(NOT TARGET rasterize_svg)
  add_executable(rasterize_svg ${TW_ART_ROOT}/tools/rasterize_svg.cpp)
  target_link_libraries(rasterize_svg PRIVATE tw_engine SDL2::SDL2 SDL2_image::SDL2_image)
endif()

file(GLOB_RECURSE TW_ART_SVGS CONFIGURE_DEPENDS ${TW_ART_SRC}/*.svg)
set(tw_art_args --src ${TW_ART_SRC} --out ${TW_ART_OUT})
if(EXISTS ${TW_ART_MANIFEST})
  list(APPEND tw_art_args --manifest ${TW_ART_MANIFEST})
  list(APPEND TW_ART_SVGS ${TW_ART_MANIFEST})
endif()

# Hand-drawn pictures (the splash) go through the same tool into the same texture root: decoding
# SVG at run time costs the start a quarter of a second.
set(TW_DRAWN_SRC ${TW_ART_ROOT}/assets/Drawn)
file(GLOB_RECURSE TW_DRAWN_SVGS CONFIGURE_DEPENDS ${TW_DRAWN_SRC}/*.svg)

if(TW_ASSETS_FROM)
  add_custom_target(tw_art ALL
    COMMAND ${CMAKE_COMMAND} -DDIR=${TW_ART_OUT} -DWHAT=Pictures -P ${TW_ART_ROOT}/cmake/CheckAssets.cmake
    COMMENT "Using the pictures of ${TW_ASSETS_FROM}"
    VERBATIM)
else()
# Always considered out of date, so a deleted PNG comes back on the next build; the tool's own
# time-stamp check keeps that cheap.
add_custom_target(tw_art ALL
  COMMAND rasterize_svg ${tw_art_args}
  COMMAND rasterize_svg --src ${TW_DRAWN_SRC} --out ${TW_ART_OUT}
  DEPENDS rasterize_svg ${TW_ART_SVGS} ${TW_DRAWN_SVGS}
  COMMENT "Rasterising the game's pictures"
  VERBATIM)
endif()

# Contact sheets of every built picture and a mock 1080 x 1920 sea frame, to look at:
#   cmake --build BUILD --target art_preview    (writes BUILD/art_preview/*.png)
set(tw_preview ${CMAKE_BINARY_DIR}/art_preview)
add_custom_target(art_preview
  COMMAND ${CMAKE_COMMAND} -E make_directory ${tw_preview}
  COMMAND rasterize_svg --sheet ${tw_preview}/sheet_fish.png --png-dir ${TW_ART_OUT}/Fish --cell 200
  COMMAND rasterize_svg --sheet ${tw_preview}/sheet_scene.png --png-dir ${TW_ART_OUT}/Scene --cell 240
  COMMAND rasterize_svg --sheet ${tw_preview}/sheet_ui.png --png-dir ${TW_ART_OUT}/UI --cell 120
  COMMAND rasterize_svg --sheet ${tw_preview}/sheet_balls.png --png-dir ${TW_ART_OUT}/CannonBalls --cell 96
  COMMAND rasterize_svg --mock ${tw_preview}/mock_sea.png --assets ${TW_ART_ROOT}/assets --assets ${TW_GENERATED_ASSETS}
  DEPENDS tw_art rasterize_svg
  COMMENT "Composing contact sheets and the mock sea frame"
  VERBATIM)

if(TARGET tests_tools_art)
  # The tests decode the built pictures with SDL2_image and run the tool on broken input.
  target_link_libraries(tests_tools_art PRIVATE SDL2_image::SDL2_image SDL2::SDL2)
  target_compile_definitions(tests_tools_art PRIVATE TW_RASTERIZE_SVG="$<TARGET_FILE:rasterize_svg>")
  add_dependencies(tests_tools_art tw_art rasterize_svg)
endif()
