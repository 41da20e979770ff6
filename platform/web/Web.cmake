# Under Emscripten: the page (LW_WEB_DIR, build-web/ by default), its test build with the tone
# records, and the replay tool for node, all from the same machine and program libraries.
set(LW_WEB_DIR ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "Where the page is built")
set(web_dir ${CMAKE_SOURCE_DIR}/platform/web)

# The program leaves its work by exceptions.
target_compile_options(lw_warnings INTERFACE -fexceptions)
target_link_options(lw_warnings INTERFACE -fexceptions)

# No libpng here: the machine's pictures go through our own encoder.
get_target_property(platform_src lw_platform SOURCES)
list(FILTER platform_src EXCLUDE REGEX ".*/platform/png_file\\.cpp$")
set_target_properties(lw_platform PROPERTIES SOURCES "${platform_src};${web_dir}/deflate_png_file.cpp;${web_dir}/deflate.cpp")

lw_sources(web_src platform/web)
list(FILTER web_src EXCLUDE REGEX ".*/(web_main|start_umask|deflate_png_file|deflate)\\.cpp$")
# The window's painter and pace know no SDL; the page shares them.
foreach(shared picture_painter picture_scaling changed_tiles pixel_rows real_time_pace screenshot_name)
  list(APPEND web_src ${CMAKE_SOURCE_DIR}/platform/sdl/${shared}.cpp)
endforeach()
add_library(lw_web STATIC ${web_src})
target_link_libraries(lw_web PUBLIC lw_program)

set(page_files ${web_dir}/index.html ${web_dir}/manifest.webmanifest ${CMAKE_SOURCE_DIR}/docs/desktop/lumenwatch.svg)

# The page lumenwatch.js and .wasm in `dir` beside its files; further link options after.
function(lw_page target dir)
  add_executable(${target} ${web_dir}/web_main.cpp ${web_dir}/start_umask.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME lumenwatch SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dir})
  target_link_libraries(${target} PRIVATE lw_web)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sASYNCIFY -sASYNCIFY_IMPORTS=[lw_wait,lw_wait_frame,emscripten_sleep]
    -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -lidbfs.js --js-library ${web_dir}/web_library.js ${ARGN})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web_dir}/web_library.js ${web_dir}/test_hook.js)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${dir})
endfunction()

lw_page(lumenwatch-web ${LW_WEB_DIR})
lw_page(lumenwatch-web-test ${CMAKE_BINARY_DIR}/web-test --pre-js ${web_dir}/test_hook.js)

# The replay tool under node, on the real file system, for comparing with the native one.
target_sources(lumenwatch-replay PRIVATE ${web_dir}/start_umask.cpp)
target_link_options(lumenwatch-replay PRIVATE
  -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
