# Run with -DDIR=<folder> -DWHAT=<text>: stops the build with a clear message when a tree built
# with TW_ASSETS_FROM points at a tree that has not made its assets.
file(GLOB_RECURSE found "${DIR}/*")
if(NOT found)
  message(FATAL_ERROR "${WHAT}: nothing under ${DIR}. Build the tree named by TW_ASSETS_FROM "
    "first, or configure this tree with -DTW_ASSETS_FROM= to make its own.")
endif()
