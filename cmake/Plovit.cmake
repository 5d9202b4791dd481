# Helpers shared by every folder of the suite.

# Precompiled headers for the Qt and standard headers most sources use.
function(plovit_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QStringList> <QtCore/QList> <QtCore/QByteArray>
    <vector> <string> <memory> <algorithm> <cmath> <cstdint>)
endfunction()

# plovit_library(NAME [SHARED] [SOURCES ...] [LIBS ...])
# Without SOURCES every *.cpp and *.h of the calling folder is taken.
function(plovit_library name)
  cmake_parse_arguments(A "SHARED;NOPCH" "" "SOURCES;LIBS" ${ARGN})
  if(NOT A_SOURCES)
    file(GLOB A_SOURCES CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  if(A_SHARED)
    add_library(${name} SHARED ${A_SOURCES})
  else()
    add_library(${name} STATIC ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_LIBS)
    target_link_libraries(${name} PUBLIC ${A_LIBS})
  endif()
  if(NOT A_NOPCH)
    plovit_pch(${name})
  endif()
endfunction()

# plovit_tests(PREFIX LIBS ...): every tests/test_*.cpp of the calling folder
# becomes one test executable linked with LIBS, its cases registered in CTest.
# Files named tests/*_oracle.cpp get the label "oracle" (they compare with a
# peer tool). Extra properties: LABELS, ENV.
function(plovit_tests prefix)
  cmake_parse_arguments(A "" "" "LIBS;LABELS;ENV" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/test_*.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(stem ${src} NAME_WE)
    set(exe ${prefix}_${stem})
    add_executable(${exe} ${src})
    set_target_properties(${exe} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_link_libraries(${exe} PRIVATE ${A_LIBS} plovit_testsupport GTest::gtest GTest::gmock)
    target_include_directories(${exe} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    # No precompiled header here: a test program is one source file, so a
    # header of its own would cost more than it saves.
    set(labels ${prefix} ${A_LABELS})
    if(stem MATCHES "_oracle$")
      list(APPEND labels oracle)
    endif()
    string(REPLACE ";" "\\;" labels "${labels}")
    set(env QT_QPA_PLATFORM=offscreen ${A_ENV})
    string(REPLACE ";" "\\;" env "${env}")
    gtest_discover_tests(${exe}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES LABELS "${labels}" ENVIRONMENT "${env}" TIMEOUT 300)
  endforeach()
endfunction()
