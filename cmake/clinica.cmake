# Shared build helpers: one precompiled header of Qt for every target, libraries per folder.
set(CLINICA_QT_LIBS Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql Qt6::Network Qt6::PrintSupport)

add_library(clinica_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
target_link_libraries(clinica_pch PUBLIC ${CLINICA_QT_LIBS})
target_include_directories(clinica_pch PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_precompile_headers(clinica_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
set_target_properties(clinica_pch PROPERTIES AUTOMOC OFF)

# clinica_library(NAME [DEPS ...]): a static library of every .cpp in the calling folder.
function(clinica_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_srcs})
  target_link_libraries(${name} PUBLIC clinica_pch ${CLINICA_QT_LIBS} ${A_DEPS})
  target_precompile_headers(${name} REUSE_FROM clinica_pch)
endfunction()
