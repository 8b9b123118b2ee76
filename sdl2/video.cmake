# Video output: the record's picture into the texture, the window-size rule,
# fullscreen and the renderer choice. Included by sdl2/CMakeLists.txt.
add_library(zorvik_video STATIC ${CMAKE_CURRENT_LIST_DIR}/video.cpp
  ${CMAKE_CURRENT_LIST_DIR}/renderer_choice.cpp)
target_include_directories(zorvik_video PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(zorvik_video PUBLIC zorvik_xbrz PkgConfig::SDL2)
foreach(dependency zorvik_core zorvik_log)
  if(TARGET ${dependency})
    target_link_libraries(zorvik_video PUBLIC ${dependency})
  endif()
endforeach()
